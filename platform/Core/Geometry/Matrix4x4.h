#pragma once
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"

namespace Engine {

// 4x4 float matrix acting on column vectors (M * v). mRC is row R, column C;
// the members are declared column by column, so the storage is column-major
// and `&m.m00` can go straight to OpenGL.
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }

    // Column-major index: 0..3 is the first column.
    float& operator[](int index) { return data()[index]; }
    float operator[](int index) const { return data()[index]; }
    float& operator()(int row, int column) { return data()[row + column * 4]; }
    float operator()(int row, int column) const { return data()[row + column * 4]; }
    float* data() { return &m00; }
    const float* data() const { return &m00; }

    Vector4 GetColumn(int i) const;
    Vector4 GetRow(int i) const;
    void SetColumn(int i, Vector4 v);
    void SetRow(int i, Vector4 v);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    // Exact element-wise comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full transform with the divide by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // The zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    bool isIdentity() const;
    // Rotation part with the scale divided out.
    Quaternion rotation() const;
    // Column lengths of the 3x3 part; the x scale is negated for a mirroring matrix.
    Vector3 lossyScale() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }

    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);
    void SetTRS(Vector3 position, const Quaternion& rotation, Vector3 scale) { *this = TRS(position, rotation, scale); }
    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(Vector3 v);
    // Projections into clip space with depth 0 at the near plane and 1 at the far plane;
    // camera space is right-handed looking down -z (m22 = -f/(f-n), m23 = -f*n/(f-n), m32 = -1).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix at `from` whose forward axis points at `to`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
};

} // namespace Engine
