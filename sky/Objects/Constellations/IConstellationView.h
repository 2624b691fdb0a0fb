#pragma once
#include <memory>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

class SkyObject;

// The view quantities the constellation figures and their layer read besides
// those of IViewer. Fields of view in degrees; the universal one spans the longer
// screen side. Main thread only.
class IConstellationView : public IViewer {
public:
    virtual float UniversalFieldOfView() const = 0;
    // The zoom scale: 0 at 90 degrees, 1 fully zoomed in.
    virtual float Scale() const = 0;
    virtual double UniversalCos() const = 0;
    virtual MathLib::Vector3D Forward() const = 0;
    // The vertical field the camera is heading for (the current one when it rests).
    virtual double TargetFieldOfView() const = 0;
    // A fly-to or zoom animation runs.
    virtual bool IsAnimating() const = 0;
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                         bool ignoreViewerPosition) const = 0;
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const = 0;
};

// The flight into an object's close view as the constellation layer reads
// it (Fade 1 in the sky view, 0 in the close view).
class IConstellationInfoState : public IInfoState {
public:
    virtual float Fade() const = 0;
    virtual bool IsInfoMode() const = 0;
};

} // namespace Morvane::Sky
