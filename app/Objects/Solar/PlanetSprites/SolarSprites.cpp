/*
 * Draws Solar System bodies as flat quads on the overlay and keeps them placed, lit, turned and,
 * for the Moon, shadowed. SolarSpriteSceneObject drives the work: Create makes the sprite from a
 * template, and each Update takes a snapshot of the sky, finds the screen point, then calls
 * UpdatePosition and Step. Step lends that snapshot to the sprite through sky_ for one call, and
 * the virtual UpdateSprite picks the stages of each kind. Those stages depend on order: Turn sets
 * the angle, UpdateLight reads it and leaves frame_ behind, and LunarEclipse needs both. Results
 * reach the shaders as properties of the sprite's own material.
 */
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"

#include <algorithm>
#include <cmath>

#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Styles.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo::PlanetsPanel {

using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

// The unit of the eclipse geometry: kilometres divided by this become Earth radii. The Earth's
// size in the shadow formulas is kEarthRealRadiusKm instead, so there it measures 6378.1 / 6371,
// about 1.0011 units.
constexpr double kEarthRadiusKm = 6371;
constexpr double kSunRadiusKm = 696000;
constexpr double kEarthRealRadiusKm = 6378.1;
// The shadow is looked for a little beyond the penumbra, so the shader takes over before contact.
constexpr double kEclipseMarginKm = 2000;

// A turn of the sprite about its forward axis; the quaternion takes radians.
QuaternionD ZTurn(double degrees) {
    return QuaternionD::AngleAxis(degrees * 3.141592653589793 / 180.0, Vector3D(0, 0, 1));
}

Engine::Vector4 V4(const Vector3D& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), 0};
}

} // namespace

// ---- DefaultSolarSprite ----

void DefaultSolarSprite::RegisterComponentTypes() {
    // Each base is registered before the kinds that inherit from it. MoonSolarSprite's rPenumbra,
    // rUmbra and isEclipseShader are left out because LunarEclipse works them out at run time.
    Engine::ComponentRegistry::Register<DefaultSolarSprite>("Morvane.Noctilo.PlanetsPanel.DefaultSolarSprite")
        .Field("Size", &DefaultSolarSprite::Size)
        .Field("material", &DefaultSolarSprite::material)
        .Field("map", &DefaultSolarSprite::map);
    Engine::ComponentRegistry::Register<SunShadedSolarSprite>("Morvane.Noctilo.PlanetsPanel.SunShadedSolarSprite")
        .Inherit<DefaultSolarSprite>();
    Engine::ComponentRegistry::Register<PlanetSolarSprite>("Morvane.Noctilo.PlanetsPanel.PlanetSolarSprite")
        .Inherit<SunShadedSolarSprite>();
    Engine::ComponentRegistry::Register<MoonSolarSprite>("Morvane.Noctilo.PlanetsPanel.MoonSolarSprite")
        .Inherit<PlanetSolarSprite>()
        .Field("defaultShader", &MoonSolarSprite::defaultShader)
        .Field("eclipseShader", &MoonSolarSprite::eclipseShader)
        .Field("textureBound", &MoonSolarSprite::textureBound);
    SolarSpriteSceneObject::RegisterComponentType();
}

float DefaultSolarSprite::PixelSize() const { return Size * Utils::PixelScale(); }

float DefaultSolarSprite::Depth(double distance) {
    // Earth radii over 6371 as the ordering, squeezed below the overlay camera's far plane.
    const double d = std::max(0.0, distance) / kEarthRadiusKm;
    // Grows steadily from 1 towards 81 without reaching it in the formula: d = 0 gives 1, d = 50
    // gives 1 + 80 * 50 / 100 = 41. A negative distance was clamped to 0 above, which keeps the
    // divisor at 50 or more.
    return static_cast<float>(1 + 80 * d / (d + 50));
}

void DefaultSolarSprite::EnsureQuad() {
    // Both UpdatePosition and Step call this, so whichever comes first builds the quad and later
    // calls return here.
    if (quad_) return;
    std::shared_ptr<Engine::Material> shared;
    if (!material.empty()) shared = Engine::Resources::Load<Engine::Material>(material);
    // Without a usable material asset the sprite falls back to a plain transparent shader. If that
    // is not found either, the quad is still built, Material() returns null and the update stages
    // skip their work.
    if (!shared)
        if (auto shader = Engine::Shader::Find("Unlit/Transparent"))
            shared = std::make_shared<Engine::Material>(shader);
    // The copy matters: colour, light vectors, the map and even the shader are changed per sprite,
    // and on the loaded material those changes would show on whatever else uses it.
    auto own = shared ? std::make_shared<Engine::Material>(*shared) : nullptr;
    if (own && !map.empty() && !Engine::Resources::Find(map).empty())
        own->SetTexture("_MainTex", Engine::Resources::Load<Engine::Texture2D>(map));
    // A unit quad facing the overlay camera, scaled to the sprite's pixel size each frame.
    quad_ = Engine::SceneObject::Create("Disc", sceneObject());
    // The quad takes its layer from this object once, here, so the layer has to be set before the
    // first UpdatePosition or Step. Create does that right after instantiating the template.
    quad_->SetLayer(sceneObject()->layer());
    auto mesh = std::make_shared<Engine::Mesh>("Disc");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUV({Engine::Vector2(0, 0), Engine::Vector2(1, 0), Engine::Vector2(0, 1), Engine::Vector2(1, 1)});
    mesh->SetColors(std::vector<Engine::Color>(4, Engine::Color(1, 1, 1, 1)));
    // Both triangles run clockwise with x to the right and y up: bottom left, top left, bottom
    // right, then top left, top right, bottom right. Reversing just one would make the two halves
    // face opposite ways.
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    quad_->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    _meshRenderer = quad_->AddComponent<Engine::MeshRenderer>();
    _meshRenderer->SetSharedMaterial(std::move(own));
}

Engine::Material* DefaultSolarSprite::Material() const {
    return _meshRenderer ? _meshRenderer->sharedMaterial().get() : nullptr;
}

bool DefaultSolarSprite::Shown() const { return quad_ && quad_->activeSelf(); }

void DefaultSolarSprite::UpdatePosition(const Vector3D& screenPoint, double distance) {
    EnsureQuad();
    // (0, 0, -1) is an exact marker and not a position, so it is compared without tolerance.
    // Update passes it for a body that must not be seen.
    const bool onScreen = !(screenPoint.x == 0 && screenPoint.y == 0 && screenPoint.z == -1);
    // Only the child quad is switched off. This object stays active, and its transform goes on
    // receiving position and turn while the body is hidden.
    if (quad_ && quad_->activeSelf() != onScreen) quad_->SetActive(onScreen);
    const float s = PixelSize();
    // The size goes on the quad and the position on the parent, whose rotation belongs to Turn;
    // the three can change without disturbing each other.
    if (quad_) quad_->transform()->SetLocalScale(Engine::Vector3(s, s, 1));
    transform()->SetLocalPosition(
        Engine::Vector3(static_cast<float>(screenPoint.x), static_cast<float>(screenPoint.y), Depth(distance)));
}

void DefaultSolarSprite::UpdateColor() {
    auto* m = Material();
    if (!m) return;
    Engine::Color c(1, 1, 1, 1);
    // White is the starting value, and so the colour used if the lookup leaves c untouched.
    Interface::Styles::Instance().ColorByKey(ColorTag, c);
    // The style is asked each frame, but the material is written only when the colour differs from
    // the last one applied. Since the missing-material return comes first, _color records only
    // colours that were really set.
    if (_color && *_color == c) return;
    _color = c;
    m->SetColor("_Color", c);
}

void DefaultSolarSprite::Step(const SpriteSky& sky) {
    // Borrowed for this call only; it is cleared at the end so that no stage can later follow a
    // pointer to a snapshot that is gone. Init runs before UpdateSprite because the lighting needs
    // the Sun it picks up.
    sky_ = &sky;
    EnsureQuad();
    Init();
    UpdateSprite();
    UpdateColor();
    sky_ = nullptr;
}

// ---- SunShadedSolarSprite ----

void SunShadedSolarSprite::Init() {
    // The first Sun offered is kept; a different one in a later snapshot is not picked up.
    if (!_sun && sky_) _sun = sky_->sun;
}

QuaternionD SunShadedSolarSprite::ViewFrame(const Vector3D& n, const Vector3D& viewerForward,
                                            const Vector3D& viewerUp) {
    // Carrying the viewer's up along with the rotation from forward to n keeps it at right angles
    // to n, provided it was so to forward. The raw up could be parallel to n for a body overhead
    // and would then define no roll. When n equals forward, the frame is simply the viewer's own.
    const Vector3D up = QuaternionD::FromToRotation(viewerForward, n) * viewerUp;
    return QuaternionD::LookRotation(n, up);
}

Engine::Vector4 SunShadedSolarSprite::LightVector(const Vector3D& P, const Vector3D& S, const QuaternionD& frame,
                                                  float turnDegrees) {
    // P and S must share one origin, as only their difference counts. With an identity frame and
    // no turn, P = (0, 0, 10) and S = (0, 0, 0) give L = (0, 0, -1), returned as (0, 0, 1): the
    // Sun is on the viewer's side and the disc is lit in full.
    const Vector3D L = (S - P).normalized();
    const QuaternionD t = ZTurn(turnDegrees);
    // Undoing the turn keeps the lit side towards the Sun while the quad rotates. With an identity
    // frame, a Sun to the right and a turn of 90 degrees give (0, -1, 0), which the quad's
    // rotation brings back to the right.
    const Vector3D v = QuaternionD::Inverse(frame * t) * L;
    // The disc's shader reads x right, y up and z towards the viewer; the frame's z looks away.
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(-v.z), 0};
}

void SunShadedSolarSprite::UpdateLight() {
    auto* m = Material();
    if (!m || !sky_ || !sky_->viewer || !sky_->navigator || !_solarObject || !_sun) return;
    auto& nav = *sky_->navigator;
    const Vector3D P = _solarObject->GetPosition(sky_->jdUtc, nav);
    const Vector3D S = _sun->GetPosition(sky_->jdUtc, nav);
    frame_ = ViewFrame(P.normalized(), sky_->viewer->Forward(), sky_->viewer->Up());
    // The turn is read back from the transform, so any rotation for this frame must be set before
    // this call.
    const float turn = transform()->localEulerAngles().z;
    m->SetVector("_Light", LightVector(P, S, frame_, turn));
}

void SunShadedSolarSprite::UpdateSprite() { UpdateLight(); }

// ---- PlanetSolarSprite ----

void PlanetSolarSprite::Turn() {
    if (!sky_ || !sky_->viewer || !sky_->navigator || !_solarObject) return;
    auto& nav = *sky_->navigator;
    const Vector3D P = _solarObject->GetPosition(sky_->jdUtc, nav);
    frame_ = ViewFrame(P.normalized(), sky_->viewer->Forward(), sky_->viewer->Up());
    const QuaternionD body = _solarObject->LocalRotation(sky_->jdUtc, nav);
    // The view frame expressed in the body's own axes; its roll about the line of sight is what
    // the flat sprite can reproduce by turning.
    const QuaternionD r = QuaternionD::Inverse(body) * frame_;
    SpriteAngle = -static_cast<float>(r.eulerAnglesD().z);
    transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, SpriteAngle));
    // The map turns with the body: the disc's own frame (x right, y up, z away) in the body's.
    if (auto* m = Material()) {
        // The sprite's turn is included because the quad's own axes rotate with it. The three
        // vectors below are the images of x, y and z under this rotation, so they must be sent
        // together and from the same angle.
        const QuaternionD o = QuaternionD::Inverse(body) * frame_ * ZTurn(SpriteAngle);
        m->SetVector("_OrientX", V4(o * Vector3D(1, 0, 0)));
        m->SetVector("_OrientY", V4(o * Vector3D(0, 1, 0)));
        m->SetVector("_OrientZ", V4(o * Vector3D(0, 0, 1)));
    }
}

void PlanetSolarSprite::UpdateSprite() {
    // Turn goes first: UpdateLight reads the new angle from the transform, and in the other order
    // the light would lag one frame behind the rotation.
    Turn();
    UpdateLight();
}

// ---- MoonSolarSprite ----

float MoonSolarSprite::PenumbraRadius(double a, double e) {
    // No usable distance to the Sun, which would otherwise be a division by zero or nearly so.
    if (a <= 1e-5) return 0;
    // Similar triangles along lines that cross between the Sun and the Earth: the width grows with
    // e. With a = 23480 and e = 60 the result is about 1.283 Earth radii, and with e = 0 it is the
    // Earth's own 1.0011.
    return static_cast<float>((a + e) / a * (kSunRadiusKm + kEarthRealRadiusKm) / kEarthRadiusKm -
                              kSunRadiusKm / kEarthRadiusKm);
}

float MoonSolarSprite::UmbraRadius(double a, double e) {
    if (a <= 1e-5) return 0;
    // Here the lines touch the Sun and the Earth on the same side, so the width shrinks with e: a
    // = 23480 and e = 60 give about 0.72. Past the tip of the cone, near e = 217 for that a, the
    // value turns negative.
    return static_cast<float>(kEarthRealRadiusKm / kEarthRadiusKm -
                              (kSunRadiusKm - kEarthRealRadiusKm) / a * e / kEarthRadiusKm);
}

void MoonSolarSprite::UpdateSprite() {
    // The base stage must come first, since the shadow offset uses this frame's frame_ and
    // SpriteAngle.
    PlanetSolarSprite::UpdateSprite();
    LunarEclipse();
}

void MoonSolarSprite::LunarEclipse() {
    auto* m = Material();
    if (!m || !sky_ || !sky_->navigator || !_solarObject) return;
    auto& nav = *sky_->navigator;
    const double jd = sky_->jdUtc;
    // Heliocentric Earth, the geocentric and the heliocentric Moon, all in Earth radii.
    const Vector3D E = nav.Center(jd);
    const double a = E.magnitude();
    const Vector3D M = _solarObject->GetPosition(jd, nav);
    const double e = M.magnitude();
    const Vector3D H = _solarObject->GetPosition(jd, Vector3D(0, 0, 0));
    // The point on the shadow's axis as far behind the Earth as the Moon is from it. At new moon
    // the Moon is on the sunward side, about 2e away from this point, so the test below fails
    // without a separate check of sides.
    const Vector3D shadow = a > 1e-5 ? E * ((a + e) / a) : Vector3D(0, 0, 0);
    rPenumbra = PenumbraRadius(a, e);
    rUmbra = UmbraRadius(a, e);
    // The margin is 2000 / 6371, about 0.314 Earth radii, so with a penumbra of 1.283 the switch
    // happens within about 1.597 of the axis.
    const bool eclipse = a > 1e-5 && (shadow - H).magnitude() <= rPenumbra + kEclipseMarginKm / kEarthRadiusKm;
    // Shader and texture are exchanged only when the state changes; the shadow parameters further
    // down are refreshed on each frame of the eclipse.
    if (eclipse != isEclipseShader) {
        isEclipseShader = eclipse;
        if (eclipse) {
            if (auto shader = Engine::Shader::Find(eclipseShader)) m->SetShader(shader);
            if (!Engine::Resources::Find(ShadowTexturePath).empty())
                shadowTexture_ = Engine::Resources::Load<Engine::Texture2D>(ShadowTexturePath);
            if (shadowTexture_) m->SetTexture("_ShadowTex", shadowTexture_);
        } else {
            Leave();
        }
    }
    if (!eclipse) return;
    // The Moon's radius in Earth radii, with a fallback when the body carries none, because the
    // lines below divide by it.
    const double R = _solarObject->Radius > 0 ? _solarObject->Radius : 0.2727;
    const float penumbraScale = static_cast<float>(rPenumbra / R);
    // The umbra's edge as a fraction of the penumbra's, widened by two per cent; R cancels out.
    // Radii of 0.7245 and 1.283 give about 0.576.
    const float bound = penumbraScale > 0 ? static_cast<float>(rUmbra / R * 1.02 / penumbraScale) : 0;
    m->SetFloat("_UmbraBound", bound);
    // The two factors are slopes that stretch 0..bound onto 0..textureBound and bound..1 onto
    // textureBound..1. With bound 0.576 and textureBound 0.6 they are about 1.04 and 0.94. The
    // conditions avoid dividing by zero when either range is empty.
    m->SetFloat("_UmbraBoundKoef", bound > 0 ? textureBound / bound : 0);
    m->SetFloat("_UmbraBound1Koef", bound < 1 ? (1 - textureBound) / (1 - bound) : 0);
    m->SetFloat("_ShadowScale", penumbraScale);
    // The shadow's centre seen from the Moon's centre, across the line of sight, in the disc's turned frame.
    const Vector3D toShadow = (shadow - H) / R;
    // In units of the Moon's radius, so an x of 1 puts the shadow's centre at the right limb. The
    // turn is undone as in LightVector, and the depth along the line of sight is dropped.
    const QuaternionD t = ZTurn(SpriteAngle);
    const Vector3D v = QuaternionD::Inverse(frame_ * t) * toShadow;
    m->SetVector("_ShadowOffset", Engine::Vector4(static_cast<float>(v.x), static_cast<float>(v.y), 0, 0));
}

void MoonSolarSprite::Leave() {
    auto* m = Material();
    if (m) {
        if (auto shader = Engine::Shader::Find(defaultShader)) m->SetShader(shader);
        // The material lets go of the texture before the sprite's own reference and the asset are
        // released, so the material does not keep pointing at an unloaded asset.
        m->SetTexture("_ShadowTex", nullptr);
    }
    if (shadowTexture_) {
        shadowTexture_.reset();
        Engine::Resources::UnloadAsset(ShadowTexturePath);
    }
}

void MoonSolarSprite::OnDestroy() {
    shadowTexture_.reset();
    DefaultSolarSprite::OnDestroy();
}

// ---- SolarSpriteSceneObject ----

void SolarSpriteSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SolarSpriteSceneObject>("Morvane.Noctilo.PlanetsPanel.SolarSpriteSceneObject");
}

// On each failure _sprite is not set by this call, and with no sprite Update, SetCameras and the
// size and angle getters do nothing or return 0.
bool SolarSpriteSceneObject::Create(const std::shared_ptr<Sky::SolarObject>& solarObject) {
    _solarObject = solarObject;
    if (!solarObject) return false;
    sceneObject()->SetName(solarObject->name);
    const auto path = Paths::SafeJoin(kTemplateFolder, solarObject->name);
    // A name that SafeJoin refuses is treated like a missing template: logged, and reported as
    // false.
    auto original = path ? Engine::Template::Load(*path) : nullptr;
    if (!original) {
        Engine::Debug::LogError("SolarSpriteSceneObject.Create: no sprite template for " + solarObject->name);
        return false;
    }
    Engine::SceneObject* node = Engine::Instantiate(original, transform());
    node->SetName(solarObject->name);
    node->SetLayerRecursively(sceneObject()->layer());
    _sprite = node->GetComponent<DefaultSolarSprite>();
    if (!_sprite) {
        Engine::Debug::LogError("SolarSpriteSceneObject.Create: the template of " + solarObject->name +
                                " holds no sprite");
        return false;
    }
    _sprite->Bind(solarObject);
    return true;
}

void SolarSpriteSceneObject::SetCameras(Engine::Camera* mainCamera, Engine::Camera* hudCamera) {
    // Has an effect only after a successful Create; cameras passed earlier are not remembered.
    if (!_sprite) return;
    _sprite->MainCamera = mainCamera;
    _sprite->HudCamera = hudCamera;
}

float SolarSpriteSceneObject::SpriteSize() const { return _sprite ? _sprite->PixelSize() : 0; }

float SolarSpriteSceneObject::SpriteAngle() const {
    // Only kinds that turn have an angle. The cast gives null both for other kinds and for a
    // missing sprite, so both yield 0.
    auto* planet = dynamic_cast<PlanetSolarSprite*>(_sprite);
    return planet ? planet->SpriteAngle : 0;
}

std::shared_ptr<Sky::SkyObject> SolarSpriteSceneObject::SkyObject() const { return _solarObject; }

void SolarSpriteSceneObject::Update() {
    if (!_sprite || !_solarObject || !skySource_) return;
    // Kept in a member so that the pointer Step hands to the sprite stays valid, and the navigator
    // and Sun stay alive, for the whole update.
    sky_ = skySource_();
    if (!sky_.viewer || !sky_.navigator) return;
    auto& nav = *sky_.navigator;
    const Vector3D direction = _solarObject->GetDirection(sky_.viewer->Position(), sky_.jdUtc, nav);
    const Vector3D screen = sky_.viewer->WorldToScreenCenteredPoint(direction);
    const Vector3D position = _solarObject->GetPosition(sky_.jdUtc, nav);
    const double distance = (position - sky_.viewer->Position()).magnitude();
    // Behind the viewer the projection still gives a point, and one beyond the edges is not seen either.
    const bool front = MathLib::Vector3D::Dot(direction.normalized(), sky_.viewer->Forward()) > 0;
    // The quad is PixelSize across: hidden once no part of its disc is on the screen.
    const double margin = _sprite->PixelSize() / 2;
    // On a screen 1920 wide, a sprite of 40 pixels has a margin of 20 and is hidden once its
    // centre is 980 or more from the middle.
    const bool inside = std::abs(screen.x) < Engine::Screen::width() / 2.0 + margin &&
                        std::abs(screen.y) < Engine::Screen::height() / 2.0 + margin;
    // Like the bodies it stands for, a sprite below the horizon is hidden by the ground.
    const bool covered = Sky::DezOdirBase::HiddenByGround(direction);
    // Step also runs for a hidden sprite, so its light, angle and eclipse state are current when
    // it reappears.
    _sprite->UpdatePosition(front && inside && !covered ? screen : Vector3D(0, 0, -1), distance);
    _sprite->Step(sky_);
}

} // namespace Morvane::Noctilo::PlanetsPanel
