#include "sky/Objects/Stars/StarMesh.h"

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "sky/Objects/Stars/StarsScript.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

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
    const float faintest = MagnitudeLimit(limit);
    // Magnitudes rise along the list: the first star too faint ends the prefix.
    auto end = std::partition_point(points.begin(), points.end(), [&](int v) {
        return static_cast<size_t>(v) < normals.size() && normals[static_cast<size_t>(v)].z < faintest;
    });
    return static_cast<int>(end - points.begin());
}

void StarMesh::Awake() {
    meshRenderer = GetOrAddComponent<Engine::MeshRenderer>();
    if (material) meshRenderer->SetSharedMaterial(material);
}

void StarMesh::Update() {
    if (meshRenderer && meshRenderer->sharedMaterial()) {
        Engine::Material& m = *meshRenderer->sharedMaterial();
        m.SetFloat("_Alpha", alpha_ * infoFade);
        m.SetFloat("_Scale", scale);
        m.SetFloat("_MinRadius", StarsScript::MinRadius());
        m.SetFloat("_MaxRadius", StarsScript::MaxRadius());
        m.SetFloat("_Limit", limit);
        // A slow triangle wave for the twinkle: 1..11..1 over 20 s of real time.
        const double t = std::fmod(Engine::Time::realtimeSinceStartup() * 2.0, 20.0);
        const double c = std::fabs(t - 10.0) + 1.0;
        m.SetFloat("_IntTime", static_cast<float>(std::floor(c)));
        m.SetFloat("_FracTime", static_cast<float>(c - std::floor(c)));
    }
    if (auto mesh = SharedMesh(); mesh && sortedByMagnitude) mesh->SetDrawnIndexCount(0, VisibleStars(*mesh, limit));
    if (SetAdditionalParams) SetAdditionalParams(*this);
}

} // namespace Morvane::Sky
