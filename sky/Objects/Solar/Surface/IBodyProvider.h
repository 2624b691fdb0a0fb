#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Matrix4x4.h"

namespace Engine {
class SceneObject;
}

namespace Morvane::Sky {

// What a body's surfaces read about where the body is, how it is turned and
// lit, and how large it is on screen. Positions in Earth radii about the
// shared navigator; main thread only.
class IBodyProvider {
public:
    virtual ~IBodyProvider() = default;
    virtual int LODNumber() = 0;
    virtual void CalculateMatrix(Engine::Matrix4x4& mvp1, Engine::SceneObject& node) = 0;
    virtual MathLib::Vector3D Position() = 0;
    virtual MathLib::QuaternionD Rotation() = 0;
    virtual MathLib::Vector3D LightPosition() = 0;
    virtual MathLib::Vector3D LightDirection() = 0;
    virtual float PixelSize() = 0;
    virtual double SurfaceRadius() = 0;
    virtual double Radius() = 0;
    virtual float CurrentRadiusScale() = 0;
    virtual bool UseFakeDistance() = 0;
};

} // namespace Morvane::Sky
