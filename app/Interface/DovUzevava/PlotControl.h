#pragma once
#include "common/Interface/Controls/Control.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Template;
}
namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Sky {
class INavigator;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

class PlaneLineMesh;

// The altitude of one sky object over a night: the curve from -90° to +90°,
// a marker now, the horizon, ticks, local midnights, the night's twilight and
// darkness, and rise, culmination and set tags kept apart. It rebuilds on
// `Apply` and when a layout finds its size changed. Main thread only.
class PlotControl : public Interface::Control {
public:
    static constexpr int MIN_NIGHT_ZONE_WIDTH = 10;
    static constexpr int MIN_DIST_BETWEEN_TAGS = 5;
    static constexpr int POINTS_COUNT = 100;
    static constexpr int HORIZONTAL_AXIS_SHIFT = 0;
    static constexpr int VERTICAL_INSET = 30;
    // -6° is the civil twilight's limit, not the nautical one; the darkness the
    // plot shows ends there, so the value stays.
    static constexpr int NAUTICAL_TWILIGHT_DEGREE = -6;
    static constexpr int TAGS_LEFT_INSET = 20;

    Engine::Ref<PlaneLineMesh> planeLineMesh;
    Engine::Ref<Interface::Control> point;
    Engine::Ref<Interface::Control> horizontalAxis;
    Engine::Ref<Interface::Control> midnightLineTransform;
    std::shared_ptr<const Engine::Template> midnightLineTemplate;
    Engine::Ref<Interface::Control> nightZonesTransform;
    std::shared_ptr<const Engine::Template> nightZoneTemplate;
    Engine::Ref<Interface::Control> tagTransform;
    std::shared_ptr<const Engine::Template> tagTemplate;
    Engine::Ref<Interface::Control> ticksTransform;
    std::shared_ptr<const Engine::Template> ticksTemplate;

    // Set by the owner: the sky's observer and the Sun the night is read from.
    std::shared_ptr<Sky::INavigator> navigator;
    std::shared_ptr<Sky::SkyObject> sun;
    // The real current moment (UTC Julian date); tests fix it.
    std::function<double()> nowJd;

    void Apply(std::shared_ptr<Sky::SkyObject> object, double fromJD, double toJD,
               const Astronomy::AstronomyTimeZoneInfo& zone);
    void UpdatePlot();
    void UpdateLineColor(float opacity, bool force);
    float DegToY(double deg, bool inPoints);
    std::vector<MathLib::Vector3D> LinePoints(const std::shared_ptr<Sky::SkyObject>& object, double fromJD,
                                              double toJD);
    void SetSkyObjectMark(double now);
    void SetMidnightLines();
    void SetNightZones();
    void SetTags();
    void SetTicks();
    void Layout(Control* parent) override;
    void OnLayout() override;

    const std::shared_ptr<Sky::SkyObject>& SelectedObject() const { return selectedObject; }
    double FromJD() const { return fromJD; }
    double ToJD() const { return toJD; }
    // Horizontal position in points of a date.
    float X(double jdUtc);
    // The index of the curve's current point for a moment.
    static int CurrentIndex(double now, double fromJD, double toJD);

    // A night zone in points: its left border and the lengths of its three parts.
    struct Zone {
        float offset, evening, darkness, morning;
    };
    // A placed tag: 0 rise, 1 culmination, 2 set, and its time.
    struct PlacedTag {
        int kind;
        double jdUtc;
    };
    const std::vector<Zone>& Zones() const { return zones_; }
    const std::vector<PlacedTag>& Tags() const { return placedTags_; }

    static void RegisterComponentType();

private:
    void Clear();
    // The container's children in order, made from the template when short; all deactivated.
    std::vector<Interface::Control*> Children(Interface::Control* container,
                                              const std::shared_ptr<const Engine::Template>& t, std::size_t count);
    void DrawZones(const std::vector<Zone>& zones);

    std::shared_ptr<Sky::SkyObject> selectedObject;
    double fromJD = 0, toJD = 0;
    Engine::Vector2 _lastSize;
    const Astronomy::AstronomyTimeZoneInfo* _timeZone = nullptr;
    std::vector<Zone> zones_;
    std::vector<PlacedTag> placedTags_;
};

} // namespace Morvane::Noctilo
