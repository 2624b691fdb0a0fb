#pragma once
#include "app/Objects/Constellations/ConstellationsHelper.h"
#include "platform/Core/Geometry/Color.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Template;
}

namespace Morvane::Sky {
class IConstellationInfoState;
class IConstellationView;
class IObjects;
} // namespace Morvane::Sky

namespace Morvane::Sky {
class IConstellationInfoState;
class IConstellationView;
class IObjects;
class ITimeData;
class StarsScript;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class ConstellationSceneObject;

// The constellation layer: every frame it finds the constellation nearest the
// view centre (searching again only after VisibilityTime, each frame counted
// as at least 0.05 s) or takes the selected one, creates that constellation's
// artwork and figure lazily from the two templates, keeps the figure of the
// constellation smart aim points at, fades them and destroys what has faded
// out. Only those few constellations cost anything. Main thread only.
class ConstellationsScript : public Engine::Component {
public:
    static constexpr float VisibilityTime = 1.5f;
    template <class T>
    using Objects = std::vector<std::pair<std::shared_ptr<Sky::Constellation>, Engine::Ref<T>>>;

    Engine::Ref<Sky::StarsScript> starsScript;
    std::shared_ptr<const Engine::Template> baseTemplate;
    std::shared_ptr<const Engine::Template> graphTemplate;
    Engine::Color imageColor;
    // In order of creation.
    Objects<ConstellationSceneObject> SceneObjects;

    static void RegisterComponentType();
    // What the layer reads: the sky clock, the camera, the info flight and the
    // object set (constellations and the stars of their figures).
    void Bind(const Sky::ITimeData* timeData, Sky::IConstellationView* viewer, Sky::IConstellationInfoState* infoState,
              Sky::IObjects* objects);

    // Without a Bind before, takes the sky core's clock, camera and info
    // record and an object set of the catalogue's constellations.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The info flight the figures fade with; none before Start or Bind.
    const Sky::IConstellationInfoState* InfoState() const { return infoState_; }
    Sky::StarGraph* StarGraph(const Sky::Constellation* constellation) const;
    ConstellationSceneObject* SceneObject(const Sky::Constellation* constellation) const;
    const std::shared_ptr<Sky::Constellation>& AimedConstellation() const { return aimed_; }
    void AimedConstellation(std::shared_ptr<Sky::Constellation> value) { aimed_ = std::move(value); }
    const std::shared_ptr<Sky::Constellation>& Nearest() const { return nearest_; }
    void Nearest(std::shared_ptr<Sky::Constellation> value) { nearest_ = std::move(value); }
    const Objects<Sky::StarGraph>& StarGraphs() const { return starGraphs_; }
    float VisibleTimer() const { return visibleTimer_; }
    // How often the nearest constellation was searched; for tests.
    int Searches() const { return searches_; }

    void UpdateColors();
    void ClearBuffers();
    void ClearImageBuffer();
    void ClearLineBuffer();
    static bool IsConstellationAvailable(const Sky::Constellation& constellation);

private:
    std::shared_ptr<Sky::Constellation> FindNearest(const std::shared_ptr<Sky::Constellation>& selected);
    void CreateImage(const std::shared_ptr<Sky::Constellation>& constellation);
    void CreateGraph(const std::shared_ptr<Sky::Constellation>& constellation);
    void SwitchActiveConstellation(const std::shared_ptr<Sky::Constellation>& selected);
    void UpdateBrightness(const std::shared_ptr<Sky::Constellation>& selected, bool isSelectedVisible);
    bool IsVisible(Sky::Constellation& constellation) const;

    const Sky::ITimeData* timeData_ = nullptr;
    Sky::IConstellationView* viewer_ = nullptr;
    Sky::IConstellationInfoState* infoState_ = nullptr;
    Sky::IObjects* objects_ = nullptr;
    std::unique_ptr<Sky::IConstellationView> ownView_;
    std::shared_ptr<Sky::IConstellationInfoState> ownInfo_;
    std::unique_ptr<Sky::IObjects> ownObjects_;
    Objects<Sky::StarGraph> starGraphs_;
    std::vector<const Sky::Constellation*> imagesToRemove_, linesToRemove_;
    float visibleTimer_ = 0;
    std::shared_ptr<Sky::Constellation> aimed_, nearest_;
    int styleSubscription_ = 0;
    int searches_ = 0;
};

} // namespace Morvane::Noctilo
