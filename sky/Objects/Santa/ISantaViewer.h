#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {

// What the sleigh's drawing needs of the sky camera: astro coordinates (Earth
// radii, double) turned into the scene's single-precision frame. Main thread only.
class ISantaViewer {
public:
    virtual ~ISantaViewer() = default;
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool fixedCameraMode,
                                         bool ignoreViewerPosition) const = 0;
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool fixedCameraMode) const = 0;
};

} // namespace Morvane::Sky
