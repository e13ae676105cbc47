/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends between
 * them. LookRotation passes its axes to FromAxes, or falls back on FromToRotation when up gives no
 * usable right axis. q and -q are the same rotation, so the blends first bring both ends to the
 * same sign, and RotateTowards goes through SlerpUnclamped for this.
 */
#include "engine/math/Quaternion.h"

#include <ostream>

#include <fmt/format.h>

namespace Engine {

namespace {

// Result is in [0, 360). fmod keeps the sign, so -90 becomes 270; a tiny negative plus 360 rounds
// to 360 itself, which the last check turns into 0.
float WrapDegrees(double radians) {
    auto degrees = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

}  // namespace

std::string Quaternion::ToString() const { return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w); }

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    float length = axis.magnitude();
    if (length < Vector3::kEpsilon) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    // Dividing by length here spares normalizing the axis: 90 degrees about (0, 2, 0) gives y =
    // 0.7071 / 2 * 2 = 0.7071.
    float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The product (y about up) * (x about right) * (z about forward), written out.
    float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

// x comes out within 90 degrees of level before wrapping, so other inputs return as an equal
// rotation: Euler(100, 0, 0) reads back as about (80, 180, 180).
Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Rotation matrix elements (row, column) that the z-x-y order needs.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);

    double cosX = std::hypot(m10, m11);
    // -m12 is the sine of x. atan2 accepts a value rounded slightly past 1, where asin would give
    // NaN.
    double ax = std::atan2(-m12, cosX);
    // Row 1 holds x and z; at x = +-90 z is free and is taken as 0.
    double az = cosX < 1e-6 ? 0.0 : std::atan2(m10, m11);
    // y from row 0 with the chosen x and z taken out, so the angles always rebuild this rotation.
    double sx = std::sin(ax), cx = std::cos(ax), sz = std::sin(az), cz = std::cos(az);
    double cosY = m00 * cz - m01 * sz;
    double sinY = m00 * sx * sz + m01 * sx * cz + m02 * cx;
    double ay = std::atan2(sinY, cosY);
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

// The angle runs from 0 to 360, not the short way: w = -0.5 gives 240.
void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle; near 0 or 360 degrees it vanishes and the axis is
    // arbitrary, so right is used.
    if (s < 1e-6f) {
        axis = Vector3::right;
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

// The axes must be unit length, at right angles and not mirrored. Each branch takes its root from
// a component that is large enough to divide by: a half turn about y has trace -1 and w = 0, so
// the m11 branch gives s = 4 and y = 1.
Quaternion Quaternion::FromAxes(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix with columns r, u, f.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    // upwards is only a hint: r is made perpendicular to it and f, then u is rebuilt from f and r.
    // Swapping the operands would reverse the right axis.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.magnitude() < Vector3::kEpsilon) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromAxes(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis at right angles to from.
        Vector3 axis = Vector3::Cross(a, Vector3::right);
        // When from lies along right, the first cross product vanishes, so up is used instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion before
    // scaling. At 90 degrees both are 1 and normalize to 0.7071. Near 180 both vanish, hence the
    // branch above.
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    // Written as a negated test so that NaN also gives identity.
    if (!(n > Mathf::Epsilon * 8.0f)) return identity;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // At small angles sinTheta nears 0 and the division loses precision, so a straight blend
    // stands in.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(Mathf::Min(d, 1.0f));
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// Follows the chord, so turning speed varies with t, unlike SlerpUnclamped.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // 30 of 90 degrees gives t = 1/3; the cap at 1 prevents overshoot. A negative step turns away
    // from to.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& out, const Quaternion& value) { return out << value.ToString(); }

}  // namespace Engine
