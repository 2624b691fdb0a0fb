#pragma once
#include <cstdint>
#include <memory>

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

namespace Engine {
class Mesh;
class Template;
} // namespace Engine

namespace Morvane::Sky {

class ProItem;
class ProManager;

// Makes a star's prominences at one place: when created it copies its item
// template `count` times, each copy with its own random size, orientation,
// duration and per-vertex start delays written into its own mesh, all drawn
// with the manager's material. Random values come from the engine's
// generator, both ends of a range included. Main thread only.
class ProEmmiter : public Engine::Component {
public:
    // The default item: a glowing arch standing on its local xy plane, rising along +z.
    static constexpr const char* kDefaultItemTemplate = "Prefabs/Solar/Sun/ProminenceArch";

    std::int32_t count = 1;
    std::shared_ptr<const Engine::Template> itemTemplate;
    float durationMin = 6, durationMax = 10;                    // seconds
    Engine::Vector3 rotationMin = Engine::Vector3(180, 0, 0);   // degrees
    Engine::Vector3 rotationMax = Engine::Vector3(360, 360, 0); // degrees
    Engine::Vector3 scaleMin = Engine::Vector3(0.45f, 0.45f, 0.45f);
    Engine::Vector3 scaleMax = Engine::Vector3(0.8f, 0.8f, 1.0f);
    float delayMin = 6, delayMax = 10;        // seconds
    float lifeTimeMin = 15, lifeTimeMax = 30; // seconds
    float currentLifeTime = 20;               // seconds
    Engine::Ref<ProManager> manager;

    static void RegisterComponentType();
    // The arch mesh of the default item template.
    static std::shared_ptr<Engine::Mesh> ArchMesh();

    float generateDuration() const;
    float delayTime() const;
    float lifeTime() const;
    Engine::Vector3 generateScale() const;
    Engine::Quaternion generateRotation() const;

    ProItem* CreateItem();
    void CreateItems();

    void Awake() override;
};

} // namespace Morvane::Sky
