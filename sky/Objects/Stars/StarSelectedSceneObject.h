#pragma once
#include "platform/Scene/Component.h"
#include "sky/Objects/Stars/StarQuad.h"

#include <functional>
#include <memory>
#include <optional>

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture2D;
} // namespace Engine

namespace Morvane::Sky {

// The emphasised copy of the selected star: one quad at the star, rebuilt only
// when the selected star changes (another object with the same id is the same
// star, so its animation does not restart). Main thread only.
class StarSelectedSceneObject : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> material;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::MeshFilter* meshFilter = nullptr;
    float scale = 1.0f;
    // Real seconds since start-up when the star was set.
    float selectionTime = 0.0f;
    // Where the star is drawn in the scene (the viewer's conversion); its
    // direction when unset.
    std::function<Engine::Vector3(const StarEntry&)> GetStarPositionForMesh;

    const std::optional<StarEntry>& CurrentStar() const { return currentStar_; }
    void SetCurrentStar(const std::optional<StarEntry>& star);

    void Awake() override;
    // "_Alpha", "_Scale", "_MaxRadius", "_AnimationTime" and "mvp1" each frame with a star.
    void Update() override;
    static void RegisterComponentType();

private:
    void Rebuild();
    std::optional<StarEntry> currentStar_;
    std::shared_ptr<Engine::Texture2D> first_, second_;
};

} // namespace Morvane::Sky
