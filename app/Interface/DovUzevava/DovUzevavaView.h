#pragma once
#include "common/Interface/Controls/Control.h"
#include "common/Utils/Event.h"
#include "math/AnimatedFloat.h"
#include "platform/Scene/Ref.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Morvane::Interface {
class Button;
class Sprite;
class SpriteText;
} // namespace Morvane::Interface
namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Sky {
class INavigator;
class SkyObject;
namespace SkyCalculator {
class SkyObjectCache;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

namespace Calendar {
class CalendarDataFormatter;
}
class DovUzevavaVList;
class PlotControl;

// The night's screen below its bar: the selected event's details (title,
// icon, plot, description, the in-sky button) and the picture grid. A new
// day fades the view out and back in around the new content. Main thread only.
class DovUzevavaView : public Interface::Control {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;

    // What the view asks of the app; the app's own services unless set before it wakes.
    struct Services {
        std::function<std::string(const CalendarEvent&)> title;
        std::function<std::string(const CalendarEvent&, double jdUtc)> description;
        std::function<std::shared_ptr<Sky::SkyObject>(const CalendarEvent&)> firstObject;
        std::function<void(Sky::SkyObject*, Interface::Sprite*)> setIcon;
        std::function<std::string(Sky::SkyObject*)> analyticsTag;
        std::function<void(const std::string& id)> logSelect;
        std::function<const Astronomy::AstronomyTimeZoneInfo&()> timeZone;
        std::function<void()> playClick;
        std::shared_ptr<Sky::INavigator> navigator;
        std::shared_ptr<Sky::SkyObject> sun;
        static Services FromRegistry();
    };

    Engine::Ref<Interface::Control> plotZone;
    Engine::Ref<PlotControl> plotControl;
    Engine::Ref<DovUzevavaVList> list;
    Engine::Ref<Interface::SpriteText> title;
    Engine::Ref<Interface::Button> inSkyButton;
    Engine::Ref<Interface::SpriteText> description;
    Engine::Ref<Interface::Sprite> icon;
    float _animationTime = 0.5f;
    Services services;
    bool servicesSet = false;

    Event<> EventsReceived;
    Event<> ContentUpdated;
    Event<> AnimationFinished;
    Event<const CalendarEvent&> OnSkyButtonClicked;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    void OnLayout() override;

    void SubscribeAndRequest(double jdUtc);
    bool IsEventsReceived() const;
    void ResetEvents();
    void Apply(const CalendarEvent& event);
    void EventPictureClick(const CalendarEvent& event);
    void OnButtonClick(const CalendarEvent& event);
    void WillApplyOrientation() { _needLayout = true; }
    bool IsAnimating() const { return _animatedFloat.Processing(); }
    const std::optional<CalendarEvent>& Shown() const { return shown_; }
    double Jd() const { return _jd; }

    static void RegisterComponentType();

private:
    void OnEventsReceived();
    void ShowContentIfReady();
    void LogSelection(const CalendarEvent& event);
    void ArrangeLayout();
    // The smaller side of `expected` (the view's own size when none) less the plot zone's side borders.
    float GetPlotZoneDefaultWidth(std::optional<Engine::Vector2> expected = std::nullopt) const;

    bool _firstSelection = true;
    double _jd = 0;
    MathLib::AnimatedFloat _animatedFloat;
    bool _needLayout = true;
    int pictureSubscription_ = -1, eventsSubscription_ = -1;
    std::optional<CalendarEvent> shown_;
    Engine::Vector2 lastSize_;
};

} // namespace Morvane::Noctilo
