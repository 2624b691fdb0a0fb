#pragma once
#include <cmath>
#include <memory>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {

class ITrajectoryObject;
class SkyObject;
class SolarObject;

// What the sky library reads of the sky camera; the app's camera rig answers
// it, so the library needs nothing above it. The per-object measures answer
// neutral values unless the camera overrides them. Main thread only.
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

    // The screen height in pixels the sizes are measured against.
    virtual double Height() const { return 1080.0; }
    virtual double Width() const { return Height(); }
    virtual double Far() const { return Near() + FarMNear(); }
    // The astronomical point the scene is drawn about.
    virtual MathLib::Vector3D ZeroPoint() const { return MathLib::Vector3D::zero(); }
    // How strongly the camera draws a trajectory of this source (0 hides it).
    virtual float TrajectoryAlpha(ITrajectoryObject& /*source*/) const { return 1.0f; }
    // Half the universal field (the longer screen side).
    virtual double UniversalTan() const { return Tan(); }
    virtual double UniversalCos() const { return 1.0 / std::sqrt(1.0 + UniversalTan() * UniversalTan()); }
    // Whether the object's resources are wanted even while it is small.
    virtual bool IsNeeded(SkyObject& /*object*/) const { return false; }
    virtual bool IsVisible(SkyObject& /*object*/, double /*jdUtc*/) const { return true; }
    // Pixels the object covers on screen.
    virtual float PixelSize(SkyObject& /*object*/, double /*jdUtc*/) const { return 0.0f; }
    // The radius, in scene units, at which a body is drawn.
    virtual double SurfaceRadius(SolarObject& /*object*/, double /*jdUtc*/) const { return 1.0; }
    virtual int LODNumber(SolarObject& /*object*/, double /*jdUtc*/) const { return 0; }
    // 0 at minLOD or below, 1 at maxLOD or above, linear between.
    virtual float LODCoef(SolarObject& /*object*/, double /*jdUtc*/, float /*minLOD*/, float /*maxLOD*/) const {
        return 0.0f;
    }
    virtual bool UseFakeDistance(SolarObject& /*object*/) const { return true; }
    // Astro (Earth radii, double) to scene (single precision about the scene origin).
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, bool /*fixedCameraMode*/,
                                         bool ignoreViewerPosition) const {
        MathLib::Vector3D p = ignoreViewerPosition ? astroPos : astroPos - Position();
        return Engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    }
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& astroPos, double /*jdUtc*/, bool fixedCameraMode,
                                         bool ignoreViewerPosition) const {
        return AstroToScene(astroPos, fixedCameraMode, ignoreViewerPosition);
    }
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, bool /*fixedCameraMode*/) const {
        return Engine::Quaternion(static_cast<float>(astroRot.x), static_cast<float>(astroRot.y),
                                  static_cast<float>(astroRot.z), static_cast<float>(astroRot.w));
    }
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& astroRot, double /*jdUtc*/,
                                            bool fixedCameraMode) const {
        return AstroToScene(astroRot, fixedCameraMode);
    }
};

} // namespace Morvane::Sky
