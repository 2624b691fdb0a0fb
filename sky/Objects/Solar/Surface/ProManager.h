#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Morvane::Sky {

class ProEmmiter;
class ProItem;

// The root of a star's prominences: it owns the material every prominence
// item shares (the shader animates the items from the delay and duration in
// their meshes), passes its colour on every frame and scales all emitters at
// once. Main thread only.
class ProManager : public Engine::Component {
public:
    static constexpr const char* kShader = "Morvane/Prominence";

    Engine::Color color = Engine::Color(1, 1, 1, 1);
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Texture2D> texture;
    std::int32_t textureWidth = 512;
    std::vector<ProItem*> items;
    std::vector<ProEmmiter*> emmiters;

    static void RegisterComponentType();

    // The shared material, made from the prominence shader when the template gave none.
    const std::shared_ptr<Engine::Material>& Material();
    // Every emitter's node gets this local scale on all three axes.
    void ItemsScale(float v);

    void Awake() override;
    void Update() override;
};

} // namespace Morvane::Sky
