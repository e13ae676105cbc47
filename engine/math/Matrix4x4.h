#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/IndexError.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// 4x4 float matrix, stored column by column as the engine does: mRC is row R, column C, and
// operator[](i) walks m00, m10, m20, m30, m01, ... Points are columns: M * v. == compares columns
// approximately (like Vector4).
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
          m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
          m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
          m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    static const Matrix4x4 identity, zero;

    // Element by column-major index 0..15.
    float operator[](int index) const {
        if (index < 0 || index > 15) detail::ThrowInvalidIndex("matrix");
        return this->*kElements[index];
    }
    float& operator[](int index) {
        if (index < 0 || index > 15) detail::ThrowInvalidIndex("matrix");
        return this->*kElements[index];
    }
    float operator()(int row, int column) const { return (*this)[row + column * 4]; }
    float& operator()(int row, int column) { return (*this)[row + column * 4]; }

    Vector4 GetColumn(int index) const {
        if (index < 0 || index > 3) detail::ThrowInvalidIndex("column");
        int i = index * 4;
        return {this->*kElements[i], this->*kElements[i + 1], this->*kElements[i + 2], this->*kElements[i + 3]};
    }
    Vector4 GetRow(int index) const {
        if (index < 0 || index > 3) detail::ThrowInvalidIndex("row");
        return {this->*kElements[index], this->*kElements[index + 4], this->*kElements[index + 8],
                this->*kElements[index + 12]};
    }
    void SetColumn(int index, Vector4 column) {
        if (index < 0 || index > 3) detail::ThrowInvalidIndex("column");
        for (int k = 0; k < 4; ++k) this->*kElements[index * 4 + k] = column[k];
    }
    void SetRow(int index, Vector4 row) {
        if (index < 0 || index > 3) detail::ThrowInvalidIndex("row");
        for (int k = 0; k < 4; ++k) this->*kElements[index + k * 4] = row[k];
    }
    // The translation column.
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;
    // Rotation of the upper 3x3 (scale removed).
    Quaternion rotation() const;
    // Lengths of the first three columns, signed negative when the 3x3 part mirrors.
    Vector3 lossyScale() const;
    void SetTRS(Vector3 position, Quaternion q, Vector3 scale) { *this = TRS(position, q, scale); }

    // Full transform with the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const {
        float x = m00 * point.x + m01 * point.y + m02 * point.z + m03;
        float y = m10 * point.x + m11 * point.y + m12 * point.z + m13;
        float z = m20 * point.x + m21 * point.y + m22 * point.z + m23;
        float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
        w = 1.0f / w;
        return {x * w, y * w, z * w};
    }
    // Affine transform (bottom row ignored).
    Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m00 * point.x + m01 * point.y + m02 * point.z + m03,
                m10 * point.x + m11 * point.y + m12 * point.z + m13,
                m20 * point.x + m21 * point.y + m22 * point.z + m23};
    }
    // Direction transform: the upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v) {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
                m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
                m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
                m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }
    Matrix4x4& operator*=(const Matrix4x4& b) { return *this = *this * b; }
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        return a.GetColumn(0) == b.GetColumn(0) && a.GetColumn(1) == b.GetColumn(1) &&
               a.GetColumn(2) == b.GetColumn(2) && a.GetColumn(3) == b.GetColumn(3);
    }
    // Rows, one a line, five decimals.
    std::string ToString() const;

    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion q, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero, q, Vector3::one); }
    static Matrix4x4 Scale(Vector3 v);
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }
    // Projection to clip space (depth -1..1, camera looking down -z in view space), fov in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The placement of an object at from facing to: columns are its right, up and forward axes and from.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

private:
    static constexpr float Matrix4x4::*kElements[16] = {
        &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
        &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
        &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
        &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};
inline constexpr Matrix4x4 Matrix4x4::zero{};

// Writes ToString() (test failure messages, logs).
std::ostream& operator<<(std::ostream& out, const Matrix4x4& value);

}  // namespace Engine
