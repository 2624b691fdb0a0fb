#pragma once
#include <memory>

#include "app/Objects/Meteors/BaseMeteorLightScript.h"

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace Morvane::Noctilo {

// A simple streak: one quad stretched between tail and head. Fully opaque
// streaks share one material whose colour is set only when it changes; a
// fading one gets its own copy.
class SimpleMeteorLightScript : public BaseMeteorLightScript {
public:
    static constexpr const char* kMaterialPath = "Materials/SimpleMeteorLight";
    Engine::MeshRenderer* meshRenderer = nullptr;
    bool hasOwnMaterial = false;

    static void RegisterComponentType();
    static std::shared_ptr<Engine::Material> SharedMaterial();
    // For tests: forget the shared material and its last colour.
    static void ResetShared();

    void Awake() override;
    void LateUpdate() override;
};

} // namespace Morvane::Noctilo
