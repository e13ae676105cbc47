/*
 * Multiplies, inverts, takes apart and builds 4x4 transforms. The determinant and the inverse
 * share one Minors pass worked in double and narrow only their final results to float. lossyScale
 * and rotation split the upper 3x3 with the same mirror test, so their results fit together, and
 * TRS is the way back.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include <ostream>

#include <fmt/format.h>

namespace Engine {

// On a column vector the product applies b first, then a. The result has its own storage, so
// operator*= can overwrite an operand afterwards.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
        }
    }
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) r(row, column) = (*this)(column, row);
    }
    return r;
}

namespace {

// 2x2 minors of rows 0-1 (s) and rows 2-3 (c), shared by the determinant and the inverse.
struct Minors {
    double a[4][4];
    double s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5, det;

    // Expands det over row pairs: each s minor meets the c minor of the two other columns, so s0
    // (columns 0 and 1) pairs with c5 (columns 2 and 3). inverse relies on this numbering too.
    explicit Minors(const Matrix4x4& m) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) a[row][column] = m(row, column);
        }
        s0 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
        s1 = a[0][0] * a[1][2] - a[0][2] * a[1][0];
        s2 = a[0][0] * a[1][3] - a[0][3] * a[1][0];
        s3 = a[0][1] * a[1][2] - a[0][2] * a[1][1];
        s4 = a[0][1] * a[1][3] - a[0][3] * a[1][1];
        s5 = a[0][2] * a[1][3] - a[0][3] * a[1][2];
        c5 = a[2][2] * a[3][3] - a[2][3] * a[3][2];
        c4 = a[2][1] * a[3][3] - a[2][3] * a[3][1];
        c3 = a[2][1] * a[3][2] - a[2][2] * a[3][1];
        c2 = a[2][0] * a[3][3] - a[2][3] * a[3][0];
        c1 = a[2][0] * a[3][2] - a[2][2] * a[3][0];
        c0 = a[2][0] * a[3][1] - a[2][1] * a[3][0];
        det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

}  // namespace

// Narrowing can turn a tiny determinant into 0 here, while inverse tests the double and still
// inverts the matrix.
float Matrix4x4::determinant() const { return static_cast<float>(Minors(*this).det); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors n(*this);
    // Only an exact zero counts as singular; a nearly singular matrix goes on and can give huge
    // elements. NaN and infinity also end here.
    if (n.det == 0.0 || !std::isfinite(n.det)) return zero;
    const auto& a = n.a;
    double k = 1.0 / n.det;
    // Transposed cofactors over det: columns 0 and 1 use the c minors with rows 1 and 0, columns 2
    // and 3 the s minors with rows 3 and 2.
    double r[4][4] = {
        {(a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * k, (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * k,
         (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * k, (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * k},
        {(-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * k, (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * k,
         (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * k, (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * k},
        {(a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * k, (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * k,
         (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * k, (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * k},
        {(-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * k, (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * k,
         (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * k, (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * k},
    };
    Matrix4x4 m;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) m(row, column) = static_cast<float>(r[row][column]);
    }
    return m;
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // Exact, unlike the approximate ==, so a product one rounding step away from identity
        // fails.
        if ((*this)[i] != identity[i]) return false;
    }
    return true;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 scale(Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
                  Vector3(m02, m12, m22).magnitude());
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    // The matrix doesn't tell which axis was mirrored, so x takes the sign: Scale(1, -2, 3) reads
    // back as (-1, 2, 3).
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) scale.x = -scale.x;
    return scale;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 c0(m00, m10, m20), c1(m01, m11, m21), c2(m02, m12, m22);
    // Must flip the same axis as lossyScale. For Scale(1, -2, 3) this leaves a half turn about z,
    // which together with (-1, 2, 3) rebuilds the matrix.
    if (Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f) c0 = -c0;
    c0.Normalize();
    c1.Normalize();
    c2.Normalize();
    if (c0.sqrMagnitude() == 0.0f || c1.sqrMagnitude() == 0.0f || c2.sqrMagnitude() == 0.0f) {
        return Quaternion::identity;
    }
    return Quaternion::FromAxes(c0, c1, c2);
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += fmt::format("{:.5f}\t{:.5f}\t{:.5f}\t{:.5f}\n", (*this)(row, 0), (*this)(row, 1), (*this)(row, 2),
                            (*this)(row, 3));
    }
    return text;
}

// Each rotation column is multiplied by one scale component, which puts the scale before the
// rotation. q must be unit length: it isn't normalized here, and another length would distort the
// axes.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = (1.0f - (yy + zz)) * scale.x;
    m.m10 = (xy + wz) * scale.x;
    m.m20 = (xz - wy) * scale.x;
    m.m01 = (xy - wz) * scale.y;
    m.m11 = (1.0f - (xx + zz)) * scale.y;
    m.m21 = (yz + wx) * scale.y;
    m.m02 = (xz + wy) * scale.z;
    m.m12 = (yz - wx) * scale.z;
    m.m22 = (1.0f - (xx + yy)) * scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity;
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

// aspect must be nonzero and zNear must differ from zFar, as both are divided by. A fov of 90
// gives a cotangent of 1.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Puts -z into w for the perspective divide; m33 stays 0. A point at z = -zNear gets clip z
    // -zNear and w zNear, so depth -1.
    m.m32 = -1.0f;
    return m;
}

// Opposite bounds must differ. Each axis is scaled to a width of 2 and then centred: left 0 and
// right 10 give m00 = 0.2 and m03 = -1, so x = 10 lands on 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // This maps local space to world space; a view matrix would need its inverse. When from equals
    // to, LookRotation has no direction and only the translation remains.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& value) { return out << value.ToString(); }

}  // namespace Engine
