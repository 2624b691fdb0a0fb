#pragma once
#include "app/Interface/VuvOvedPanel/Graph/GraphGridPeriod.h"
#include "app/Interface/VuvOvedPanel/Graph/IGraphProvider.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Template;
} // namespace Engine

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Interface {
class Sprite;
}

namespace Morvane::Sky {
class INavigator;
class IObjects;
class Trajectory;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class GraphGridItem;
class GraphLineMesh;
class GraphObjectBase;
class NaturalViewer;

// The general graph builder: one curve per sky object drawn by the
// trajectory engine through a natural viewer, a time grid stepped on the
// local clock of the provider's time provider and an altitude grid of five
// lines. The x axis maps the main object's period onto the width; curve
// points are graph pixels. Items, lines and points belong to the provider and
// go with `ReleaseResources`. Main thread only.
class GraphProviderBase : public Engine::Component, public IGraphProvider {
public:
    static constexpr int VerticalItemCount = 5;
    // Points over which time grid items fade in at the labels and out at the edge.
    static constexpr float kFadeWidth = 50.0f;

    std::shared_ptr<const Engine::Template> _horizontalItemTemplate, _verticalItemTemplate, _lineMeshTemplate,
        _objectPointTemplate;
    // Points: bottom (x) and top (y) margins of the plot area.
    Engine::Vector2 _fullBottomTopOffsets;
    float _verticalLabelWidth = 40;
    double _gridUpdatingSpeed = 1;

    // Optional: the observer, the object set and the Sun; unset, the sky core's.
    std::shared_ptr<Sky::INavigator> navigator;
    Sky::IObjects* objects = nullptr;
    std::shared_ptr<Sky::SkyObject> sun;

    GraphProviderBase();
    ~GraphProviderBase() override;
    void Awake() override;
    void OnDestroy() override;
    void Init();

    Sky::ITimeProvider* TimeProvider() const override { return _timeProvider; }
    std::shared_ptr<Sky::ITrajectoryObject> MainTrajectoryObject() const override;
    double TrajectoryPeriod() const override;
    double TrajectoryCenterJd() const override;
    double HorizontalGridUpdatingSpeed() const override { return TrajectoryPeriod() * _gridUpdatingSpeed; }
    double HorizontalGridUpdatePeriod() const override { return HorizontalGridUpdatePeriod_; }
    double PointsPerJd(Engine::Vector2 size) const override { return size.x / TrajectoryPeriod(); }
    void SetState(std::vector<std::shared_ptr<Sky::SkyObject>> skyObjects, Sky::ITimeProvider* timeProvider,
                  const std::string& colorTag) override;
    void CreateLines(Interface::Control* parent) override;
    void CreateHorizontalGrid(Interface::Control* parent, double centerJd) override;
    void CreateVerticalGrid(Interface::Control* parent, double centerJd) override;
    void CreateEvents(Interface::Control*, double, double, double) override {}
    void UpdateTrajectories() override;
    void UpdateLines(float cameraHeight, float cameraAspect) override;
    void UpdatePoints() override;
    void UpdateHorizontalItems(Interface::Control* parent, double centerJd) override;
    void UpdateVerticalItems(double) override {}
    void UpdateEvents(Interface::Control*, double) override {}
    void UpdateGridItemsAlpha(Interface::Control* parent) override;
    void ReleaseResources() override;

    virtual std::shared_ptr<GraphObjectBase> GetGraphObject(std::shared_ptr<Sky::SkyObject> skyObject,
                                                            std::shared_ptr<Sky::INavigator> navigator,
                                                            Engine::Vector2 graphSize, double length) = 0;
    virtual float LineAlphaFunc(float x, Engine::Vector2 size) const;
    virtual std::string FormatVerticalLabel(int index) const = 0;
    virtual float FormatVerticalLineAlpha(int index) const = 0;
    virtual GraphGridPeriod GraphGridPeriodType() const;
    virtual void SetScale();
    virtual std::string FormatHorizontalLabel(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone) const;
    // Whether the time labels of day items are bold.
    virtual bool FormatHorizontalLabelFont(bool isDayItem) const = 0;

    // Pixels of the plot area for a layer `size` points large.
    Engine::Vector2 CalcGraphSize(Engine::Vector2 size) const;
    static bool IsDayItem(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone);
    double GetNextHorizontalItemJd(double prevJd, const Astronomy::AstronomyTimeZoneInfo& timeZone,
                                   int direction) const;
    bool IsActiveLabel(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& timeZone) const;
    // The same rules for an explicit period type, main-object kind and item or label period.
    static double NextHorizontalItemJd(GraphGridPeriod type, bool satellite, double itemPeriod, double prevJd,
                                       const Astronomy::AstronomyTimeZoneInfo& timeZone, int direction);
    static bool ActiveLabel(GraphGridPeriod type, bool satellite, double labelPeriod, double jdUtc,
                            const Astronomy::AstronomyTimeZoneInfo& timeZone);
    static std::string HorizontalLabel(GraphGridPeriod type, double updatePeriod, double jdUtc,
                                       const Astronomy::AstronomyTimeZoneInfo& timeZone);

    double HorizontalGridItemPeriod = 0, HorizontalGridLabelPeriod = 0, HorizontalGridUpdatePeriod_ = 0;

    // What the tests and the layers read back.
    const std::vector<Engine::Ref<GraphGridItem>>& HorizontalGridItems() const { return _horizontalGridItems; }
    const std::vector<Engine::Ref<GraphGridItem>>& VerticalGridItems() const { return _verticalGridItems; }
    const std::vector<Engine::Ref<GraphLineMesh>>& LineMeshes() const { return _lineMeshes; }
    const std::vector<Engine::Ref<Interface::Sprite>>& LinePoints() const { return _linePoints; }
    const std::vector<std::unique_ptr<Sky::Trajectory>>& Trajectories() const { return _trajectories; }
    const NaturalViewer* Viewer() const { return _viewer.get(); }
    bool MainIsSatellite() const;

protected:
    std::shared_ptr<Sky::INavigator> Navigator() const;
    Sky::IObjects* Objects() const;
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;
    // Styles the node from the style service and puts it on the provider's layer.
    void Dress(Engine::SceneObject* node) const;
    Engine::SceneObject* Make(const std::shared_ptr<const Engine::Template>& original,
                              Interface::Control* parent) const;
    virtual void DressHorizontalItem(GraphGridItem&) {}
    void UpdateLineColors();

    std::string _linePastColorTag, _lineFutureColorTag;
    Engine::Ref<Engine::Camera> _mainCamera;
    bool _init = false;
    int modeListener_ = 0;
    bool modeSubscribed_ = false;
    std::unique_ptr<NaturalViewer> _viewer;
    Sky::ITimeProvider* _timeProvider = nullptr;
    std::vector<std::shared_ptr<Sky::SkyObject>> _skyObjects;
    std::vector<std::unique_ptr<Sky::Trajectory>> _trajectories;
    std::vector<std::shared_ptr<GraphObjectBase>> _trajectoryObjects;
    std::vector<Engine::Ref<GraphLineMesh>> _lineMeshes;
    std::vector<Engine::Ref<Interface::Sprite>> _linePoints;
    std::vector<Engine::Ref<GraphGridItem>> _horizontalGridItems, _verticalGridItems;
    // Design size of the layer the lines were made in, points.
    Engine::Vector2 lineParentSize_;
};

} // namespace Morvane::Noctilo
