/*
 * Builds translation, rotation, scale, shear and frustum matrices and reads rotation and scale
 * back, each from its arguments alone; the element mRC is row R, column C.
 */
#include "math/Matrix4x4Extensions.h"

#include <cmath>

namespace Morvane::MathLib {

using Engine::Matrix4x4;

Engine::Quaternion Matrix4x4Extensions::CalcRotation(const Matrix4x4& m) {
    // The trace of a rotation is 4w² - 1. A quarter turn about z has trace 1, so w is 0.7071, k is
    // 2.828 and z is 2 / 2.828 = 0.7071.
    float w = 0.5f * std::sqrt(1.0f + m.m00 + m.m11 + m.m22);
    float k = 4.0f * w;
    return {(m.m21 - m.m12) / k, (m.m02 - m.m20) / k, (m.m10 - m.m01) / k, w};
}

Engine::Vector3 Matrix4x4Extensions::CalcScale(const Matrix4x4& m) {
    return {std::sqrt(m.m00 * m.m00 + m.m01 * m.m01 + m.m02 * m.m02),
            std::sqrt(m.m10 * m.m10 + m.m11 * m.m11 + m.m12 * m.m12),
            std::sqrt(m.m20 * m.m20 + m.m21 * m.m21 + m.m22 * m.m22)};
}

Matrix4x4 Matrix4x4Extensions::PerspectiveOffCenter(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m = Matrix4x4::zero();
    m.m00 = 2 * n / (r - l);
    m.m02 = (r + l) / (r - l);
    m.m11 = 2 * n / (t - b);
    m.m12 = (t + b) / (t - b);
    // Depth -n maps to -1 and -f to 1 after the divide by w = -z: n = 1, f = 3 give m22 = -2 and
    // m23 = -3.
    m.m22 = -(f + n) / (f - n);
    m.m23 = -2 * f * n / (f - n);
    m.m32 = -1;
    return m;
}

Matrix4x4 Matrix4x4Extensions::Rotation(const Engine::Quaternion& q) {
    return Matrix4x4::TRS(Engine::Vector3::zero(), q, Engine::Vector3::one());
}

Matrix4x4 Matrix4x4Extensions::Translation(const Engine::Vector3& v) {
    Matrix4x4 m = Matrix4x4::identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4Extensions::Scaling(float x, float y, float z) {
    Matrix4x4 m = Matrix4x4::identity();
    m.m00 = x;
    m.m11 = y;
    m.m22 = z;
    return m;
}

Matrix4x4 Matrix4x4Extensions::ShearingZ(float x, float y) {
    Matrix4x4 m = Matrix4x4::identity();
    m.m20 = x;
    m.m21 = y;
    return m;
}

} // namespace Morvane::MathLib
