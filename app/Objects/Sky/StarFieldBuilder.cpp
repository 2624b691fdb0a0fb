/*
 * Builds the star field as a small tree: a root node with the field script and one child node per
 * buffer, each with its own mesh component and material. Prepared buffers take a packaged mesh,
 * while additional ones start without one. The field's Build runs on the index bytes only after
 * every buffer is in its list.
 */
#include "app/Objects/Sky/StarFieldBuilder.h"

#include "app/Objects/Sky/NoctiloStarsScript.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/Stars/AdditionalStarMesh.h"

namespace Morvane::Noctilo {

NoctiloStarsScript* StarFieldBuilder::Build(Engine::SceneObject* parent, int extraBuffers) {
    auto* root = Engine::SceneObject::Create("Stars", parent);
    auto* field = root->AddComponent<NoctiloStarsScript>();
    field->usualBuffers = kPreparedBuffers;
    auto coloured = Engine::Resources::Load<Engine::Material>("Materials/Sky/Stars");
    auto small = Engine::Resources::Load<Engine::Material>("Materials/Sky/SmallStars");
    for (int b = 0; b < kPreparedBuffers + extraBuffers; ++b) {
        const std::string name = "Stars" + std::to_string(b);
        auto* node = Engine::SceneObject::Create(name, root);
        // The first additional buffer holds coloured stars too.
        const bool colour = b < 2 || b == kPreparedBuffers;
        auto base = colour ? coloured : small;
        // Each buffer draws with its own copy, so a property set on one does not reach the others.
        auto material = base ? std::make_shared<Engine::Material>(*base) : nullptr;
        Sky::StarMesh* mesh = nullptr;
        if (b < kPreparedBuffers) {
            auto shared = Engine::Resources::Load<Engine::Mesh>("StarMeshes/" + name);
            // A missing mesh is only logged; the node is still added, so stars[b] stays the buffer
            // named with b.
            if (!shared) Engine::Debug::LogError("StarFieldBuilder.Build: no mesh StarMeshes/" + name);
            node->AddComponent<Engine::MeshFilter>()->SetSharedMesh(shared);
            mesh = node->AddComponent<Sky::StarMesh>();
        } else {
            mesh = node->AddComponent<Sky::AdditionalStarMesh>();
        }
        mesh->material = material;
        mesh->meshRenderer->SetSharedMaterial(material);
        field->stars.push_back(mesh);
    }
    auto index = Engine::Resources::LoadBytes("catalogs/StarsIndex");
    if (!index) Engine::Debug::LogError("StarFieldBuilder.Build: no catalogs/StarsIndex");
    field->Build(index ? *index : std::vector<uint8_t>{0, 0, 0, 0});
    Engine::Resources::UnloadAsset("catalogs/StarsIndex");
    return field;
}

} // namespace Morvane::Noctilo
