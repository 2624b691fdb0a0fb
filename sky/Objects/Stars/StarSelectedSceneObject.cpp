/*
 * Draws one highlighted quad over the selected star and animates it. Awake creates a private mesh
 * and hides the renderer. SetCurrentStar stores a new selection, rebuilds the quad and restarts
 * the clock, while Update sends the time since then to the material each frame. Textures are
 * loaded on first need and kept, one for coloured stars and one for small ones.
 */
#include "sky/Objects/Stars/StarSelectedSceneObject.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Stars/StarsScript.h"

namespace Morvane::Sky {

void StarSelectedSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarSelectedSceneObject>("Morvane.Sky.StarSelectedSceneObject")
        .Field("material", &StarSelectedSceneObject::material)
        .Field("scale", &StarSelectedSceneObject::scale);
}

void StarSelectedSceneObject::Awake() {
    meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
    meshFilter = GetOrAddComponent<Engine::MeshFilter>();
    auto mesh = std::make_shared<Engine::Mesh>("SelectedStar");
    mesh->MarkDynamic();
    meshFilter->SetSharedMesh(mesh);
    // Nothing is selected yet and the mesh is empty; Rebuild switches the renderer on with the
    // first star.
    meshRenderer->SetEnabled(false);
}

void StarSelectedSceneObject::SetCurrentStar(const std::optional<StarEntry>& star) {
    // Only the ids are compared, so new data under the same id does not reach the quad until the
    // selection changes.
    if (star.has_value() == currentStar_.has_value() && (!star || star->id == currentStar_->id)) return;
    currentStar_ = star;
    Rebuild();
    // Update subtracts this from the clock, so the animation starts at 0 for each new star.
    selectionTime = Engine::Time::realtimeSinceStartup();
}

void StarSelectedSceneObject::Rebuild() {
    if (!meshRenderer || !meshFilter) return;
    if (!currentStar_) {
        meshRenderer->SetEnabled(false);
        return;
    }
    meshRenderer->SetEnabled(true);
    meshRenderer->SetSharedMaterial(material);
    const StarEntry& star = *currentStar_;
    const float k = StarQuad::MagnitudeIndex(star.magnitude);
    const Engine::Vector3 at =
        GetStarPositionForMesh ? GetStarPositionForMesh(star) : StarQuad::Direction(star.ra, star.dec);
    Engine::Mesh& mesh = *meshFilter->sharedMesh();
    mesh.Clear();
    // All four vertices sit at the star itself; the corner offsets travel in uv2.
    mesh.SetVertices({at, at, at, at});
    std::vector<Engine::Vector2> uv, uv2;
    const bool small = k < StarQuad::kSmallChainLimit;
    const uint8_t colour = StarQuad::ColorIndexFromBV(star.bv);
    for (int c = 0; c < 4; ++c) {
        // A small star takes the whole texture, a coloured one only its cell of the atlas.
        uv.push_back(small ? StarQuad::kUvTemplate[size_t(c)] : StarQuad::AtlasCorner(colour, c));
        // Small stars get corners of size 1. A coloured star of magnitude 5 has k = 5 and corners
        // at 2.5, the same half index that StarBufferPlan uses as size.
        uv2.push_back(StarQuad::kCorners[size_t(c)] * (small ? 1.0f : k * 0.5f));
    }
    mesh.SetUV(uv);
    mesh.SetUV2(uv2);
    mesh.SetTriangles({0, 1, 2, 2, 1, 3});
    if (material) {
        // A reference to the cached pointer, so the load below fills the cache; a load that gave
        // nothing is tried again at the next rebuild.
        auto& texture = small ? second_ : first_;
        if (!texture)
            texture = StarsScript::LoadMipMappedTexture(small ? "Textures/Stars/Second/" : "Textures/Stars/Main/");
        material->SetMainTexture(texture);
    }
}

void StarSelectedSceneObject::Update() {
    if (!currentStar_ || !material) return;
    material->SetFloat("_Alpha", 1.0f);
    // The copy is drawn 1.2 times as large as its scale says.
    material->SetFloat("_Scale", scale * 1.2f);
    material->SetFloat("_AnimationTime", Engine::Time::realtimeSinceStartup() - selectionTime);
    material->SetFloat("_MaxRadius", StarsScript::MaxRadius());
    material->SetMatrix("mvp1", StarsScript::mvp1);
}

} // namespace Morvane::Sky
