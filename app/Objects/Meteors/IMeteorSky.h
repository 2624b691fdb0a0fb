#pragma once
#include <memory>
#include <vector>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {
class Meteor;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// What the meteor layer reads of the sky scene: the clock, the showers of the
// object set, the selection and info state, the meteors switch, the observer's
// frame and the sky camera. The sky scene binds it; tests hand in a double.
// Main thread only.
class IMeteorSky {
public:
    virtual ~IMeteorSky() = default;
    virtual double Jd() const = 0;
    virtual std::vector<std::shared_ptr<Sky::Meteor>> Showers() const = 0;
    virtual const Sky::SkyObject* SelectedObject() const = 0;
    virtual const Sky::SkyObject* InfoObject() const = 0;
    virtual float InfoFade() const = 0;
    // The user's meteors switch (IsUserOn of the stored view settings).
    virtual bool MeteorsUserOn() const = 0;
    // The navigator's look rotation at the clock's date: sky frame to the observer's horizon frame, y up.
    virtual MathLib::QuaternionD LookRotation() const = 0;
    virtual double UniversalFieldOfView() const = 0; // degrees
    virtual double FieldOfView() const = 0;          // degrees, the camera's vertical field
    virtual float PixelScale() const = 0;
    virtual double ScreenHeight() const = 0;
    virtual Engine::Color ObjectColor() const = 0;
    // The viewer's conversions for nodes drawn through ViewProjection, its position ignored.
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& position) const = 0;
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation) const = 0;
    virtual bool GetVisibility(const MathLib::Vector3D& direction, double pixelSize) const = 0;
    // The sky camera's view-projection for nodes on the unit sphere round it: the streaks
    // live 1024 units out but are drawn scaled onto that sphere, inside the camera's range.
    virtual Engine::Matrix4x4 ViewProjection() const = 0;
};

} // namespace Morvane::Noctilo
