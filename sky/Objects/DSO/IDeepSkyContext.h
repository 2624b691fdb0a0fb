#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/LOD/ICancelable.h"
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {
class Material;
class Mesh;
class Texture;
} // namespace Engine

namespace Morvane::Sky {

class IDSOInfoProvider;
class SkyObject;

// What the deep-sky layer and its scene objects read of the sky scene: the
// clock, the info state with the busy objects, the sky camera's size and
// visibility answers, the style colour and the asset loads. The app binds it
// over its camera rig, info state and selection; tests hand in a double.
// Main thread only; load callbacks arrive on the main thread, possibly inside
// the call that queued them.
class IDeepSkyContext {
public:
    template <class T>
    using Loaded = std::function<void(std::shared_ptr<T>)>;

    virtual ~IDeepSkyContext() = default;

    virtual double Jd() const = 0;
    virtual bool IsInfoMode() const = 0;
    virtual float InfoFade() const = 0;
    virtual float AnimationSpeed(float deltaTime) const { return deltaTime; }
    // Selected, tracked, or the info panel's current or previous object.
    virtual bool IsBusy(const SkyObject& object) const = 0;
    virtual std::string MainTag(const SkyObject& object) const = 0;
    virtual const IDSOInfoProvider* InfoProvider() const = 0;

    // Astro position for the current navigator, Earth radii.
    virtual MathLib::Vector3D Position(SkyObject& object, double jdUtc) = 0;
    virtual bool GetFastVisibility(SkyObject& object, double jdUtc) = 0;
    virtual bool IsVisible(SkyObject& object, double jdUtc) = 0;
    virtual double PixelSize(SkyObject& object, double jdUtc) = 0;
    // The viewer's conversions with the viewer position ignored.
    virtual Engine::Vector3 AstroToScene(const MathLib::Vector3D& direction, bool fixedCamera) const = 0;
    virtual Engine::Quaternion AstroToScene(const MathLib::QuaternionD& rotation, bool fixedCamera) const = 0;
    virtual MathLib::QuaternionD ViewerRotation() const = 0;
    virtual double ViewerHeight() const = 0;
    virtual double ViewerTan() const = 0;
    virtual double UniversalFieldOfView() const = 0; // degrees
    virtual float PixelScale() const = 0;
    // The projection matrix built in double precision for a node at the scene origin.
    virtual void UpdateMatrix(Engine::Matrix4x4& output, const Engine::Matrix4x4& objectToWorld, double nearPlane,
                              double farMNear) const = 0;
    virtual bool ProjectionHighQuality() const = 0;
    virtual Engine::Color ObjectColor() const = 0;
    virtual float MinStarRadius() const = 0;
    // Graphics quality level of the device.
    virtual int Quality() const = 0;

    // Asset loads from the deep-sky content pack, by asset name ("DSO/Main/M31").
    // Each gives a handle that gives the load up (none when it was answered
    // inside the call): a load still waiting in the shared queue is then skipped.
    virtual std::shared_ptr<ICancelable> LoadTexture(const std::string& asset, Loaded<Engine::Texture> done) = 0;
    virtual std::shared_ptr<ICancelable> LoadMesh(const std::string& asset, Loaded<Engine::Mesh> done) = 0;
    // A volume material named `materialName` on `shader`, its "Main" texture
    // from `textureAsset`, together with a grid mesh.
    virtual std::shared_ptr<ICancelable>
    LoadMeshAndMaterial(const std::string& meshAsset, const std::string& shader, const std::string& materialName,
                        const std::string& textureAsset,
                        std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)> done) = 0;
};

} // namespace Morvane::Sky
