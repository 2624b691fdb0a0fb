#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Camera;
class Material;
class MeshRenderer;
class Texture;
} // namespace Engine

namespace Morvane::Sky {
class INavigator;
class SkyObject;
class SolarObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {
class SkyViewerScript;
}

namespace Morvane::Noctilo::PlanetsPanel {

// What a sprite reads of the sky each frame; the live sky's unless a test sets it.
struct SpriteSky {
    SkyViewerScript* viewer = nullptr;
    std::shared_ptr<Sky::INavigator> navigator;
    std::shared_ptr<Sky::SolarObject> sun;
    double jdUtc = 0;
};

class SolarSpriteSceneObject;

// A body of planetrail mode drawn flat on the overlay: a quad of fixed design
// size at the body's screen point, coloured by the style. The lit, turned and
// eclipsed kinds below add to it. Sizes are interface units times the pixel
// scale. Main thread only.
class DefaultSolarSprite : public Engine::Component {
public:
    static constexpr const char* ColorTag = "PlanetsListItemIconColor";

    // Editor data: design width, the material, the body's map (resource path; none draws the disc plain).
    float Size = 40;
    std::string material;
    std::string map;
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Engine::Camera> HudCamera;

    static void RegisterComponentTypes();

    // Screen-centred point (pixels; (0, 0, -1) off screen) and the body's distance from the observer.
    virtual void UpdatePosition(const MathLib::Vector3D& screenPoint, double distance);
    virtual void Init() {}
    virtual void UpdateSprite() {}
    virtual void UpdateColor();
    // Design width times the pixel scale, pixels.
    float PixelSize() const;
    // One frame of the sprite: Init, UpdateSprite, UpdateColor.
    void Step(const SpriteSky& sky);
    void Bind(const std::shared_ptr<Sky::SolarObject>& body) { _solarObject = body; }
    const std::shared_ptr<Sky::SolarObject>& Body() const { return _solarObject; }
    // The quad's material, this sprite's own copy.
    Engine::Material* Material() const;
    Engine::MeshRenderer* Renderer() const { return _meshRenderer; }
    bool Shown() const;
    // Depth of a body at `distance` Earth radii on the overlay: farther is deeper, always inside the camera's range.
    static float Depth(double distance);

protected:
    void EnsureQuad();
    const SpriteSky* sky_ = nullptr;
    std::shared_ptr<Sky::SolarObject> _solarObject;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    Engine::SceneObject* quad_ = nullptr;
    std::optional<Engine::Color> _color;
};

// Lit from the Sun's side: "_Light" is the Sun's direction in the sprite's own frame
// (x right, y up, z towards the viewer).
class SunShadedSolarSprite : public DefaultSolarSprite {
public:
    void Init() override;
    void UpdateSprite() override;
    // The view frame at a body: looking along `n`, upright to the viewer's up carried there.
    static MathLib::QuaternionD ViewFrame(const MathLib::Vector3D& n, const MathLib::Vector3D& viewerForward,
                                          const MathLib::Vector3D& viewerUp);
    // The light vector of a sprite turned by `turnDegrees`, for a body at P and the Sun at S.
    static Engine::Vector4 LightVector(const MathLib::Vector3D& P, const MathLib::Vector3D& S,
                                       const MathLib::QuaternionD& frame, float turnDegrees);

protected:
    void UpdateLight();
    std::shared_ptr<Sky::SolarObject> _sun;
    MathLib::QuaternionD frame_ = MathLib::QuaternionD::identity();
};

// Turned so that its map matches the body's orientation as seen from here.
class PlanetSolarSprite : public SunShadedSolarSprite {
public:
    float SpriteAngle = 0;
    void UpdateSprite() override;

protected:
    void Turn();
};

// The Moon, which also shows the Earth's shadow during a lunar eclipse.
class MoonSolarSprite : public PlanetSolarSprite {
public:
    static constexpr const char* ShadowTexturePath = "Textures/Planets/Sprites/Earth-shadow";
    std::string defaultShader;
    std::string eclipseShader;
    float textureBound = 0.6f;
    float rPenumbra = 0, rUmbra = 0;
    bool isEclipseShader = false;

    void UpdateSprite() override;
    // The penumbra and umbra radii at the Moon's distance `e` behind an Earth `a` from the Sun (Earth radii).
    static float PenumbraRadius(double a, double e);
    static float UmbraRadius(double a, double e);
    const std::shared_ptr<Engine::Texture>& ShadowTexture() const { return shadowTexture_; }
    void OnDestroy() override;

private:
    void LunarEclipse();
    void Leave();
    std::shared_ptr<Engine::Texture> shadowTexture_;
};

// One planetrail body on the overlay: makes its sprite from the body's template and
// places it every frame.
class SolarSpriteSceneObject : public Engine::Component {
public:
    static constexpr const char* kTemplateFolder = "Templates/Interface/PlanetsPanel/Sprites/";

    static void RegisterComponentType();
    // False (with an error line) when the body has no sprite template.
    bool Create(const std::shared_ptr<Sky::SolarObject>& solarObject);
    void SetCameras(Engine::Camera* mainCamera, Engine::Camera* hudCamera);
    float SpriteSize() const;
    float SpriteAngle() const;
    std::shared_ptr<Sky::SkyObject> SkyObject() const;
    DefaultSolarSprite* Sprite() const { return _sprite; }
    // Stands in for the live sky, for tests.
    void UseSky(std::function<SpriteSky()> sky) { skySource_ = std::move(sky); }
    void Update() override;

private:
    std::shared_ptr<Sky::SolarObject> _solarObject;
    DefaultSolarSprite* _sprite = nullptr;
    std::function<SpriteSky()> skySource_;
    SpriteSky sky_;
};

} // namespace Morvane::Noctilo::PlanetsPanel
