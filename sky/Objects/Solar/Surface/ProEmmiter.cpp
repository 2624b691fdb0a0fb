/*
 * Builds a star's prominence arches as child nodes of the emitter. Awake settles the template and
 * the manager, then CreateItems clones the template; each clone gets random timing and size baked
 * into its mesh and is appended to the manager's item list. Nothing here runs per frame: the
 * motion comes from the manager's material, which reads the timing from the second UV set. The
 * default template is known only after RegisterComponentType has run, so that has to come before
 * an emitter without its own template wakes.
 */
#include "sky/Objects/Solar/Surface/ProEmmiter.h"

#include "platform/Core/Random.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/ProItem.h"
#include "sky/Objects/Solar/Surface/ProManager.h"

#include <cmath>
#include <string>

namespace Morvane::Sky {

void ProEmmiter::RegisterComponentType() {
    Engine::ComponentRegistry::Register<ProEmmiter>("Morvane.Sky.ProEmmiter")
        .Field("count", &ProEmmiter::count)
        .Field("template", &ProEmmiter::itemTemplate)
        .Field("durationMin", &ProEmmiter::durationMin)
        .Field("durationMax", &ProEmmiter::durationMax)
        .Field("rotationMin", &ProEmmiter::rotationMin)
        .Field("rotationMax", &ProEmmiter::rotationMax)
        .Field("scaleMin", &ProEmmiter::scaleMin)
        .Field("scaleMax", &ProEmmiter::scaleMax)
        .Field("delayMin", &ProEmmiter::delayMin)
        .Field("delayMax", &ProEmmiter::delayMax)
        .Field("lifeTimeMin", &ProEmmiter::lifeTimeMin)
        .Field("lifeTimeMax", &ProEmmiter::lifeTimeMax)
        .Field("currentLifeTime", &ProEmmiter::currentLifeTime)
        .Field("manager", &ProEmmiter::manager);
    // Every node built from this template starts with the same static arch mesh. CreateItem
    // therefore writes through mesh(), not sharedMesh(), so that one arch's size and timing don't
    // reach the others.
    Engine::Template::RegisterBuilder(kDefaultItemTemplate, [](Engine::SceneObject& root) {
        root.AddComponent<Engine::MeshFilter>()->SetSharedMesh(ArchMesh());
        root.AddComponent<Engine::MeshRenderer>();
    });
}

std::shared_ptr<Engine::Mesh> ProEmmiter::ArchMesh() {
    // Two crossed ribbons along a half ellipse from foot (-1.5, 0, 0) to foot
    // (1.5, 0, 0) over (0, 0, 2.2), slightly leaning, wider at the feet: one
    // is broad across the arch's plane, the other within it, so the arch shows
    // from every side.
    static std::shared_ptr<Engine::Mesh> mesh;
    // Built on the first call and handed out again afterwards, so a change made to the returned
    // mesh shows wherever it is shared.
    if (mesh) return mesh;
    constexpr int kSegments = 40;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int ribbon = 0; ribbon < 2; ++ribbon) {
        const int first = static_cast<int>(vertices.size());
        for (int i = 0; i <= kSegments; ++i) {
            const float t = static_cast<float>(i) / kSegments;
            const float a = t * 3.14159265f;
            // The angle runs from 0 to pi along the arch: at i = 20 it is pi/2, which gives the
            // top (0, 0, 2.2). The sin(2a) term bends the arch sideways by 0.35 a quarter of the
            // way along and by -0.35 at three quarters, and vanishes at the feet and the top.
            const Engine::Vector3 axis(-1.5f * std::cos(a), 0.35f * std::sin(2 * a), 2.2f * std::sin(a));
            // The normal of the ellipse in the xz plane, leaving the sideways bend out.
            const Engine::Vector3 outward = Engine::Vector3(-std::cos(a) / 1.5f, 0, std::sin(a) / 2.2f).normalized();
            // The half width is 0.36 at the feet, where |cos a| is 1, and narrows to 0.22 at the
            // top.
            const float halfWidth = 0.22f + 0.14f * std::fabs(std::cos(a));
            const Engine::Vector3 side = ribbon == 0 ? Engine::Vector3(0, halfWidth, 0) : outward * halfWidth;
            vertices.push_back(axis - side);
            vertices.push_back(axis + side);
            uv.emplace_back(t, 0);
            uv.emplace_back(t, 1);
            if (i < kSegments) {
                // Each step adds two vertices, so the second ribbon starts at 82, after 41 pairs.
                // The last pair closes the quad before it and opens none.
                const int v = first + 2 * i;
                triangles.insert(triangles.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
            }
        }
    }
    mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName("ProminenceArch");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

float ProEmmiter::generateDuration() const { return Engine::Random::Range(durationMin, durationMax); }
float ProEmmiter::delayTime() const { return Engine::Random::Range(delayMin, delayMax); }
float ProEmmiter::lifeTime() const { return Engine::Random::Range(lifeTimeMin, lifeTimeMax); }

// The axes are drawn separately, so arches differ in proportion as well as in size.
Engine::Vector3 ProEmmiter::generateScale() const {
    return Engine::Vector3(Engine::Random::Range(scaleMin.x, scaleMax.x), Engine::Random::Range(scaleMin.y, scaleMax.y),
                           Engine::Random::Range(scaleMin.z, scaleMax.z));
}

Engine::Quaternion ProEmmiter::generateRotation() const {
    const float x = Engine::Random::Range(rotationMin.x, rotationMax.x);
    const float y = Engine::Random::Range(rotationMin.y, rotationMax.y);
    const float z = Engine::Random::Range(rotationMin.z, rotationMax.z);
    return Engine::Quaternion::Euler(x, y, z);
}

ProItem* ProEmmiter::CreateItem() {
    // Without a manager there is neither a material nor a list to join, so no node is made;
    // CreateItems passes over the null.
    if (!manager || !itemTemplate) return nullptr;
    // Taken before the push below, so emitters that share a manager number their items in one
    // sequence.
    const auto n = static_cast<std::int32_t>(manager->items.size());
    Engine::SceneObject* node = Engine::Instantiate(itemTemplate, transform());
    if (!node) return nullptr;
    node->SetLayerRecursively(sceneObject()->layer());
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
    // The random size goes into the vertices below, so the node keeps scale 1.
    node->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
    if (auto* renderer = node->GetComponent<Engine::MeshRenderer>()) renderer->SetSharedMaterial(manager->Material());
    auto* item = node->AddComponent<ProItem>();

    const Engine::Vector3 s = generateScale();
    const float d = generateDuration();
    if (auto* filter = node->GetComponent<Engine::MeshFilter>(); filter && filter->sharedMesh()) {
        const auto& mesh = filter->mesh();
        std::vector<Engine::Vector3> vertices = mesh->vertices();
        std::vector<Engine::Vector2> timing(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            // The second UV set holds the start delay in x and the duration in y. The delay is
            // drawn anew for each vertex, while the whole arch shares one duration.
            timing[i] = Engine::Vector2(delayTime(), d);
            vertices[i] = Engine::Vector3::Scale(vertices[i], s);
        }
        mesh->SetUV2(std::move(timing));
        mesh->SetVertices(std::move(vertices));
        mesh->RecalculateBounds();
    }
    item->em = this;
    item->index = n;
    // A separate draw from the same range as the vertices' delays, not one of them; the duration
    // is the very value written to the mesh.
    item->currentDelayTime = delayTime();
    item->duration = d;
    node->transform()->SetLocalRotation(generateRotation());
    node->SetName("Flare" + std::to_string(n));
    manager->items.push_back(item);
    return item;
}

void ProEmmiter::CreateItems() {
    for (std::int32_t i = 0; i < count; ++i) CreateItem();
    // One life time is drawn for the whole batch, after the items exist.
    currentLifeTime = lifeTime();
}

// Template and manager must be settled before CreateItems, as CreateItem makes nothing without
// them. Values already set win over the defaults.
void ProEmmiter::Awake() {
    if (!itemTemplate) itemTemplate = Engine::Template::Load(kDefaultItemTemplate);
    if (!manager) manager = GetComponentInParent<ProManager>();
    CreateItems();
}

} // namespace Morvane::Sky
