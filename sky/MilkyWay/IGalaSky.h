#pragma once
#include "math/QuaternionD.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"

namespace Morvane::Sky {

// What the Milky Way box reads of the sky scene: the camera's zoom scale and
// its fixed-camera conversion, the star magnitude setting, the spectrum bar's
// fade and the style colour "gala". Main thread only.
class IGalaSky {
public:
    virtual ~IGalaSky() = default;
    virtual float ZoomScale() const = 0;
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation) const = 0;
    virtual float Magnitude() const = 0;
    virtual float VisibleSpectreFade() const = 0;
    virtual Engine::Color GalaColor() const = 0;
    // The sky camera's view-projection for nodes on the unit sphere round it: the box is
    // 1024 units out but is scaled onto that sphere, inside the camera's range and culling.
    virtual Engine::Matrix4x4 ViewProjection() const = 0;
};

} // namespace Morvane::Sky
