/*
 * Poses and shades 3D bodies of the sky for still captures. LoadResources looks the body up
 * through VuvOvedPhotoSky, derives its tag, lets the subclass fill in the loader's paths and
 * starts the loader; once that reports back ready, ResourcesLoaded fires. SetParams belongs after
 * that: the loader-backed surfaces return at once until IsReady, then set transform and material
 * for the given date. The multi surface hands the same calls to its parts, while the Milky Way has
 * no loader and counts as ready from the start.
 */
#include "app/Interface/Vuvoved/ObjectPhoto/VuvOvedObjectSurface.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/Surface/GlobeCap.h"
#include "sky/Objects/Solar/Surface/SolidRingSurface.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"
#include "sky/Objects/Stars/StarsScript.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace Morvane::Noctilo::VuvOved {

namespace {

using MathLib::Vector3D;

Engine::Vector3 ToFloat(const Vector3D& v) { return static_cast<Engine::Vector3>(v); }

// A viewer of the capture: the scene keeps the astronomical axes about the
// observer, and bodies are drawn at their true radius.
class PhotoViewer : public Sky::IViewer {
public:
    Vector3D Position() const override { return {}; }
    MathLib::QuaternionD Rotation() const override { return MathLib::QuaternionD::identity(); }
    double Tan() const override { return 1; }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 1e9; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    // A body with no positive radius counts as 1.0, so callers that divide by the result, as
    // SunInPlanetFrame does, stay finite.
    double SurfaceRadius(Sky::SolarObject& object, double) const override {
        return object.Radius > 0 ? object.Radius : 1.0;
    }
};

// Multiplies channel by channel, alpha included, so white is neutral: a missing tag or style
// leaves the other colour as it was.
Engine::Color Times(Engine::Color a, Engine::Color b) {
    return Engine::Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

Engine::Color TagColor(const std::optional<std::string>& tag) {
    return tag ? VuvOvedPhotoSky::Color(*tag) : Engine::Color(1, 1, 1, 1);
}

// A body whose own model was not built is still round.
constexpr const char* kSphere = "Planets/Default";

// Only the maps the build made: a map that is not there would fail the whole material.
void KeepBuiltMaps(LodResourceLoaderObject& l, std::int32_t& lod) {
    // A mesh stored at fewer levels caps the level asked for.
    if (const auto mesh = Sky::SolidSurface::BuiltTopLevel(l.meshPath); mesh && *mesh >= 0) lod = std::min(lod, *mesh);
    // Without a texture path or a helper there is no list to filter, so materialTextureNames keeps
    // what it had.
    if (l.texturesPath.empty() || !l.loader || !l.loader->Helper) return;
    std::vector<std::string> names;
    for (const std::string& name : l.loader->Helper->MaterialTextureNames) {
        const auto top =
            Sky::SolidSurface::BuiltTopLevel(LodResourceLoaderHelper::CombineMaterialTextureName(l.texturesPath, name));
        if (!top) continue;
        names.push_back(name);
        // Main is the one map that caps the level; other maps with fewer levels stay in the list
        // without lowering it.
        if (name == "Main" && *top >= 0) lod = std::min(lod, *top);
    }
    l.materialTextureNames = std::move(names);
}

// Appends the level as two digits after clamping it to 0..top: base "PlanetRings/Shadow", lod 2,
// top 4 gives "PlanetRings/Shadow02"; lod 7 gives "04" and a negative lod "00".
std::string Level(const char* base, std::int32_t lod, std::int32_t top) {
    char level[8];
    std::snprintf(level, sizeof level, "%02d", std::clamp(lod, 0, top));
    return std::string(base) + level;
}

} // namespace

// One instance for the whole process, built on first use. A hook set here affects all later
// lookups until it is cleared, so code that sets one temporarily must also reset it.
VuvOvedPhotoSky& VuvOvedPhotoSky::Hooks() {
    static VuvOvedPhotoSky hooks;
    return hooks;
}

// A set hook has the last word: if it returns null, that null goes to the caller and the service
// is not asked. Navigator and Viewer follow the same rule, so callers test the result.
Sky::IObjects* VuvOvedPhotoSky::Objects() {
    return Hooks().objects ? Hooks().objects() : ServiceInitializer::Instance<Sky::IObjects>();
}

std::shared_ptr<Sky::INavigator> VuvOvedPhotoSky::Navigator() {
    return Hooks().navigator ? Hooks().navigator() : Sky::DezOdirBase::Navigator();
}

std::shared_ptr<Sky::IViewer> VuvOvedPhotoSky::Viewer() {
    if (Hooks().viewer) return Hooks().viewer();
    // Built once and shared by all captures; it holds no state of its own, so sharing it carries
    // nothing from one picture to the next.
    static const auto viewer = std::make_shared<PhotoViewer>();
    return viewer;
}

// Falls back to the object's name when the provider has no main tag. The result becomes part of
// resource paths and of the "objectColor" style key, so changing it changes which assets and
// colours are picked.
std::string VuvOvedPhotoSky::MainTag(const Sky::SolarObject& object) {
    if (Hooks().mainTag) return Hooks().mainTag(object);
    return Sky::ISkyObjectsInfoProviderExtensions::GetMainTag(
               ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>(), &object)
        .value_or(object.name);
}

Engine::Color VuvOvedPhotoSky::Color(const std::string& key) {
    if (Hooks().color) return Hooks().color(key);
    return Sky::VisualState::GetColorByKey ? Sky::VisualState::GetColorByKey(key, std::nullopt)
                                           : Engine::Color(1, 1, 1, 1);
}

// ---- the base and the loading surfaces ----

void BaseVuvOvedObjectSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<BaseVuvOvedObjectSurface>("Morvane.Noctilo.VuvOved.BaseVuvOvedObjectSurface")
        .Field("ObjectId", &BaseVuvOvedObjectSurface::objectId_);
}

void VuvOvedLoadingSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedLoadingSurface>("Morvane.Noctilo.VuvOved.VuvOvedLoadingSurface")
        .Inherit<BaseVuvOvedObjectSurface>()
        .Field("loader", &VuvOvedLoadingSurface::loader)
        .Field("meshRenderer", &VuvOvedLoadingSurface::meshRenderer)
        .Field("_lod", &VuvOvedLoadingSurface::_lod);
}

bool VuvOvedLoadingSurface::IsReady() const { return loader && loader->IsReady(); }

std::shared_ptr<Engine::Material> VuvOvedLoadingSurface::Material() const {
    return meshRenderer && meshRenderer->sharedMaterial() ? meshRenderer->material() : nullptr;
}

// The cast gives null both for an unknown id and for a sky object that is not a SolarObject;
// LoadResources then stops before it touches the loader.
std::shared_ptr<Sky::SolarObject> VuvOvedLoadingSurface::FindObject(Sky::IObjects& objects) {
    return std::dynamic_pointer_cast<Sky::SolarObject>(objects.SkyObject(Sky::SkyObjectType::Planet, ObjectId()));
}

// The callbacks are stored in the loader and may run after this component is gone, so they hold a
// Ref and test it first; NeededLOD then answers -1. The level is read from _lod at call time, so a
// cap applied by ConfigureLoader is seen.
void VuvOvedLoadingSurface::BindLoader() {
    Engine::Ref<VuvOvedLoadingSurface> self(this);
    loader->NeededLOD = [self]() -> std::int32_t { return self ? self->_lod : -1; };
    auto done = [self](std::int32_t lod) {
        if (self) self->LoadingCompleted(lod);
    };
    // This loader reports mesh and material separately, so LoadingCompleted can run twice for one
    // load.
    if (auto* lod = dynamic_cast<LodResourceLoaderObject*>(loader.get())) {
        lod->MeshLoaded = done;
        lod->MaterialLoaded = done;
    } else {
        loader->LoadingComplete = done;
    }
}

// The order matters: ConfigureLoader needs solarObject and MainTag, the cap is attached to the
// configured loader, and the callbacks are in place before loading starts so that a load that ends
// at once is still reported. An early return starts nothing and raises no ResourcesLoaded.
void VuvOvedLoadingSurface::LoadResources() {
    auto* objects = VuvOvedPhotoSky::Objects();
    if (!objects || !loader) return;
    solarObject = FindObject(*objects);
    if (!solarObject) return;
    MainTag = VuvOvedPhotoSky::MainTag(*solarObject);
    ConfigureLoader();
    if (auto* lod = dynamic_cast<LodResourceLoaderObject*>(loader.get())) Sky::GlobeCap::Attach(*lod);
    BindLoader();
    loader->LoadResources();
}

// Textures held by the surface itself are dropped through ForgetTextures, as the loader knows only
// about its own resources.
void VuvOvedLoadingSurface::UnloadResources() {
    ForgetTextures();
    if (loader) loader->UnloadResources();
}

void VuvOvedLoadingSurface::LoadingCompleted(std::int32_t) {
    if (!sceneObject()->activeSelf()) {
        UnloadResources();
        return;
    }
    // With two notifications per load, one that comes before both parts are in finds IsReady false
    // and raises nothing; the later one raises the event.
    if (IsReady()) OnResourcesLoaded();
}

Engine::Quaternion VuvOvedLoadingSurface::ViewRotation(Sky::SolarObject& body, Sky::INavigator& navigator,
                                                       double jdUtc) {
    // The subtraction is done in double and only the difference is narrowed to float, so a short
    // distance between two large coordinates keeps its precision.
    const Engine::Vector3 p = ToFloat(body.GetPosition(jdUtc, navigator) - navigator.Position(jdUtc));
    const Engine::Vector3 up = ToFloat(navigator.Up(jdUtc));
    // LookRotation turns +z onto p, so its inverse turns p onto +z: a body at (5, 0, 0) from the
    // observer ends up along (0, 0, 1).
    return Engine::Quaternion::Inverse(Engine::Quaternion::LookRotation(p, up));
}

// Sets the rotation first and derives the light from it afterwards. The body is still turned when
// there is no material, but nothing happens without a navigator, a viewer or a solarObject.
void VuvOvedLoadingSurface::OrientAndLight(double jdUtc, Engine::Material* material) {
    auto navigator = VuvOvedPhotoSky::Navigator();
    auto viewer = VuvOvedPhotoSky::Viewer();
    if (!navigator || !viewer || !solarObject) return;
    const Engine::Quaternion v = ViewRotation(*solarObject, *navigator, jdUtc);
    // Read right to left: the body's own orientation is applied first, then the turn that brings
    // the line of sight to +z.
    transform()->SetLocalRotation(v *
                                  viewer->AstroToScene(solarObject->LocalRotation(jdUtc, *navigator), jdUtc, false));
    // Flattens along local y, the polar axis: id 6 gets the scale (1, 0.902, 1). The cast keeps
    // other surface types with such an id from being squashed, and bodies without a ratio keep the
    // scale they have.
    if (auto ratio = VuvOvedPlanetSurface::PolarToEquatorialRadiusRation(ObjectId());
        ratio && dynamic_cast<VuvOvedPlanetSurface*>(this))
        transform()->SetLocalScale(Engine::Vector3(1, *ratio, 1));
    if (!material) return;
    // The position is taken from the origin, which stands for the Sun here, so its negative points
    // to the Sun: (3, 0, 4) gives (-3, 0, -4), normalised to (-0.6, 0, -0.8). A body at the origin
    // has no such direction, hence the zero test before normalising.
    Vector3D toSun = -solarObject->GetPosition(jdUtc, Vector3D(0, 0, 0));
    if (toSun.magnitude() == 0) return;
    const Engine::Vector3 turned = v * ToFloat(toSun.normalized());
    const Engine::Vector3 scene = viewer->AstroToScene(Vector3D(turned.x, turned.y, turned.z), false, true);
    // Uses the rotation set above, so this must stay after SetLocalRotation; otherwise the light
    // would belong to the previous picture's pose.
    const Engine::Vector3 local = transform()->InverseTransformDirection(scene);
    material->SetVector("_LightDir", Engine::Vector4(local.x, local.y, local.z, 0));
}

// ---- the Moon ----

void VuvOvedMoonSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedMoonSurface>("Morvane.Noctilo.VuvOved.VuvOvedMoonSurface")
        .Inherit<VuvOvedLoadingSurface>();
}

// The Moon has its own accessor, so ObjectId plays no part in finding it.
std::shared_ptr<Sky::SolarObject> VuvOvedMoonSurface::FindObject(Sky::IObjects& objects) { return objects.Moon(); }

// Each texture is looked up before it is loaded, so a build without it leaves the pointer null. A
// texture already held is kept; after UnloadResources both pointers are empty and the next call
// fetches them again.
void VuvOvedMoonSurface::LoadResources() {
    if (!earthShadowTexture && !Engine::Resources::Find("Textures/Planets/Sprites/Earth-shadow").empty())
        earthShadowTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Planets/Sprites/Earth-shadow");
    if (!gradientTexture && !Engine::Resources::Find("Textures/Gradient").empty())
        gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
    VuvOvedLoadingSurface::LoadResources();
}

void VuvOvedMoonSurface::ForgetTextures() {
    earthShadowTexture.reset();
    gradientTexture.reset();
}

void VuvOvedMoonSurface::ConfigureLoader() {
    auto* l = dynamic_cast<LodResourceLoaderObject*>(loader.get());
    if (!l || !solarObject) return;
    const bool custom = solarObject->ObjectModelType == Sky::SolarObject::ModelType::Custom;
    l->texturesPath = Paths::SafeJoin("Moons", MainTag).value_or("");
    l->meshPath = custom ? Paths::SafeJoin("Moons", MainTag).value_or("") : kSphere;
    // A Custom body whose own mesh was not built falls back to the sphere here. KeepBuiltMaps
    // comes last because it reads both final paths.
    if (!Sky::SolidSurface::BuiltTopLevel(l->meshPath)) l->meshPath = kSphere;
    KeepBuiltMaps(*l, _lod);
}

// Leaves the capture radius alone. The Earth-shadow point and the umbra and penumbra values are
// all written as zero, so nothing from an earlier use of the material remains in them.
void VuvOvedMoonSurface::SetParams(double jdUtc, Engine::Vector2, const BaseVuvOvedObjectSurfaceParams& params,
                                   float&) {
    if (!IsReady()) return;
    auto material = Material();
    OrientAndLight(jdUtc, material.get());
    if (!material || !IsReady()) return;
    // Null when the caller passed another params type; every option then takes its default, as it
    // also does when left unset.
    const auto* own = dynamic_cast<const VuvOvedMoonSurfaceParams*>(&params);
    const float shadow =
        own && own->ShadowIntensity ? *own->ShadowIntensity : VuvOvedMoonSurfaceParams::DefaultShadowIntensity;
    material->SetColor("_Color", TagColor(own ? own->ColorTag : std::nullopt));
    material->SetTexture("_ShadowTex", earthShadowTexture);
    material->SetTexture("_LightTex", gradientTexture);
    material->SetFloat("_SoftShadow",
                       own && own->SoftShadow ? *own->SoftShadow : VuvOvedMoonSurfaceParams::DefaultSoftShadow);
    material->SetFloat("_Brightness",
                       own && own->Brightness ? *own->Brightness : VuvOvedMoonSurfaceParams::DefaultBrightness);
    material->SetFloat("_FakeSize", 1);
    material->SetVector("_EarthShadowPoint", Engine::Vector4(0, 0, 0, 0));
    for (const char* name : {"_Umbra", "_Penumbra", "_UmbraK", "_PenumbraK"}) material->SetFloat(name, 0);
    material->SetFloat("_BumpIntensity", 0.5f);
    material->SetFloat("_AAFactor", 6);
    // The two weights add up to 1: the default 0.2 gives (0.2, 0.8, 0, 0).
    material->SetVector("_ShadowIntensity", Engine::Vector4(shadow, 1 - shadow, 0, 0));
    material->SetFloat("_Landing", 1);
}

// ---- planets ----

void VuvOvedPlanetSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedPlanetSurface>("Morvane.Noctilo.VuvOved.VuvOvedPlanetSurface")
        .Inherit<VuvOvedLoadingSurface>()
        .Field("maxRingRadius", &VuvOvedPlanetSurface::maxRingRadius)
        .Field("minRingRadius", &VuvOvedPlanetSurface::minRingRadius);
}

// No value means the body is drawn round: OrientAndLight leaves the scale alone and the rings take
// 1.0 as flattening.
std::optional<float> VuvOvedPlanetSurface::PolarToEquatorialRadiusRation(std::int32_t id) {
    if (id == 5) return 0.935f;
    if (id == 6) return 0.902f;
    return std::nullopt;
}

// Has to agree with SetParams: id 2 gets the clouds shader and there "_CloudsColor", and ids 6 and
// 7 get the ring-shadow shader and there the shadow matrix, values and texture. A new ringed or
// cloudy id needs both places changed.
std::string VuvOvedPlanetSurface::ShaderFor(std::int32_t id) {
    switch (id) {
    case 1:
    case 4: return "Proj/Surface/SolidBump";
    case 2: return "Proj/Surface/SolidBumpClouds";
    case 6:
    case 7: return "Proj/Surface/SolidRingShadow";
    default: return "Proj/Surface/Solid";
    }
}

// Picks the paths as the Moon does but under "Planets", and also replaces the loader's shader list
// with the one for this id.
void VuvOvedPlanetSurface::ConfigureLoader() {
    auto* l = dynamic_cast<LodResourceLoaderObject*>(loader.get());
    if (!l || !solarObject) return;
    const bool custom = solarObject->ObjectModelType == Sky::SolarObject::ModelType::Custom;
    l->texturesPath = Paths::SafeJoin("Planets", MainTag).value_or("");
    l->meshPath = custom ? Paths::SafeJoin("Planets", MainTag).value_or("") : kSphere;
    if (!Sky::SolidSurface::BuiltTopLevel(l->meshPath)) l->meshPath = kSphere;
    l->shaders = {ShaderFor(ObjectId())};
    KeepBuiltMaps(*l, _lod);
}

void VuvOvedPlanetSurface::SetParams(double jdUtc, Engine::Vector2, const BaseVuvOvedObjectSurfaceParams& params,
                                     float&) {
    if (!IsReady()) return;
    auto material = Material();
    OrientAndLight(jdUtc, material.get());
    if (!material || !IsReady()) return;
    const auto* own = dynamic_cast<const VuvOvedPlanetSurfaceParams*>(&params);
    const Engine::Color tint = TagColor(own ? own->ColorTag : std::nullopt);
    // The style colour is looked up by tag and multiplied with the picture's tint, so either one
    // being white leaves the other in charge.
    const Engine::Color style = VuvOvedPhotoSky::Color("objectColor" + MainTag);
    const float shadow =
        own && own->ShadowIntensity ? *own->ShadowIntensity : VuvOvedPlanetSurfaceParams::DefaultShadowIntensity;
    material->SetColor("_Color", Times(tint, style));
    material->SetVector("_ShadowIntensity", Engine::Vector4(shadow, 1 - shadow, 0, 0));
    material->SetFloat("_ColorWriteMask", 15);
    // The cloud colour is a darkened style colour: white style and no tag give (0.196, 0.156,
    // 0.117, 1).
    if (ObjectId() == 2)
        material->SetColor("_CloudsColor",
                           Times(Engine::Color(style.r * 0.196f, style.g * 0.156f, style.b * 0.117f, style.a), tint));
    // From here on it is the ring's shadow on the globe. When the Sun's direction cannot be worked
    // out, the shadow inputs are left as they were.
    if (ObjectId() != 6 && ObjectId() != 7) return;
    auto sun = VuvOvedRingSurface::SunInPlanetFrame(*solarObject, jdUtc);
    if (!sun) return;
    // The globe mesh is the unit sphere, so its space is already in planet radii, as are the ring radii.
    material->SetMatrix("shadowMatrix", Sky::SolidRingSurface::CalculateCircleShadowMatrix(
                                            maxRingRadius, Engine::Vector3(0, 0, 0), Engine::Vector3(0, 1, 0), *sun,
                                            Engine::Vector3(0, 0, 0), 1.0f));
    // With the default radii 20 and 40, k is 0.5 and the vector holds 0.5, Reciprocal(0.5), 41 and
    // 0. maxRingRadius must not be zero, and both radii are registered fields that can differ per
    // surface.
    const float k = minRingRadius / maxRingRadius;
    material->SetVector("shadowValues",
                        Engine::Vector4(k, Sky::SolidRingSurface::Reciprocal(1 - k), maxRingRadius + 1, 0));
    if (!ringShadowTexture) {
        const std::string profile = Paths::SafeJoin("PlanetRings/Main", MainTag).value_or("");
        // Tries the finest level first and stops at the first one that exists. The texture is kept
        // for later pictures; if none is found, the search runs again on the next call.
        for (std::int32_t lod = LodResourceLoaderHelper::kMaxLod; lod >= 0 && !ringShadowTexture && !profile.empty();
             --lod) {
            const std::string name = LodResourceLoaderHelper::CombineNameWithLOD(profile, lod);
            if (!Engine::Resources::Find(name).empty())
                ringShadowTexture = Engine::Resources::Load<Engine::Texture2D>(name);
        }
    }
    material->SetTexture("shadowTexture", ringShadowTexture);
    // The shader variant that samples the ring profile is switched on only once there is a profile
    // to sample.
    if (ringShadowTexture) material->EnableKeyword(Sky::SolidRingSurface::kRingShadowKeyword);
}

// ---- rings ----

void VuvOvedRingSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedRingSurface>("Morvane.Noctilo.VuvOved.VuvOvedRingSurface")
        .Inherit<VuvOvedLoadingSurface>();
}

// Takes the planet-to-Sun offset in scene axes, undoes the planet's rotation and divides by its
// radius. With no rotation, an offset of 1.2e9 along x and a radius of 60000 give (20000, 0, 0).
// Both VuvOvedPlanetSurface and the rings use it, so globe and ring shadows share one Sun
// direction.
std::optional<Engine::Vector3> VuvOvedRingSurface::SunInPlanetFrame(Sky::SolarObject& planet, double jdUtc) {
    auto navigator = VuvOvedPhotoSky::Navigator();
    auto viewer = VuvOvedPhotoSky::Viewer();
    auto* objects = VuvOvedPhotoSky::Objects();
    auto sun = objects ? objects->Sun() : nullptr;
    if (!navigator || !viewer || !sun) return std::nullopt;
    const double r = viewer->SurfaceRadius(planet, jdUtc);
    // Written as a negated comparison so that a NaN radius is turned away too, along with zero and
    // negative ones.
    if (!(r > 0)) return std::nullopt;
    // In double: the Sun and Saturn are far apart and the ring plane's tilt is a small difference.
    const Engine::Vector3 s = viewer->AstroToScene(sun->GetPosition(jdUtc, *navigator), jdUtc, true, false);
    const Engine::Vector3 p = viewer->AstroToScene(planet.GetPosition(jdUtc, *navigator), true, false);
    const Engine::Quaternion rot = viewer->AstroToScene(planet.LocalRotation(jdUtc, *navigator), jdUtc, true);
    const Engine::Vector3 d = Engine::Quaternion::Inverse(rot) * (s - p);
    return Engine::Vector3(d.x / static_cast<float>(r), d.y / static_cast<float>(r), d.z / static_cast<float>(r));
}

// The stretch is the Sun's height over its distance from the polar axis, times 1.5, held between
// 0.1 and 100. s = (3, 2, 4) has across 5 and gives 2 / 5 * 1.5 = 0.6; a Sun in the ring plane
// gives the floor 0.1, and one right over a pole, where across is 0, gives 100.
Engine::Vector2 VuvOvedRingSurface::ShadowScale(Engine::Vector3 s) {
    const float across = std::sqrt(s.x * s.x + s.z * s.z);
    // Over a pole the stretch has no bound: it is capped, as the sky's rings cap theirs.
    constexpr float kMaxStretch = 100.0f;
    const float stretch = across > 0 ? std::min(std::fabs(s.y) / across * 1.5f, kMaxStretch) : kMaxStretch;
    return Engine::Vector2(1, std::max(0.1f, stretch));
}

void VuvOvedRingSurface::ConfigureLoader() {
    auto* l = dynamic_cast<LodResourceLoaderObject*>(loader.get());
    if (!l || configured_) return;
    // The loader's paths are extended in place below, so a second run would append the tag again.
    // The flag stays set through UnloadResources, and a reload uses the paths made the first time.
    configured_ = true;
    l->texturesPath = Paths::SafeJoin(l->texturesPath, MainTag).value_or("");
    const std::string mesh = Paths::SafeJoin(l->meshPath, MainTag).value_or("");
    // An empty join stays empty instead of turning into a bare "Rings" path.
    l->meshPath = mesh.empty() ? mesh : mesh + "Rings";
    // The ring shader casts the globe's shadow itself; a shipped shadow map, where there is one, comes on top.
    const std::string shadow = LodResourceLoader::MainLoader().Helper->GetAssetBundleStreamingAssetsPath(
        Level("PlanetRings/Shadow", _lod, 4), LodAssetType::Texture);
    // The shadow map may be a known resource or a plain file on disk. When it is neither, the
    // material's map list is cut down to what was built and no extra texture is asked for.
    if (Engine::Resources::Find(shadow).empty() && !std::filesystem::exists(shadow)) {
        KeepBuiltMaps(*l, _lod);
        return;
    }
    // Asked per level, so the shadow follows the level being loaded: 3 gives
    // "PlanetRings/Shadow03", and no level counts as 0. It captures nothing, so it does not depend
    // on this component staying alive.
    l->materialTextureNameParams = [](std::optional<std::int32_t> lod) {
        auto p = std::make_shared<LodMaterialTextureLoadParams>();
        p->CustomFullName = LodResourceLoader::MainLoader().Helper->GetAssetBundleStreamingAssetsPath(
            Level("PlanetRings/Shadow", lod.value_or(0), 4), LodAssetType::Texture);
        return LodResourceLoaderObject::TextureParams{{"Shadow", p}};
    };
}

// Turns the rings only about their own y axis and works in the planet's frame, so it does not go
// through OrientAndLight. When the Sun is unavailable, the pose and light stay as they were and
// only the colour is updated.
void VuvOvedRingSurface::SetParams(double jdUtc, Engine::Vector2, const BaseVuvOvedObjectSurfaceParams& params,
                                   float&) {
    if (!IsReady() || !solarObject) return;
    auto material = Material();
    if (auto s = SunInPlanetFrame(*solarObject, jdUtc)) {
        // The 180 degrees make local -z face the Sun. For a Sun along +x, atan2 gives 90 and the
        // angle is 270, which turns +z to -x, away from the Sun.
        transform()->SetLocalRotation(
            Engine::Quaternion::AngleAxis(std::atan2(s->x, s->z) * 57.29578f + 180.0f, Engine::Vector3(0, 1, 0)));
        if (material && material->HasProperty("_ShadowTex")) material->SetTextureScale("_ShadowTex", ShadowScale(*s));
        if (material) {
            // The ring shader lights and shades itself from the Sun in the ring's own space.
            const Engine::Vector3 l = Engine::Quaternion::Inverse(transform()->localRotation()) * s->normalized();
            material->SetVector("_LightDir", Engine::Vector4(l.x, l.y, l.z, 0));
            material->SetVector("_RingNormal", Engine::Vector4(0, 1, 0, 0));
            material->SetFloat("_Flattening",
                               VuvOvedPlanetSurface::PolarToEquatorialRadiusRation(ObjectId()).value_or(1.0f));
        }
    }
    if (!material || !IsReady()) return;
    // Reads the planet's params type on purpose: a multi surface passes one params object to both
    // globe and rings.
    const auto* own = dynamic_cast<const VuvOvedPlanetSurfaceParams*>(&params);
    Engine::Color color = TagColor(own ? own->ColorTag : std::nullopt);
    // Scales the tag's alpha and does not replace it: a tag alpha of 0.8 with RingsAlpha 0.5 gives
    // 0.4.
    color.a *= own && own->RingsAlpha ? *own->RingsAlpha : 1.0f;
    material->SetColor("_Color", color);
}

// ---- the Sun ----

void VuvOvedSunSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedSunSurface>("Morvane.Noctilo.VuvOved.VuvOvedSunSurface")
        .Inherit<VuvOvedLoadingSurface>();
}

void VuvOvedSunSurface::LoadResources() {
    if (!gradientTexture && !Engine::Resources::Find("Textures/Gradient").empty())
        gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
    VuvOvedLoadingSurface::LoadResources();
}

void VuvOvedSunSurface::ForgetTextures() { gradientTexture.reset(); }

// Leaves the paths already set on the loader alone; only the map list and the level are adjusted
// to what was built.
void VuvOvedSunSurface::ConfigureLoader() {
    if (auto* l = dynamic_cast<LodResourceLoaderObject*>(loader.get())) KeepBuiltMaps(*l, _lod);
}

// The date is unused: the Sun is neither turned nor given a light direction, just coloured and
// given its textures.
void VuvOvedSunSurface::SetParams(double, Engine::Vector2, const BaseVuvOvedObjectSurfaceParams& params, float&) {
    if (!IsReady()) return;
    auto material = Material();
    if (!material) return;
    const auto* own = dynamic_cast<const VuvOvedSunSurfaceParams*>(&params);
    material->SetTexture("_LightTex", gradientTexture);
    material->SetColor("_Color",
                       Times(TagColor(own ? own->ColorTag : std::nullopt), VuvOvedPhotoSky::Color("objectColorSun")));
    material->SetFloat("TOD_AtmosphereAlphaInv", 1);
    // The surface's granulation, where the build made it.
    for (const char side : {'L', 'R'}) {
        // At _lod 2 the left side loads "Stars/Detail/StarDetailL02" into "_DetailLTex"; higher
        // levels also use 02. A side that was not built keeps whatever the material has.
        const std::string name = Level((std::string("Stars/Detail/StarDetail") + side).c_str(), _lod, 2);
        if (!Engine::Resources::Find(name).empty())
            material->SetTexture(std::string("_Detail") + side + "Tex",
                                 Engine::Resources::Load<Engine::Texture2D>(name));
    }
}

// ---- the Milky Way ----

void VuvOvedMilkyWaySurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedMilkyWaySurface>("Morvane.Noctilo.VuvOved.VuvOvedMilkyWaySurface")
        .Inherit<BaseVuvOvedObjectSurface>()
        .Field("meshRenderer", &VuvOvedMilkyWaySurface::meshRenderer);
}

// There is nothing to wait for, so the renderers below this node are switched off and
// ResourcesLoaded is raised within this same call. On an inactive node neither happens.
void VuvOvedMilkyWaySurface::LoadResources() {
    if (!sceneObject()->activeSelf()) return;
    for (auto* r : sceneObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) r->SetEnabled(false);
    OnResourcesLoaded();
}

void VuvOvedMilkyWaySurface::SetParams(double, Engine::Vector2 size, const BaseVuvOvedObjectSurfaceParams& params,
                                       float& radius) {
    const float m = std::min(size.x, size.y);
    // Guards the division by m below and, since both sides are then positive, the size.y / size.x
    // ratio too. The radius is left unchanged in that case.
    if (!(m > 0)) return;
    transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(-90.0f, Engine::Vector3(1, 0, 0)));
    const float scale = 420.0f / m;
    transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
    // The radius coming in is multiplied, not replaced, so the caller must pass a fresh one for
    // each capture. At 840 pixels scale is 0.5, and a radius of 10 becomes 0.5 * 0.21 * 10 = 1.05.
    // It is changed even when there is no material.
    radius = scale * 0.21f * radius;
    auto material = meshRenderer && meshRenderer->sharedMaterial() ? meshRenderer->material() : nullptr;
    if (!material) return;
    const auto* own = dynamic_cast<const VuvOvedMilkyWaySurfaceParams*>(&params);
    Engine::Color color = TagColor(own ? own->ColorTag : std::nullopt);
    const Engine::Vector3 f(0, 0, 1);
    // The dot product is the cosine of the tilt that ExtraRotation gives the z axis. Face on,
    // alpha is multiplied by 0.5; at 90 degrees the floor of 0.2 leaves 0.1, so the picture does
    // not vanish edge on.
    color.a *= 0.5f * std::max(std::fabs(Engine::Vector3::Dot(f, params.ExtraRotation * f)), 0.2f);
    const float pixelScale = Utils::PixelScale(1);
    material->SetColor("_Color", color);
    material->SetFloat("_MinScale", Sky::StarsScript::MinRadius());
    material->SetFloat("_Scale", m * 0.45f * pixelScale);
    material->SetVector("_DeviceScreenParams", Engine::Vector4(size.x, size.y, size.y / size.x, pixelScale));
    material->SetFloat("_AlphaSrcBlend", 1);
    material->SetFloat("_AlphaDstBlend", 1);
}

// ---- several as one ----

void VuvOvedObjectMultiSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<VuvOvedObjectMultiSurface>("Morvane.Noctilo.VuvOved.VuvOvedObjectMultiSurface")
        .Inherit<BaseVuvOvedObjectSurface>()
        .Field("_surfaces", &VuvOvedObjectMultiSurface::_surfaces);
}

// Passes the parts' events on as one. Parts still loading make IsReady false, so the event goes
// out when the last one is in, and again if a part reports later. Parts added to _surfaces after
// this call are not listened to.
void VuvOvedObjectMultiSurface::Awake() {
    Engine::Ref<VuvOvedObjectMultiSurface> self(this);
    for (auto& s : _surfaces)
        if (s && s.get() != this)
            s->ResourcesLoaded.Add([self] {
                if (self && self->IsReady()) self->OnResourcesLoaded();
            });
}

// One empty slot keeps the whole group unready, and so does an empty list, which has nothing to
// show.
bool VuvOvedObjectMultiSurface::IsReady() const {
    for (const auto& s : _surfaces)
        if (!s || !s->IsReady()) return false;
    return !_surfaces.empty();
}

// The first part's id wins over the stored one, which serves only when the list is empty or its
// first slot is. The setter writes to both so that they agree.
std::int32_t VuvOvedObjectMultiSurface::ObjectId() const {
    return !_surfaces.empty() && _surfaces.front() ? _surfaces.front()->ObjectId() : objectId_;
}

void VuvOvedObjectMultiSurface::ObjectId(std::int32_t id) {
    objectId_ = id;
    for (auto& s : _surfaces)
        if (s) s->ObjectId(id);
}

// The radius goes by reference from part to part in list order, so a part that changes it affects
// those after it. Parts that are not ready skip their own update, so a half-loaded group is partly
// updated.
void VuvOvedObjectMultiSurface::SetParams(double jdUtc, Engine::Vector2 size,
                                          const BaseVuvOvedObjectSurfaceParams& params, float& radius) {
    for (auto& s : _surfaces)
        if (s) s->SetParams(jdUtc, size, params, radius);
}

// Starts the parts independently; completion reaches listeners through the subscriptions made in
// Awake, so that has to run first.
void VuvOvedObjectMultiSurface::LoadResources() {
    for (auto& s : _surfaces)
        if (s) s->LoadResources();
}

void VuvOvedObjectMultiSurface::UnloadResources() {
    for (auto& s : _surfaces)
        if (s) s->UnloadResources();
}

} // namespace Morvane::Noctilo::VuvOved
