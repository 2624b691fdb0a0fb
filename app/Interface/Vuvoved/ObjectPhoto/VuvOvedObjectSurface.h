#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Core/Event.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Data/SkyObjectType.h"

namespace Engine {
class Material;
class MeshRenderer;
class Texture;
} // namespace Engine

namespace Morvane {
class BaseResourceLoaderObject;
namespace Sky {
class IObjects;
class INavigator;
class IViewer;
class SolarObject;
} // namespace Sky
} // namespace Morvane

namespace Morvane::Noctilo::VuvOved {

// What one picture asks of a surface beyond the date and size.
class BaseVuvOvedObjectSurfaceParams {
public:
    virtual ~BaseVuvOvedObjectSurfaceParams() = default;
    Engine::Quaternion ExtraRotation = Engine::Quaternion::identity();
    float ExtraScale = 1.0f;
};

class VuvOvedPlanetSurfaceParams : public BaseVuvOvedObjectSurfaceParams {
public:
    static constexpr float DefaultShadowIntensity = 0.2f;
    std::optional<std::string> ColorTag;
    std::optional<float> ShadowIntensity;
    std::optional<float> RingsAlpha;
};

class VuvOvedMoonSurfaceParams : public BaseVuvOvedObjectSurfaceParams {
public:
    static constexpr float DefaultSoftShadow = 1.5f;
    static constexpr float DefaultBrightness = 1.5f;
    static constexpr float DefaultShadowIntensity = 0.2f;
    std::optional<std::string> ColorTag;
    std::optional<float> SoftShadow, Brightness, ShadowIntensity;
};

class VuvOvedSunSurfaceParams : public BaseVuvOvedObjectSurfaceParams {
public:
    std::optional<std::string> ColorTag;
};

class VuvOvedMilkyWaySurfaceParams : public BaseVuvOvedObjectSurfaceParams {
public:
    std::optional<std::string> ColorTag;
};

// Where the pictures' sky comes from: the body set, the observer and the
// scene's axes. Unset hooks fall back to the running sky's services; tests
// set their own.
struct VuvOvedPhotoSky {
    std::function<Sky::IObjects*()> objects;
    std::function<std::shared_ptr<Sky::INavigator>()> navigator;
    std::function<std::shared_ptr<Sky::IViewer>()> viewer;
    std::function<std::string(const Sky::SolarObject&)> mainTag;
    std::function<Engine::Color(const std::string&)> color;

    static VuvOvedPhotoSky& Hooks();
    static Sky::IObjects* Objects();
    static std::shared_ptr<Sky::INavigator> Navigator();
    // The capture's viewer: astronomical axes, bodies at their true radius.
    static std::shared_ptr<Sky::IViewer> Viewer();
    static std::string MainTag(const Sky::SolarObject& object);
    // The style colour of a key, white when there is no style table.
    static Engine::Color Color(const std::string& key);
};

// A 3D body the photo camera shoots; driven only through these operations.
class BaseVuvOvedObjectSurface : public Engine::Component {
public:
    static void RegisterComponentType();

    virtual bool IsReady() const = 0;
    virtual std::int32_t ObjectId() const { return objectId_; }
    virtual void ObjectId(std::int32_t id) { objectId_ = id; }
    // Orientation, scale and material for one capture of `size` pixels; may change the capture radius.
    virtual void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                           float& radius) = 0;
    virtual void LoadResources() = 0;
    virtual void UnloadResources() = 0;

    Engine::Event<> ResourcesLoaded;
    void OnResourcesLoaded() { ResourcesLoaded.Invoke(); }

protected:
    std::int32_t objectId_ = 0;
};

// A surface whose mesh and material come from the level-of-detail loader on its node.
class VuvOvedLoadingSurface : public BaseVuvOvedObjectSurface {
public:
    static void RegisterComponentType();

    Engine::Ref<BaseResourceLoaderObject> loader;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::int32_t _lod = 2;
    std::shared_ptr<Sky::SolarObject> solarObject;
    std::string MainTag;

    bool IsReady() const override;
    void LoadResources() override;
    void UnloadResources() override;
    // The loader's notifications: undoes a load that ends while the node is inactive.
    void LoadingCompleted(std::int32_t lod);

    // The renderer's own material; none before the loader set one.
    std::shared_ptr<Engine::Material> Material() const;
    // Turns the line of sight to the body into +z with the local zenith up.
    static Engine::Quaternion ViewRotation(Sky::SolarObject& body, Sky::INavigator& navigator, double jdUtc);

protected:
    virtual std::shared_ptr<Sky::SolarObject> FindObject(Sky::IObjects& objects);
    virtual void ConfigureLoader() = 0;
    virtual void ForgetTextures() {}
    // Wires the loader's two notifications to LoadingCompleted and its level to _lod.
    void BindLoader();
    // The body's own orientation as seen in the picture, and "_LightDir".
    void OrientAndLight(double jdUtc, Engine::Material* material);
};

class VuvOvedMoonSurface : public VuvOvedLoadingSurface {
public:
    static void RegisterComponentType();
    std::shared_ptr<Engine::Texture> earthShadowTexture, gradientTexture;
    void LoadResources() override;
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;

protected:
    std::shared_ptr<Sky::SolarObject> FindObject(Sky::IObjects& objects) override;
    void ConfigureLoader() override;
    void ForgetTextures() override;
};

class VuvOvedPlanetSurface : public VuvOvedLoadingSurface {
public:
    static void RegisterComponentType();
    std::shared_ptr<Engine::Texture> ringShadowTexture;
    float maxRingRadius = 40.0f;
    float minRingRadius = 20.0f;

    // Polar over equatorial radius by planet id.
    static std::optional<float> PolarToEquatorialRadiusRation(std::int32_t id);
    static std::string ShaderFor(std::int32_t id);
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;

protected:
    void ConfigureLoader() override;
};

class VuvOvedRingSurface : public VuvOvedLoadingSurface {
public:
    static void RegisterComponentType();
    // The Sun seen from the planet: in its body frame, planet radii.
    static std::optional<Engine::Vector3> SunInPlanetFrame(Sky::SolarObject& planet, double jdUtc);
    // The shadow map's stretch as the Sun nears the ring plane (bounded with the Sun over a pole).
    static Engine::Vector2 ShadowScale(Engine::Vector3 sun);
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;

protected:
    void ConfigureLoader() override;

private:
    bool configured_ = false;
};

class VuvOvedSunSurface : public VuvOvedLoadingSurface {
public:
    static void RegisterComponentType();
    std::shared_ptr<Engine::Texture> gradientTexture;
    void LoadResources() override;
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;

protected:
    void ConfigureLoader() override;
    void ForgetTextures() override;
};

class VuvOvedMilkyWaySurface : public BaseVuvOvedObjectSurface {
public:
    static void RegisterComponentType();
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    bool IsReady() const override { return true; }
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;
    void LoadResources() override;
    void UnloadResources() override {}
};

// Several surfaces shot as one, such as a planet and its rings.
class VuvOvedObjectMultiSurface : public BaseVuvOvedObjectSurface {
public:
    static void RegisterComponentType();
    std::vector<Engine::Ref<BaseVuvOvedObjectSurface>> _surfaces;

    void Awake() override;
    bool IsReady() const override;
    std::int32_t ObjectId() const override;
    void ObjectId(std::int32_t id) override;
    void SetParams(double jdUtc, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                   float& radius) override;
    void LoadResources() override;
    void UnloadResources() override;
};

} // namespace Morvane::Noctilo::VuvOved
