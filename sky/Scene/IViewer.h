#pragma once
#include <memory>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"

namespace Morvane::Sky {

class SkyObject;

// Stand-in until the sky scene lands: what the sky library reads of the sky
// camera. Main thread only.
class IViewer {
public:
    virtual ~IViewer() = default;
    // World position of the camera, Earth radii.
    virtual MathLib::Vector3D Position() const = 0;
    virtual MathLib::QuaternionD Rotation() const = 0;
    // The tangent the projection uses (half the vertical field of view).
    virtual double Tan() const = 0;
    virtual double Near() const = 0;
    // Far minus near.
    virtual double FarMNear() const = 0;
    // The object the camera follows, or none.
    virtual std::shared_ptr<SkyObject> TrackedObject() const = 0;
};

} // namespace Morvane::Sky
