/*
 * Draws the Milky Way as six textured faces in one spectral band, or in a blend of two. Start
 * collects the faces and builds their meshes, with the shown band's coordinates in the first UV
 * set and the blended band's in the second. SetMode picks the band and drops any blend, so
 * SetBlendedMode has to follow it. Update then sets rotation, scale, colour and matrices from Sky
 * each frame, and tells the materials and textures whether the faces are magnified.
 */
#include "sky/MilkyWay/GalaScript.h"

#include "platform/Core/Screen.h"
#include "platform/Rendering/KeptPicture.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/MilkyWay/GalaFaces.h"
#include "sky/MilkyWay/IGalaSky.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

// The corner order must match the vertices built in Start: low x and z, high x, high z, then both
// high. An inset of 1/32 gives 0.03125 and 0.96875.
std::array<Engine::Vector2, 4> Inset(double k) {
    const float a = static_cast<float>(k), b = static_cast<float>(1.0 - k);
    return {Engine::Vector2(a, a), Engine::Vector2(b, a), Engine::Vector2(a, b), Engine::Vector2(b, b)};
}

std::vector<Engine::Vector2> AsVector(const std::array<Engine::Vector2, 4>& uv) { return {uv.begin(), uv.end()}; }

// Leaves out the fourth component, which in a matrix row is the offset and not part of the
// direction.
float Length(const Engine::Vector4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

// True when even the least magnified spot of a face shows its texels larger than a pixel, with a
// margin. The limit works out at 1.8 pixels of focal length per texel: a 1024-texel face needs at
// least 1843.2.
bool GalaScript::FacesMagnified(const Engine::Matrix4x4& viewProjection, float width, float height, int texels) {
    // The camera's focal lengths in pixels: the parts of the first two rows across
    // the sight line (the last row), so an off-centre projection is not overrated.
    const Engine::Vector4 w = viewProjection.GetRow(3);
    const float depth = Length(w);
    // A projection without perspective has no direction in its last row, so the depth is zero;
    // stopping here also avoids the division below.
    if (depth <= 0 || texels <= 0) return false;
    const Engine::Vector3 axis(w.x / depth, w.y / depth, w.z / depth);
    const auto across = [&](int row) {
        const Engine::Vector4 r = viewProjection.GetRow(row);
        const float along = r.x * axis.x + r.y * axis.y + r.z * axis.z;
        return Engine::Vector3(r.x - along * axis.x, r.y - along * axis.y, r.z - along * axis.z).magnitude() / depth;
    };
    // Clip space is two units wide, hence half the pixel size. The smaller of the two focal
    // lengths decides, so the answer holds along both screen axes.
    const float focal = std::min(across(0) * width, across(1) * height) * 0.5f;
    // A step on a face plane at distance 1 seen from r away, slanted by the same
    // angle, shows at least focal / r^2 pixels a unit; r^2 is at most 3 in the box.
    // A face two units across holds `texels` texels; a fifth more for the rounding
    // of the level the rasteriser takes from neighbouring pixels.
    return focal >= 3.0f * 1.2f * static_cast<float>(texels) * 0.5f;
}

GalaScript::GalaScript() = default;
GalaScript::~GalaScript() = default;

void GalaScript::RegisterComponentType() {
    Engine::ComponentRegistry::Register<GalaScript>("Morvane.Sky.GalaScript")
        .Field("blendTexColor", &GalaScript::blendTexColor)
        .Field("blend2TexsColorShader", &GalaScript::blend2TexsColorShader)
        .Field("smallGammaRayTextures", &GalaScript::smallGammaRayTextures)
        .Field("smallXRayTextures", &GalaScript::smallXRayTextures)
        .Field("smallHAlphaTextures", &GalaScript::smallHAlphaTextures)
        .Field("smallInfraredTextures", &GalaScript::smallInfraredTextures)
        .Field("smallMicrowaveTextures", &GalaScript::smallMicrowaveTextures)
        .Field("smallRadioTextures", &GalaScript::smallRadioTextures);
}

const std::array<Engine::Vector2, 4>& GalaScript::SmallUVs() {
    static const auto uv = Inset(GalaFaces::kSmallInset);
    return uv;
}

const std::array<Engine::Vector2, 4>& GalaScript::BigUVs() {
    static const auto uv = Inset(GalaFaces::kBigInset);
    return uv;
}

// Zero on the bar is the visible band, and p is held to -2 to 4. For p = 0.3 the band is Visible
// with HAlpha blended in at 0.3; for p = 0.6 it is HAlpha with Visible at 0.4. The weight thus
// stays at or below one half.
GalaScript::BarChoice GalaScript::ChooseByBar(double p) {
    const double a = std::clamp(p + 2.0, 0.0, 6.0);
    const int band = static_cast<int>(std::floor(a + 0.5));
    BarChoice choice{static_cast<GalaModes>(band), std::nullopt, 0};
    const double d = a - band;
    // Close to a band the blend is dropped and the pure band shown. At either end of the bar d can
    // only point inwards, so the neighbour is always a real band.
    if (std::fabs(d) >= 0.05) {
        choice.blended = static_cast<GalaModes>(band + (d > 0 ? 1 : -1));
        choice.weight = std::fabs(d);
    }
    return choice;
}

void GalaScript::Start() {
    galaMode_ = GalaModes::Visible;
    blendedGalaMode_.reset();
    blendCoef_ = 0;
    if (!keptPicture_) keptPicture_ = std::make_shared<Engine::KeptPicture>();
    // Tolerates fewer than six children; the later loops skip faces without a renderer or mesh
    // filter.
    for (int i = 0; i < 6 && i < sceneObject()->childCount(); ++i) {
        Engine::SceneObject* face = sceneObject()->GetChild(i);
        childRenderers_[i] = face->GetComponent<Engine::MeshRenderer>();
        meshFilters_[i] = face->GetComponent<Engine::MeshFilter>();
        // The faces cover the whole screen first thing: while the view holds still the
        // camera copies their picture instead of reading every face texel again.
        if (childRenderers_[i]) childRenderers_[i]->keptPicture = keptPicture_;
        if (childRenderers_[i] && childRenderers_[i]->sharedMaterial())
            visibleGalaTextures_[i] = childRenderers_[i]->sharedMaterial()->mainTexture();
    }
    // Holds pointers to this object's own lists, so lists changed later are seen without a
    // rebuild. Visible is left out because TextureOf answers it from the textures taken off the
    // materials above.
    smallGalaTextures_ = {
        {GalaModes::GammaRay, &smallGammaRayTextures},   {GalaModes::XRay, &smallXRayTextures},
        {GalaModes::HAlpha, &smallHAlphaTextures},       {GalaModes::Infrared, &smallInfraredTextures},
        {GalaModes::Microwave, &smallMicrowaveTextures}, {GalaModes::Radio, &smallRadioTextures}};
    const float h = static_cast<float>(GalaFaces::kHalfSize);
    for (int i = 0; i < 6; ++i) {
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->SetName("GalaFace" + std::to_string(i));
        mesh->SetVertices({{-h, 0, -h}, {h, 0, -h}, {-h, 0, h}, {h, 0, h}});
        mesh->SetUV(AsVector(BigUVs()));
        mesh->SetUV2(AsVector(SmallUVs()));
        // Both triangles wind the same way, facing local +y, the side that FaceRotation turns
        // towards the middle of the box.
        mesh->SetTriangles({2, 1, 0, 1, 2, 3});
        meshes_[i] = mesh;
        if (meshFilters_[i]) meshFilters_[i]->SetSharedMesh(mesh);
    }
    // Records which coordinates the meshes have just been given: big in the first set, small in
    // the second. SetMode and SetBlendedMode rewrite a set only when its flag differs, so flags
    // and meshes must change together.
    isFromBig_.fill(true);
    isToBig_.fill(false);
    if (Sky) {
        // Taking the zoom scale now keeps the first Update from reapplying the mode when the zoom
        // has not changed.
        fadeScale_ = Sky->ZoomScale();
        mainColor_ = Sky->GalaColor();
    }
    // Set last, since Update does nothing until the faces are ready.
    built_ = true;
}

std::shared_ptr<Engine::Texture> GalaScript::TextureOf(GalaModes mode, int face) const {
    if (mode == GalaModes::Visible) return visibleGalaTextures_[face];
    auto it = smallGalaTextures_.find(mode);
    if (it == smallGalaTextures_.end() || !it->second) return nullptr;
    const auto& textures = *it->second;
    // The small textures have an order of their own, and faceIndices maps a child to its place in
    // it. A list too short for the face gives no texture.
    const auto index = static_cast<std::size_t>(faceIndices[face]);
    return index < textures.size() ? textures[index] : nullptr;
}

void GalaScript::SetMode(GalaModes mode) {
    blendedGalaMode_.reset();
    galaMode_ = mode;
    blendCoef_ = 0;
    const bool big = mode == GalaModes::Visible;
    auto shader = Engine::Shader::Find(blendTexColor);
    for (int i = 0; i < 6; ++i) {
        if (childRenderers_[i])
            if (auto m = childRenderers_[i]->sharedMaterial()) {
                // If the shader is not found, the material keeps the one it has.
                if (shader) m->SetShader(shader);
                m->SetMainTexture(TextureOf(mode, i));
            }
        if (isFromBig_[i] != big) {
            isFromBig_[i] = big;
            if (meshes_[i]) meshes_[i]->SetUV(AsVector(big ? BigUVs() : SmallUVs()));
        }
    }
}

// Adds a second band over the one SetMode chose, leaving the main texture and galaMode_ as they
// are. The coefficient goes to the shader unchanged.
void GalaScript::SetBlendedMode(GalaModes mode, float coefficient) {
    blendedGalaMode_ = mode;
    blendCoef_ = coefficient;
    const bool big = mode == GalaModes::Visible;
    auto shader = Engine::Shader::Find(blend2TexsColorShader);
    const Engine::Color color = CurrentColor();
    for (int i = 0; i < 6; ++i) {
        if (childRenderers_[i])
            if (auto m = childRenderers_[i]->sharedMaterial()) {
                if (shader) m->SetShader(shader);
                m->SetColor("_Color", color);
                m->SetFloat("_Blend", coefficient);
                m->SetTexture("_Texture2", TextureOf(mode, i));
            }
        if (isToBig_[i] != big) {
            isToBig_[i] = big;
            if (meshes_[i]) meshes_[i]->SetUV2(AsVector(big ? BigUVs() : SmallUVs()));
        }
    }
}

// No value means that no blend is active, which differs from a blend with coefficient 0.
std::optional<float> GalaScript::BlendCoef() const {
    if (!blendedGalaMode_) return std::nullopt;
    return blendCoef_;
}

Engine::Color GalaScript::CurrentColor() const {
    const float magnitude = Sky ? Sky->Magnitude() : 1.0f;
    const float spectre = Sky ? Sky->VisibleSpectreFade() : 0.0f;
    // Only the visible band dims with Sky's magnitude. At full spectre fade, a magnitude of 0.4
    // gives m = 10 and a last factor of 1, while 0.04 gives m = 1 and a factor of 0. The zoom
    // factor reaches zero at a fadeScale_ of 0.2.
    const float m = galaMode_ == GalaModes::Visible ? 25.0f * magnitude : 25.0f;
    const float alpha =
        std::clamp(infoFade_ * (1.0f - 5.0f * fadeScale_) * (1.0f - (1.0f - std::log10(m)) * spectre), 0.0f, 1.0f);
    return Engine::Color(mainColor_.r, mainColor_.g, mainColor_.b, alpha);
}

void GalaScript::Reapply() {
    if (blendedGalaMode_) {
        // Both values are saved first because SetMode clears them.
        const GalaModes blended = *blendedGalaMode_;
        const float coefficient = blendCoef_;
        SetMode(galaMode_);
        SetBlendedMode(blended, coefficient);
    } else {
        SetMode(galaMode_);
    }
}

void GalaScript::Update() {
    if (!built_ || !Sky) return;
    mainColor_ = Sky->GalaColor();
    // Rotation and scale are set before the loop, which reads the face matrices that depend on
    // them.
    transform()->SetLocalRotation(Sky->AstroToScene(GalaFaces::GalaRotation()));
    // The 1024-unit faces are drawn on the unit sphere, where the sky camera's range holds.
    const float unit = static_cast<float>(1.0 / GalaFaces::kHalfSize);
    transform()->SetLocalScale(Engine::Vector3(unit, unit, unit));
    if (Sky->ZoomScale() != fadeScale_) {
        fadeScale_ = Sky->ZoomScale();
        Reapply();
    }
    const Engine::Color color = CurrentColor();
    const Engine::Matrix4x4 vp = Sky->ViewProjection();
    for (int i = 0; i < 6; ++i) {
        Engine::MeshRenderer* r = childRenderers_[i];
        if (!r || !r->sharedMaterial()) continue;
        r->sharedMaterial()->SetColor("_Color", color);
        r->sharedMaterial()->SetMatrix("mvp1", vp * r->transform()->localToWorldMatrix());
        const auto texture = r->sharedMaterial()->mainTexture();
        // Judged by the longer side of the main texture; without a texture the face counts as not
        // magnified.
        const bool magnified = texture && FacesMagnified(vp, static_cast<float>(Engine::Screen::width()),
                                                         static_cast<float>(Engine::Screen::height()),
                                                         std::max(texture->width(), texture->height()));
        // The keyword is touched only when the state flips, not on every frame.
        if (magnified != magnified_[i]) {
            magnified_[i] = magnified;
            if (magnified) r->sharedMaterial()->EnableKeyword(kMagnifiedKeyword);
            else r->sharedMaterial()->DisableKeyword(kMagnifiedKeyword);
        }
        // Magnified, the face's picture is read from its first level alone, sparing the
        // rasteriser the choice of a level; a picture taken off the face gets its levels back.
        if (firstLevelTextures_[i] != texture) {
            // The old texture is released before the new one is remembered; otherwise it would
            // stay limited to its first level wherever else it is used.
            if (firstLevelTextures_[i]) firstLevelTextures_[i]->firstLevelOnly = false;
            firstLevelTextures_[i] = texture;
        }
        if (texture) texture->firstLevelOnly = magnified;
        if (!r->enabled()) r->SetEnabled(true);
    }
}

} // namespace Morvane::Sky
