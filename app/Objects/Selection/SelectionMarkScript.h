#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Material;
class MeshRenderer;
class SceneObject;
} // namespace Engine

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

class SelectionScript;
class SkyViewerScript;

// The rotating, pulsing mark of four arrow parts round the selected object, on
// the interface camera's layer at the object's screen-centred point. A changed
// selection first fades the mark out on the old object, then in on the new one;
// panels set `externSettedAlpha` to hide it. Radii are pixels, ps the large
// interface's pixel scale. Main thread only.
class SelectionMarkScript : public Engine::Component {
public:
    static constexpr float ALPHA_EPS = 0.01f;

    Engine::Ref<SelectionScript> selectionScript;
    Engine::Ref<SkyViewerScript> skyViewer;
    std::string colorTag = "MainInterface";
    float alphaIncreaseLerpCoef = 0.1f, alphaDecreaseLerpCoef = 0.4f;
    float currentAlpha = 0;
    float externSettedAlpha = 1;
    // The colour of a style key; the app's style table unless set.
    std::function<bool(const std::string& key, Engine::Color& color)> ColorSource;

    static void RegisterComponentType();
    void Start() override;
    void Update() override;

    // The mark's radius for an object, before the 20 ps floor and the pulse; none hides it.
    static std::optional<float> MarkRadius(const Sky::SkyObject& object, float halfPixelSize, bool missionVisible,
                                           bool isSeasonal, float ps);
    // For checks: the object the mark sits on, its last radius and the "Mark" node.
    const std::shared_ptr<Sky::SkyObject>& LastSelectedObject() const { return lastSelectedObject_; }
    std::optional<float> LastMarkRadius() const { return lastMarkRadius_; }
    Engine::SceneObject* Mark() const { return markSceneObject_; }
    // The pulsed radius the parts were placed at in the last frame.
    float PlacedRadius() const { return placedRadius_; }

private:
    void SetUp();
    // Faded out: the node goes and the radius is forgotten.
    void Hide();
    std::optional<float> Radius(const std::shared_ptr<Sky::SkyObject>& object);

    Engine::SceneObject* markSceneObject_ = nullptr;
    std::array<Engine::SceneObject*, 4> markPartTransforms_{};
    std::array<Engine::MeshRenderer*, 4> markPartRenderers_{};
    std::shared_ptr<Engine::Material> material_;
    std::shared_ptr<Sky::SkyObject> lastSelectedObject_;
    float lastSelectedObjectScale_ = 0;
    double lastJD_ = 0;
    std::optional<float> lastMarkRadius_;
    Engine::Color lastColor_{0, 0, 0, 0};
    float markZ_ = 0;
    float placedRadius_ = 0;
    bool setUp_ = false;
};

} // namespace Morvane::Noctilo
