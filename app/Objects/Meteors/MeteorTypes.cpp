#include "app/Objects/Meteors/MeteorTypes.h"

#include "app/Objects/Meteors/BigMeteorLightScript.h"
#include "app/Objects/Meteors/MeteorsScript.h"
#include "app/Objects/Meteors/SimpleMeteorLightScript.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "sky/Objects/Lines/PlainLineMesh.h"

namespace Morvane::Noctilo {

namespace {

// Unit quad in the xy plane, centred: streaks stretch it along y, heads scale it in the shader.
std::shared_ptr<Engine::Mesh> Quad() {
    static std::shared_ptr<Engine::Mesh> quad = [] {
        auto m = std::make_shared<Engine::Mesh>();
        m->SetName("MeteorQuad");
        m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}});
        m->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        m->SetTriangles({0, 2, 1, 2, 3, 1});
        return m;
    }();
    return quad;
}

// Switched off: a streak draws only once its script has placed it, since until then its
// matrix is the identity and the quad would cover the middle of the screen.
void Renderer(Engine::SceneObject& root, std::shared_ptr<Engine::Material> material) {
    root.AddComponent<Engine::MeshFilter>()->SetSharedMesh(Quad());
    auto* renderer = root.AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetEnabled(false);
}

void Trail(Engine::SceneObject& root) {
    auto* node = Engine::SceneObject::Create("Tail", &root);
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/MeteorTrail")));
    node->AddComponent<Morvane::Sky::PlainLineMesh>();
}

} // namespace

void MeteorTypes::Register() {
    MeteorsScript::RegisterComponentType();
    SimpleMeteorLightScript::RegisterComponentType();
    BigMeteorLightScript::RegisterComponentType();
    Engine::Template::RegisterBuilder(kSimpleTemplate, [](Engine::SceneObject& root) {
        Renderer(root, SimpleMeteorLightScript::SharedMaterial());
        root.AddComponent<SimpleMeteorLightScript>();
    });
    Engine::Template::RegisterBuilder(kBigTemplate, [](Engine::SceneObject& root) {
        Renderer(root, std::make_shared<Engine::Material>(Engine::Shader::Find("Sky/MeteorHead")));
        Trail(root);
        root.AddComponent<BigMeteorLightScript>();
    });
}

} // namespace Morvane::Noctilo
