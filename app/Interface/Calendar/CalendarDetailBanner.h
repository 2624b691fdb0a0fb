#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Interface/Controls/ListControl.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Interface {
class Button;
class CheckBox;
class SpriteText;
namespace NewsFeed {
class InfoBlock;
}
} // namespace Morvane::Interface
namespace Morvane::Service::Media {
class IMediaDataProvider;
class MediaPicture;
class Scaler;
} // namespace Morvane::Service::Media
namespace Morvane::Noctilo::VuvOved {
class EventBodiesPicture;
}
namespace Morvane::Sky {
class ITimeProvider;
namespace Media {
class ISkyMediaProvider;
}
namespace Calendar {
class ICalendarDataProvider;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Calendar {

// The scrolling body of the event card: title, time and reminder box, the
// event's picture, its description blocks and the in-sky and share buttons,
// which float below the content in portrait when there is room, else end the
// list, and sit in the title row in landscape. Rows scrolled off are kept.
// Main thread.
class CalendarDetailBanner : public Interface::ListControl {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    static constexpr float OffsetCoef = 0.6666667f;

    Interface::Control* _pictureControl = nullptr;
    Service::Media::MediaPicture* _mediaPicture = nullptr;
    Service::Media::Scaler* _scaler = nullptr;
    // The event's bodies or icon, drawn here while no served picture is in.
    VuvOved::EventBodiesPicture* _ownPicture = nullptr;
    Interface::Control* _viewControl = nullptr;
    Interface::Control* _titleControl = nullptr;
    Interface::SpriteText* _title = nullptr;
    Interface::SpriteText* _time = nullptr;
    Interface::CheckBox* _timeButton = nullptr;
    Interface::Control* _buttons = nullptr;
    Interface::Button* _inSkyButton = nullptr;
    Interface::Button* _shareButton = nullptr;
    float _imageAspect = 0.5625f;
    float _space = 8;

    std::function<std::string(const CalendarEvent&)> GetEventObjectNames;
    std::function<bool(const CalendarEvent&)> NotificationClick;
    std::function<void(const CalendarEvent&)> ShareClick, InSkyClick;
    std::function<void()> TextBlockHrefClick;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void Init(const CalendarEvent& event, std::optional<bool> hasNotification, bool isExternalLaunch);
    void DestroyBlocks();
    void OnNotificationPermissionChanged();
    void OnCalendarDataUpdated(bool success, bool changed);

    const std::optional<CalendarEvent>& Event() const { return _calendarEvent; }
    bool AreButtonsInList() const { return _areButtonsInList; }
    std::size_t BlockSlots() const { return _descriptionBlocks.size(); }
    std::size_t BlockViews() const;

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    bool WillItemDestroy(Interface::Control*, int, int) override { return false; }

    // The card time text: a shower's peak as its date, an instant as date and time, a span over
    // two local dates as both dates, else the date with both times. Local dates in `zone`.
    static std::string FormatTime(const CalendarEvent& e, const Astronomy::AstronomyTimeZoneInfo& zone);
    // The line under the time where no user service manager wakes a closed app for its reminders.
    static std::string ReminderNeedsAppOpenText();

private:
    void CreateTextBlocks(const std::string& description);
    std::string Description(const CalendarEvent& e) const;
    void LayoutControl(float width, float height);
    void PutButtons(Interface::Control* parent, bool inList);
    void OnTimeButtonClick();

    Sky::Calendar::ICalendarDataProvider* _calendarDataProvider = nullptr;
    Sky::Media::ISkyMediaProvider* _skyMediaProvider = nullptr;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    Sky::ITimeProvider* _timeProvider = nullptr;
    std::vector<Interface::NewsFeed::InfoBlock*> _descriptionBlocks;
    std::optional<CalendarEvent> _calendarEvent;
    bool _hasNotification = false;
    bool _isExternalLaunch = false;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int _constItems = 2;
    bool _isButtonsAtBottomInPortrait = true, _isButtonsInCenterInLandscape = true;
    bool _areButtonsInList = false;
    int buttonsLayer_ = 0;
    int dataSubscription_ = -1, permissionSubscription_ = -1;
    std::shared_ptr<int> request_ = std::make_shared<int>(0);
};

} // namespace Morvane::Noctilo::Calendar
