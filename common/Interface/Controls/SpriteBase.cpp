/*
 * Manages the mesh, material, texture and colour that the sprite classes draw with. Setters either
 * apply a resource at once or mark it dirty, and OnLayout applies what is dirty, then rebuilds the
 * mesh if the sizes changed. Applying a resource picks a variant for the pixel scale and stores
 * its factor in uvScale before calling the subclass's UpdateMesh. Colours come last, since their
 * number follows the vertex count of the finished mesh.
 */
#include "common/Interface/Controls/SpriteBase.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Interface {

using Engine::Vector2;

namespace {

const char* const kMaterialFolder = "Materials/Interface";
const char* const kTextureFolder = "Textures/Interface";

// The limit applies to the squared length, so vectors less than 0.00001 apart count as equal.
bool Near(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

float ColorDistance2(const Engine::Color& a, const Engine::Color& b) {
    float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

void SpriteBase::Awake() {
    Colored::Awake();
    // The material goes first because the texture is set on the material that the renderer holds.
    if (material) SetMaterial(material);
    if (optionalTexture) SetTexture(optionalTexture);
}

std::shared_ptr<Engine::Material> SpriteBase::AppropriateInterfaceMaterial(std::shared_ptr<Engine::Material> origin,
                                                                           float currentPixelScale, float& scale) {
    return AppropriateResource<Engine::Material>(std::move(origin), kMaterialFolder, currentPixelScale, scale);
}

std::shared_ptr<Engine::Texture2D> SpriteBase::AppropriateInterfaceTexture(std::shared_ptr<Engine::Texture2D> origin,
                                                                           float currentPixelScale, float& scale) {
    return AppropriateResource<Engine::Texture2D>(std::move(origin), kTextureFolder, currentPixelScale, scale);
}

// Creates just what is still absent, so repeated calls are cheap and keep the existing mesh.
// Setters call it before they touch meshRenderer.
void SpriteBase::CheckMesh() {
    auto* node = sceneObject();
    if (!meshFilter) meshFilter = node->GetOrAddComponent<Engine::MeshFilter>();
    if (!meshFilter->sharedMesh()) {
        auto m = std::make_shared<Engine::Mesh>(node->name());
        m->MarkDynamic();
        meshFilter->SetMesh(std::move(m));
    }
    if (!meshRenderer) meshRenderer = node->GetOrAddComponent<Engine::MeshRenderer>();
}

Engine::Mesh* SpriteBase::mesh() const { return meshFilter ? meshFilter->sharedMesh().get() : nullptr; }

std::shared_ptr<Engine::Material> SpriteBase::ActualMaterial() const {
    if (!meshRenderer) return nullptr;
    return sharedMaterialAvailable ? meshRenderer->sharedMaterial() : meshRenderer->material();
}

bool SpriteBase::SetMaterial(std::shared_ptr<Engine::Material> m, std::optional<bool> sync) {
    material = m;
    // Unless the caller decides, a sprite scaled as its parent waits for OnLayout and others are
    // updated at once.
    bool now = sync.value_or(relativeScale != as_parent);
    if (now) return SetMaterialSync(std::move(m));
    // The texture is marked too, because a new material replaces the one on which the texture was
    // set.
    textureDirty = materialDirty = true;
    return false;
}

void SpriteBase::SetMaterialAsync(std::shared_ptr<Engine::Material> m) {
    material = std::move(m);
    textureDirty = materialDirty = true;
}

bool SpriteBase::SetMaterialSync(std::shared_ptr<Engine::Material> m) {
    CheckMesh();
    float scale = 1;
    auto variant = AppropriateInterfaceMaterial(std::move(m), PixelScale(), scale);
    // On failure the dirty flag is left as it was, so a postponed material is tried again at the
    // next layout.
    if (!variant) return false;
    uvScale = scale;
    if (!optionalTexture) textureDirty = false;
    if (sharedMaterialAvailable) meshRenderer->SetSharedMaterial(variant);
    else meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(*variant));
    materialDirty = false;
    UpdateMesh();
    UpdateColors();
    return true;
}

bool SpriteBase::SetTexture(std::shared_ptr<Engine::Texture2D> texture, std::optional<bool> sync) {
    // A texture of its own rules out a shared material, where the change would show on other users
    // too.
    sharedMaterialAvailable = false;
    optionalTexture = texture;
    CheckMesh();
    bool now = sync.value_or(relativeScale != as_parent);
    if (now) return SetTextureSync(std::move(texture));
    textureDirty = true;
    return false;
}

bool SpriteBase::SetTexture(const std::string& folder, const std::string& name) {
    sharedMaterialAvailable = false;
    CheckMesh();
    if (relativeScale != as_parent) return SetTextureSync(folder, name);
    SetTextureAsync(folder, name);
    return false;
}

void SpriteBase::SetTextureAsync(const std::string& folder, const std::string& name) {
    textureFolder = folder;
    textureName = name;
    // Clearing the pointer makes OnLayout look the texture up by folder and name.
    optionalTexture = nullptr;
    textureDirty = true;
}

void SpriteBase::SetTextureAsync(std::shared_ptr<Engine::Texture2D> texture) {
    optionalTexture = std::move(texture);
    textureDirty = true;
}

bool SpriteBase::SetTextureSync(std::shared_ptr<Engine::Texture2D> texture) {
    sharedMaterialAvailable = false;
    CheckMesh();
    // A texture may arrive before any material was applied; the stored one is then copied to the
    // renderer first.
    if (!meshRenderer->sharedMaterial() && material) {
        float scale = 1;
        if (auto variant = AppropriateInterfaceMaterial(material, PixelScale(), scale))
            meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(*variant));
    }
    if (!meshRenderer->sharedMaterial() || !texture) return false;
    float scale = 1;
    auto variant = AppropriateInterfaceTexture(std::move(texture), PixelScale(), scale);
    if (!variant) return false;
    uvScale = scale;
    meshRenderer->material()->SetMainTexture(variant);
    UpdateMesh();
    UpdateColors();
    return true;
}

bool SpriteBase::SetTextureSync(const std::string& folder, const std::string& name) {
    sharedMaterialAvailable = false;
    CheckMesh();
    if (!meshRenderer->sharedMaterial() && material)
        meshRenderer->SetSharedMaterial(std::make_shared<Engine::Material>(*material));
    if (!meshRenderer->sharedMaterial()) return false;
    float scale = 1;
    auto texture = AppropriateResource<Engine::Texture2D>(name, folder, PixelScale(), scale);
    if (!texture) return false;
    // Keeping the loaded texture saves OnLayout and RealTex a lookup by name.
    optionalTexture = texture;
    uvScale = scale;
    meshRenderer->material()->SetMainTexture(texture);
    UpdateMesh();
    UpdateColors();
    return true;
}

void SpriteBase::CopyUV(const SpriteBase* sprite) {
    if (!sprite) return;
    uv_left = sprite->uv_left;
    uv_top = sprite->uv_top;
    uv_width = sprite->uv_width;
    uv_height = sprite->uv_height;
    uv_size = sprite->uv_size;
    UpdateMesh();
}

Vector2 SpriteBase::ScaledUVSize() {
    // A given uv_size is in unscaled units, so 256 with a factor of 2 means 512 pixels; otherwise
    // the texture's own size is used. A zero result tells the mesh builders to stop.
    if (uv_size.sqrMagnitude() >= 1e-10f) return uv_size * uvScale;
    auto m = ActualMaterial();
    if (m && m->HasProperty("_MainTex"))
        if (auto t = m->mainTexture()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    return {};
}

Engine::Color SpriteBase::ColorWithFinalAlpha() const {
    Engine::Color c = color;
    c.a *= finalAlpha;
    return c;
}

Engine::Color SpriteBase::DrawColor() const {
    // A delegate replaces the whole colour, so finalAlpha has no effect unless the delegate
    // applies it.
    return GetSpriteFinalColorDelegate ? GetSpriteFinalColorDelegate() : ColorWithFinalAlpha();
}

void SpriteBase::UpdateColors() {
    // The colour is remembered so that OnLayout can detect a change without reading the mesh.
    finalColor = DrawColor();
    if (Engine::Mesh* m = mesh())
        m->SetColors(std::vector<Engine::Color>(static_cast<size_t>(m->vertexCount()), finalColor));
}

std::shared_ptr<Engine::Texture2D> SpriteBase::OptionalTexture() {
    if (optionalTexture) return optionalTexture;
    if (!textureFolder.empty() && !textureName.empty()) {
        float scale = 1;
        return AppropriateResource<Engine::Texture2D>(textureName, textureFolder, PixelScale(), scale);
    }
    return nullptr;
}

std::shared_ptr<Engine::Texture2D> SpriteBase::RealTex() {
    if (auto t = OptionalTexture()) return t;
    if (meshRenderer)
        if (auto m = meshRenderer->sharedMaterial())
            return std::dynamic_pointer_cast<Engine::Texture2D>(m->mainTexture());
    return nullptr;
}

Engine::Rect SpriteBase::rect() const {
    Vector2 ab = const_cast<SpriteBase*>(this)->ScaledUVSize();
    // The vertical origin moves from top to bottom: with a height of 512, uv_top 10, uv_height 20
    // and a factor of 2, y is 512 - 60 = 452.
    return Engine::Rect(uv_left * uvScale, ab.y - (uv_top + uv_height) * uvScale, uv_width * uvScale,
                        uv_height * uvScale);
}

void SpriteBase::OnLayout() {
    // Once the lookup succeeds, optionalTexture is set and this branch is skipped on later
    // layouts.
    if (!optionalTexture && !textureFolder.empty() && !textureName.empty()) {
        textureDirty = true;
        float scale = 1;
        optionalTexture = AppropriateResource<Engine::Texture2D>(textureName, textureFolder, PixelScale(), scale);
    }
    // The material must precede the texture, or the new material would discard it. Each flag is
    // cleared on success alone, so failures are retried.
    if (materialDirty && SetMaterialSync(material)) materialDirty = false;
    if (textureDirty && SetTextureSync(optionalTexture)) textureDirty = false;
    Vector2 s = ScaledUVSize();
    // These two sizes are all that is compared, so code that changes uv_left or similar fields
    // must call UpdateMesh itself, as CopyUV does.
    if (Near(size, prevWorldSize) && Near(s, prevBaseSize)) {
        // The every-frame path for an unchanged sprite: one colour comparison.
        if (ColorDistance2(DrawColor(), finalColor) >= 1e-10f) UpdateColors();
        return;
    }
    prevBaseSize = s;
    prevWorldSize = size;
    UpdateMesh();
    UpdateColors();
}

Engine::Mesh* SpriteBase::BuildTarget(Vector2& ab) {
    ab = ScaledUVSize();
    if (ab.x == 0 || ab.y == 0) return nullptr;
    return mesh();
}

void SpriteBase::ApplyMesh(Engine::Mesh& m, std::vector<Engine::Vector3> vertices, std::vector<Vector2> uv,
                           const std::vector<int>& triangles, std::vector<Vector2> uv2) {
    // When the vertex count changes, the old triangles are cleared first, as their indices could
    // point past the end of a shorter list.
    if (static_cast<size_t>(m.vertexCount()) != vertices.size()) m.Clear(false);
    m.SetVertices(std::move(vertices));
    m.SetUV(std::move(uv));
    if (!uv2.empty()) m.SetUV2(std::move(uv2));
    m.SetTriangles(triangles);
    m.RecalculateBounds();
}

} // namespace Morvane::Interface
