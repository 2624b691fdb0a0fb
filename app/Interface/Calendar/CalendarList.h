/*
 * Holds two event sets and shows one at a time through the section and item overrides of the base
 * list control. Init comes first, since it supplies the services and sections; SetState gives the
 * date that ResetScroll and NearestHeader work from. User actions and header visibility go out
 * through the std::function members, which the owner may leave empty.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Interface/Calendar/CalendarListSections.h"
#include "common/Interface/Controls/ListControl.h"

namespace Engine {
class Template;
}
namespace Morvane::Interface {
class SpriteText;
}
namespace Morvane::Service::Media {
class IMediaDataProvider;
}
namespace Morvane::Sky {
class ITimeProvider;
namespace Media {
class ISkyMediaProvider;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Calendar {

// The calendar panel's list: all events or the events with reminders, in
// sections by local calendar date under date headers, each row with picture,
// title, time and an open button. It remembers the events tab's scroll
// position, scrolls back to the panel's date on request and reports whether
// that date's header is on screen. The panel owns the event lists. Main thread.
class CalendarList : public Interface::ListControl {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using Events = std::optional<std::vector<CalendarEvent>>;
    static constexpr const char* kHeaderTemplate = "Templates/Interface/Calendar/CalendarHeader";
    static constexpr const char* kHeaderNowTemplate = "Templates/Interface/Calendar/CalendarHeaderNow";
    static constexpr const char* kItemTemplate = "Templates/Interface/Calendar/CalendarListItem";
    static constexpr const char* kPictureTemplate = "Templates/Interface/Calendar/CalendarListPicture";

    // May stay null; the code that shows and sizes it then does nothing.
    Interface::SpriteText* _emptyDescription = nullptr;
    float _emptyDescriptionLandscapeWidth = 420, _emptyDescriptionPortraitWidth = 280;

    std::function<void(const CalendarEvent&)> OnSelectItem, OnOpenItem;
    // Its result is put straight after the event type name in the row title.
    std::function<std::string(const CalendarEvent&)> GetEventObjectNames;
    std::function<void(bool)> OnNearestDateVisibilityChanged;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void Init(Events events, Events notificationEvents, bool eventsTab);
    void SwitchTab(bool eventsTab);
    void ResetScroll(bool animated);
    // Stores the date and nothing more: existing headers are not rebuilt and the list does not
    // scroll, so call ResetScroll to move there.
    void SetState(double jdUtc) { _jd = jdUtc; }
    void UpdateNotificationEvents(Events notificationEvents);
    double NearestHeader();
    bool EventsTab() const { return _eventsTab; }
    double Jd() const { return _jd; }
    // Describes the current tab only and changes whenever the events are parsed again.
    const CalendarListSections& Sections() const { return sections_; }
    float LastScrollPos() const { return _lastScrollPos; }

    int SectionCount() override { return static_cast<int>(sections_.SectionCount()); }
    int ItemCount(int section) override;
    float GetHeaderSpace(int section) override;
    float GetItemSpace(int section, int index) override;
    Interface::Control* CreateHeader(int section) override;
    Interface::Control* CreateItem(int section, int index) override;

private:
    void LoadTemplates();
    void ParseItems();
    void FitEmptyDescription();
    const Astronomy::AstronomyTimeZoneInfo& Zone() const;
    const CalendarEvent* EventAt(int section, int index) const;

    std::shared_ptr<const Engine::Template> _headerTemplate, _headerNowTemplate, _itemTemplate, _pictureTemplate;
    // Measured once from the templates and used for every header and row, so the list can be laid
    // out without building them.
    float headerHeight_ = 0, itemHeight_ = 0;
    // An absent value is passed to the sections as a null pointer, an empty list as a pointer to
    // it.
    Events _events, _notificationEvents;
    CalendarListSections sections_;
    Sky::Media::ISkyMediaProvider* _skyMediaProvider = nullptr;
    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    Sky::ITimeProvider* _timeProvider = nullptr;
    std::unique_ptr<Sky::SkyCalculator::DataFormatter> _dataFormatter;
    // Scroll position to restore when the events tab is opened again.
    float _lastScrollPos = 0;
    bool _eventsTab = true;
    LongScrollCheck longScroll_;
    // Set by SwitchTab and cleared by the layout that reports header visibility.
    bool _tabWasChanged = false;
    // Julian date in UTC; 0 means that no date has been set yet.
    double _jd = 0;
    // -1 means not subscribed.
    int orientationSubscription_ = -1;
    // Picture requests keep a weak pointer to this and drop their answer once it has expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo::Calendar
