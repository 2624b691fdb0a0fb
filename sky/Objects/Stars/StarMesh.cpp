/*
 * Feeds one star buffer's opacity, scale, limit and twinkle phase to its material each frame and
 * shortens its point list to the stars bright enough to show. Awake fetches the renderer that
 * Update writes through. Update then sets the material values, cuts the list by a binary search
 * over the magnitudes in the mesh normals, and runs the owner's callback last. The fade is static,
 * so one change reaches all buffers on their next update.
 */
#include "sky/Objects/Stars/StarMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Stars/AdditionalSmallStarMesh.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

// Multiplied into "_Alpha" only: it changes neither a buffer's own alpha_ nor whether its node is
// active.
float StarMesh::infoFade = 1.0f;

void StarMesh::SetAlpha(float value) {
    alpha_ = value;
    sceneObject()->SetActive(value > 0.0f);
}

std::shared_ptr<Engine::Mesh> StarMesh::SharedMesh() {
    auto* filter = GetComponent<Engine::MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

int StarMesh::VisibleStars(const Engine::Mesh& mesh, float limit) {
    const auto& points = mesh.GetIndices(0);
    const auto& normals = mesh.normals();
    // A higher limit draws fewer stars: limit 10 gives magnitude 4, limit 0 gives magnitude 8.
    const float faintest = MagnitudeLimit(limit);
    // Magnitudes rise along the list: the first star too faint ends the prefix.
    auto end = std::partition_point(points.begin(), points.end(), [&](int v) {
        // The normal's z holds the star's magnitude. An index beyond the normals counts as too
        // faint, so it is never read out of range.
        return static_cast<size_t>(v) < normals.size() && normals[static_cast<size_t>(v)].z < faintest;
    });
    // The point list has one index per star, so this count serves as the index count in Update
    // too.
    return static_cast<int>(end - points.begin());
}

void StarMesh::RegisterComponentType() {
    Engine::ComponentRegistry::Register<StarMesh>("Morvane.Sky.StarMesh")
        .Field("material", &StarMesh::material)
        .Field("scale", &StarMesh::scale)
        .Field("limit", &StarMesh::limit)
        .Field("alpha",
               std::function<bool(StarMesh&, const Engine::Json&, Engine::FieldContext&)>(
                   [](StarMesh& m, const Engine::Json& j, Engine::FieldContext& ctx) {
                       float v = 1.0f;
                       if (!Engine::FieldCodec<float>::Read(j, v, ctx)) return false;
                       m.alpha_ = v; // the node's own active flag is the scene's
                       return true;
                   }),
               std::function<void(const StarMesh&, StarMesh&, const Engine::CopyMap&)>(
                   [](const StarMesh& s, StarMesh& d, const Engine::CopyMap&) { d.alpha_ = s.alpha_; }));
    Engine::ComponentRegistry::Register<AdditionalStarMesh>("Morvane.Sky.AdditionalStarMesh").Inherit<StarMesh>();
    Engine::ComponentRegistry::Register<AdditionalSmallStarMesh>("Morvane.Sky.AdditionalSmallStarMesh")
        .Inherit<StarMesh>();
}

void StarMesh::Awake() {
    meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
    // Without a material of its own the buffer keeps what the renderer already has, and Update
    // writes to that one.
    if (material) meshRenderer->SetSharedMaterial(material);
}

void StarMesh::Update() {
    if (meshRenderer && meshRenderer->sharedMaterial()) {
        // This is the shared material: buffers given the same material object would overwrite each
        // other's scale, limit and alpha.
        Engine::Material& m = *meshRenderer->sharedMaterial();
        m.SetFloat("_Alpha", alpha_ * infoFade);
        m.SetFloat("_Scale", scale);
        m.SetFloat("_MinRadius", StarsScript::MinRadius());
        m.SetFloat("_MaxRadius", StarsScript::MaxRadius());
        m.SetFloat("_Limit", limit);
        // A slow triangle wave for the twinkle: 1..11..1 over 20 s of real time.
        const double t = std::fmod(Engine::Time::realtimeSinceStartup() * 2.0, 20.0);
        // t runs at twice the clock, so one full wave takes 10 s. At 1.3 s t is 2.6 and c is 8.4,
        // which is sent as 8 and 0.4.
        const double c = std::fabs(t - 10.0) + 1.0;
        m.SetFloat("_IntTime", static_cast<float>(std::floor(c)));
        m.SetFloat("_FracTime", static_cast<float>(c - std::floor(c)));
    }
    // The binary search needs the magnitudes in rising order; an unsorted buffer skips it and its
    // drawn count is left alone.
    if (auto mesh = SharedMesh(); mesh && sortedByMagnitude) mesh->SetDrawnIndexCount(0, VisibleStars(*mesh, limit));
    // Last, so that the callback can override the values set above.
    if (SetAdditionalParams) SetAdditionalParams(*this);
}

} // namespace Morvane::Sky
