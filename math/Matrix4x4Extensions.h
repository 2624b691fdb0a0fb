#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::MathLib {

// Builders and decompositions of the engine's single-precision 4x4 matrix
// (column vectors, translation in m03, m13, m23).
class Matrix4x4Extensions {
public:
    static Engine::Vector3 CalcPosition(const Engine::Matrix4x4& m) { return {m.m03, m.m13, m.m23}; }
    // Only for rotation matrices with a positive trace.
    static Engine::Quaternion CalcRotation(const Engine::Matrix4x4& m);
    // Lengths of the first three rows.
    static Engine::Vector3 CalcScale(const Engine::Matrix4x4& m);
    // The OpenGL frustum matrix.
    static Engine::Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                  float far);
    static Engine::Matrix4x4 Rotation(const Engine::Quaternion& q);
    static Engine::Matrix4x4 Translation(const Engine::Vector3& v);
    static Engine::Matrix4x4 Scaling(float s) { return Scaling(s, s, s); }
    static Engine::Matrix4x4 Scaling(const Engine::Vector3& v) { return Scaling(v.x, v.y, v.z); }
    static Engine::Matrix4x4 Scaling(float x, float y, float z);
    // z gains x times the input x plus y times the input y.
    static Engine::Matrix4x4 ShearingZ(float x, float y);
};

} // namespace Morvane::MathLib
