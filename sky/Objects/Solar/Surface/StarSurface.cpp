/*
 * Runs a star's close-up from loading to release. LoadResources chooses a level from the globe's
 * pixels and queues it; LoadingComplete installs the mesh and material, adds the glow and sets the
 * ready flag. From then on LateUpdate renews scale, colours and texture scroll, while
 * OnWillRenderObject turns the glow to the camera that is drawing. targetLOD is the level asked
 * for and currentLOD the one installed; both are -1 at the start and after an unload.
 * UnloadResources only acts once the node has been deactivated.
 */
#include "sky/Objects/Solar/Surface/StarSurface.h"

#include "common/EngineLib/Helper.h"
#include "common/LOD/LodMeshAndMaterial.h"
#include "common/LOD/LodResource.h"
#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodResourceLoaderHelper.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Solar/Surface/SolidSurface.h"
#include "sky/Objects/Solar/Surface/SunSurface.h"
#include "sky/Scene/IViewer.h"
#include "sky/Utils/VisualState.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

void StarSurface::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarSurface>("Morvane.Sky.StarSurface")
        .Field("color", &StarSurface::color)
        .Field("Size", &StarSurface::Size)
        .Field("meshRenderer", &StarSurface::meshRenderer)
        .Field("meshFilter", &StarSurface::meshFilter)
        .Field("shaders", &StarSurface::shaders)
        .Field("meshPrefix", &StarSurface::meshPrefix)
        .Field("textureName", &StarSurface::textureName)
        .Field("Speed", &StarSurface::Speed);
}

std::int32_t StarSurface::LODForPixels(double pixels) {
    // The negated test also sends NaN to level 0.
    if (!(pixels >= 1)) return 0;
    const double n = 2 * std::floor(pixels);
    // The nearest power of two, the larger one at exactly half way.
    const double below = std::exp2(std::floor(std::log2(n)));
    // For 100 pixels n is 200, which lies 72 above 128 and 56 below 256, so 256 wins; its log2 of
    // 8 less 6 is level 2. For 48 pixels n is 96, a tie between 64 and 128 that goes to 128 and
    // level 1.
    const double p = (n - below < 2 * below - n) ? below : 2 * below;
    return std::clamp(static_cast<std::int32_t>(std::lround(std::log2(p))) - 6, 0, MAX_LODS);
}

std::string StarSurface::ShaderByLOD(const std::vector<std::string>& list, std::int32_t lod) {
    if (list.empty()) return {};
    const auto top = static_cast<std::int32_t>(list.size()) - 1;
    // A level past the end starts from the last entry, then steps down over empty names: with "A",
    // "" and "C", level 1 gives A and level 9 gives C.
    for (auto i = std::clamp(lod, 0, top); i >= 0; --i)
        if (!list[static_cast<std::size_t>(i)].empty()) return list[static_cast<std::size_t>(i)];
    return list.front();
}

float StarSurface::AAFactor(float pixelSize, int screenHeight) {
    // A globe 540 pixels across on a screen 1080 high gives 4.5; a height of 0 counts as 1, so
    // nothing divides by zero.
    return 3.0f + 3.0f * std::clamp(pixelSize / static_cast<float>(std::max(1, screenHeight)), 0.0f, 1.0f);
}

Engine::Color StarSurface::Saturated(const Engine::Color& color, float saturation) {
    const float top = std::max({color.r, color.g, color.b}), low = std::min({color.r, color.g, color.b});
    const float chroma = top - low;
    const float s = std::clamp(saturation, 0.0f, 1.0f);
    // Each channel's share of the pure hue: 1 on the strongest, 0 on the weakest.
    auto channel = [&](float v) { return chroma > 1e-4f ? top * (1.0f - s * (1.0f - (v - low) / chroma)) : top; };
    // At saturation 0.5 the orange (1, 0.5, 0) becomes (1, 0.75, 0.5): the strongest channel stays
    // and the others rise towards it. A grey has no hue, so all three channels take its top value
    // and no division by a tiny chroma occurs.
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

namespace {

float SaturationOf(const Engine::Color& c) {
    float h = 0, s = 0, v = 0;
    Engine::Color::RGBToHSV(c, h, s, v);
    return s;
}

} // namespace

Engine::Color StarSurface::CentreColor(const Engine::Color& star) {
    // A hot star's centre is all but white; a cool one keeps a little more than its catalogue colour there.
    const float top = std::max({star.r, star.g, star.b, 1e-4f});
    // warm is 0.5 where red equals blue, reaches 1 once red leads by 0.175 of the strongest
    // channel and 0 once blue leads by as much, so the saturation is scaled by 0.45 to 1.25.
    const float warm = std::clamp((star.r - star.b) / top / 0.35f + 0.5f, 0.0f, 1.0f);
    return Saturated(star, SaturationOf(star) * (0.45f + 0.8f * warm));
}

Engine::Color StarSurface::LimbColor(const Engine::Color& star) {
    // The catalogue's colours are pale, and near white for the yellow stars: at the limb any
    // hue at all is deepened well past them, so no tinted star fades to grey there.
    const float s = SaturationOf(star);
    // A saturation of 0.1 becomes 0.4, 0.05 is lifted to the floor of 0.3, and 0.25 stops at 0.95.
    // At or below the threshold there is no usable hue to deepen, so a grey star stays grey.
    return Saturated(star, s > 0.002f ? std::clamp(4.0f * s, 0.3f, 0.95f) : 0.0f);
}

std::shared_ptr<Engine::Mesh> StarSurface::GlowMesh() {
    static std::shared_ptr<Engine::Mesh> mesh;
    // Built at first use and then kept; as the glows share it, changing it changes them all.
    if (mesh) return mesh;
    const float e = kGlowExtent;
    mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("StarGlow");
    mesh->SetVertices({{-e, 0, e}, {e, 0, e}, {-e, 0, -e}, {e, 0, -e}});
    mesh->SetUV({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    mesh->RecalculateBounds();
    return mesh;
}

float StarSurface::PixelSize() const {
    // A missing viewer or a Tan that isn't positive counts as size 0, which LODForPixels maps to
    // level 0.
    if (!Viewer || !(Viewer->Tan() > 0)) return 0;
    return static_cast<float>(Size * Engine::Screen::height() / Viewer->Tan());
}

std::int32_t StarSurface::LODNumber() const {
    const bool preload = VisualState::SupportPreloadSelectedObject && VisualState::SupportPreloadSelectedObject();
    // Preloading assumes a globe half as wide as the longer screen side: on 1920 x 1080 that is
    // 960 pixels, which already gives the top level.
    const double s = preload ? std::max(Engine::Screen::width(), Engine::Screen::height()) / 2 : PixelSize();
    return LODForPixels(s);
}

std::shared_ptr<Engine::Material> StarSurface::Material() const { return lodMaterial ? lodMaterial->Asset : nullptr; }

void StarSurface::LoadResources() {
    // Without its template's names there is nothing to load.
    if (shaders.empty() || meshPrefix.empty() || textureName.empty()) return;
    // Never above the best level the maps were built at: a missing level is an error line per lookup.
    const auto built = SolidSurface::BuiltTopLevel(LodResourceLoaderHelper::InsertItemBeforeLast(textureName, "Main"));
    // With maps built up to level 2 a wanted level 4 becomes 2; without any built level it is 0.
    const std::int32_t level = std::min(LODNumber(), std::max(built.value_or(0), 0));
    // One load runs at a time; a level that changes meanwhile is picked up by a later call. A
    // failed load leaves targetLOD set, so that level isn't asked for again until another is
    // wanted or UnloadResources resets it.
    if (level == targetLOD || isLoading) return;
    targetLOD = level;
    isLoading = true;
    Engine::Ref<StarSurface> self(this);
    // Only the map comes from the loader; the detail textures are the Sun's, set on arrival.
    auto maps = std::make_shared<LodMaterialLoadParams>();
    maps->MaterialTextureNames = std::vector<std::string>{"Main"};
    // Our meshes and maps ship as packaged resources, not as bundles.
    auto work = LodResourceLoader::MainLoader().EnqueueLoadMeshAndMaterialAsync(
        ShaderByLOD(shaders, targetLOD), textureName, meshPrefix, targetLOD,
        [self](std::shared_ptr<LodMeshAndMaterial> loaded) {
            if (self) self->LoadingComplete(loaded);
        },
        ResourceSourceType::EngineResource, ResourceSourceType::EngineResource, nullptr, maps);
    // The work may be complete on return. If the callback has already run, isLoading is false and
    // the result isn't handled a second time.
    if (work && work->IsCompleted() && isLoading) LoadingComplete(work->LoadedResource);
}

void StarSurface::LoadingComplete(const std::shared_ptr<LodMeshAndMaterial>& loaded) {
    isLoading = false;
    auto mesh = loaded ? loaded->LodMesh : nullptr;
    auto material = loaded ? loaded->LodMaterial : nullptr;
    if (!mesh || !material || !mesh->Asset || !material->Asset) {
        Engine::Debug::LogError("StarSurface.LoadResources: no mesh " + meshPrefix + " or maps " + textureName +
                                " at level " + std::to_string(targetLOD));
        return;
    }
    // A load served at once can finish before the first frame's Start found the parts.
    FindParts();
    // An answer for an older level keeps the material we hold.
    if (material->Lod.value_or(-1) == targetLOD) {
        lodMaterial = material;
        material->Asset->EnableKeyword(kCloseUpKeyword);
        ApplyDetailTextures(*material->Asset, targetLOD);
        if (meshRenderer) meshRenderer->SetSharedMaterial(material->Asset);
        // The glow has to exist before UpdateMaterial, which also tints it.
        MakeGlow();
        UpdateTransformation();
        UpdateMaterial();
    }
    // An answer for a numbered level that arrives after UnloadResources finds targetLOD at -1 and
    // no material held, so its mesh is dropped here.
    if (!lodMaterial) return;
    lodMesh = mesh;
    UpdateMesh(mesh->Asset);
    currentLOD = targetLOD;
    ready_ = true;
}

void StarSurface::ApplyDetailTextures(Engine::Material& material, std::int32_t lod) const {
    if (!material.HasProperty("_DetailLTex")) return;
    for (const char side : {'L', 'R'}) {
        const std::string name = SunSurface::DetailTextureName(side, lod);
        // A build without the generated noise draws the plain photosphere.
        if (Engine::Resources::Find(name).empty()) return;
        material.SetTexture(std::string("_Detail") + side + "Tex", Engine::Resources::Load<Engine::Texture2D>(name));
    }
}

void StarSurface::MakeGlow() {
    // UnloadResources strips only the glow's material, so a reload finds the renderer in place and
    // just needs a new material.
    if (glow_ && glow_->sharedMaterial()) return;
    if (!glow_) {
        Engine::Transform* node = transform()->Find(kGlowNode);
        if (!node) {
            node = Engine::SceneObject::Create(kGlowNode, sceneObject())->transform();
            node->sceneObject()->SetLayer(sceneObject()->layer());
        }
        glow_ = node->sceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
        auto* filter = node->sceneObject()->GetOrAddComponent<Engine::MeshFilter>();
        if (!filter->sharedMesh()) filter->SetSharedMesh(GlowMesh());
    }
    auto material = Helper::CreateTempMaterial(SunSurface::kCrownShader);
    if (!material) return;
    material->EnableKeyword(kCloseUpKeyword);
    glow_->SetSharedMaterial(material);
}

void StarSurface::PlaceGlow(const Engine::Vector3& eye) {
    // PlaceObjectBeforeCamera divides by the radius, so a Size of 0 must not reach it.
    if (!glow_ || !(Size > 0)) return;
    const Engine::Vector3 centre = transform()->position();
    SunSurface::PlaceObjectBeforeCamera(*glow_->transform(), Size, kGlowShift * Size, eye, (eye - centre).magnitude(),
                                        centre);
}

void StarSurface::UpdateMesh(const std::shared_ptr<Engine::Mesh>& mesh) {
    if (meshFilter) meshFilter->SetSharedMesh(mesh);
}

void StarSurface::UnloadResources() {
    // A star that is switched on keeps its resources: the node's own active flag counts here, not
    // that of a parent.
    if (sceneObject()->activeSelf()) return;
    if (meshRenderer) meshRenderer->SetSharedMaterial(nullptr);
    if (meshFilter) meshFilter->SetSharedMesh(nullptr);
    if (glow_) glow_->SetSharedMaterial(nullptr);
    lodMaterial.reset();
    lodMesh.reset();
    gradientTexture.reset();
    // Levels start at 0, so -1 makes the next LoadResources load whatever level it picks.
    currentLOD = targetLOD = -1;
    ready_ = false;
}

void StarSurface::UpdateTransformation() { transform()->SetLocalScale(Engine::Vector3(Size, Size, Size)); }

void StarSurface::UpdateMaterial() {
    auto material = Material();
    if (!material) return;
    if (!gradientTexture && !Engine::Resources::Find("Textures/Gradient").empty())
        gradientTexture = Engine::Resources::Load<Engine::Texture2D>("Textures/Gradient");
    if (gradientTexture) material->SetTexture("_LightTex", gradientTexture);
    const float r = SunSurface::DetailScroll(Engine::Time::timeSinceLevelLoad(), Speed);
    // The two layers slide in opposite directions, so the pattern they form together keeps
    // changing instead of merely drifting.
    material->SetTextureOffset("_DetailLTex", Engine::Vector2(r, 0));
    material->SetTextureOffset("_DetailRTex", Engine::Vector2(-r, 0));
    Engine::Color c = color;
    if (VisualState::GetColorByKey) {
        const Engine::Color k = VisualState::GetColorByKey("starMultiplier", std::nullopt);
        // The multiplier is applied before the centre and limb hues are derived, so it tints these
        // and the glow too.
        c = Engine::Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
    }
    material->SetColor("_Color", c);
    const Engine::Color centre = CentreColor(c), limb = LimbColor(c);
    material->SetColor("_CentreColor", centre);
    material->SetColor("_LimbColor", limb);
    material->SetVector("_LimbDarkening", Engine::Vector4(kLimbU, kLimbV, 0, 0));
    if (glow_ && glow_->sharedMaterial()) {
        // Between the centre's and the limb's colour, as the light of the whole disc.
        glow_->sharedMaterial()->SetColor("_Color", Engine::Color::Lerp(centre, limb, 0.5f));
    }
}

void StarSurface::SurfaceUpdate() {
    UpdateTransformation();
    UpdateMaterial();
}

void StarSurface::FindParts() {
    if (!meshRenderer) meshRenderer = sceneObject()->GetOrAddComponent<Engine::MeshRenderer>();
    if (!meshFilter) meshFilter = sceneObject()->GetOrAddComponent<Engine::MeshFilter>();
}

void StarSurface::Start() {
    FindParts();
    // Hidden until the close-up opens a star; one opened before this first frame stays.
    if (!skyObject) sceneObject()->SetActive(false);
}

void StarSurface::LateUpdate() { SurfaceUpdate(); }

void StarSurface::OnWillRenderObject() {
    // The glow faces the camera that is drawing.
    if (Engine::Camera* camera = Engine::Camera::current()) PlaceGlow(camera->transform()->position());
    auto material = Material();
    if (!Viewer || !material) return;
    material->SetFloat("_AAFactor", AAFactor(PixelSize(), Engine::Screen::height()));
}

} // namespace Morvane::Sky
