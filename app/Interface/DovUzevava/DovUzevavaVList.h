#pragma once
#include "common/Interface/Controls/ListControl.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Utils/Event.h"
#include "platform/Scene/Ref.h"
#include "sky/SkyCalculator/CalendarEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Service::Media {
class IMediaDataProvider;
}

namespace Engine {
class Template;
}

namespace Morvane::Noctilo {

class DovUzevavaItem;

// The night's events as rows of pictures with captions: asks the calendar
// service for a local night, keeps one event selected across refills and
// reports the selection. Answers for another night than the last request
// are dropped. Main thread only.
class DovUzevavaVList : public Interface::ListControl {
public:
    using CalendarEvent = Sky::SkyCalculator::CalendarEvent;
    using Images = std::vector<Service::Media::ImageMediaItemPtr>;
    using EventsHandler = std::function<void(const std::vector<CalendarEvent>&, double)>;

    static constexpr float XSpace = 4, YSpace = 28, PicAspect = 1.7777778f;

    // What the grid asks of the app; the app's own services unless set.
    struct Services {
        std::function<void(double localNightJd)> requestEvents;
        // Subscribes to the answers and gives the subscription; `unsubscribe` ends it.
        std::function<int(EventsHandler)> subscribe;
        std::function<void(int)> unsubscribe;
        std::function<bool(const CalendarEvent&)> hasNotification;
        // The pictures of an event (its first object's for an above-horizon event); absent: none.
        std::function<void(const CalendarEvent&, std::function<void(const Images&)>)> requestMedia;
        std::function<std::string(const CalendarEvent&)> title;
        std::function<void()> playClick;
        std::function<const Astronomy::AstronomyTimeZoneInfo&()> timeZone;
        std::function<bool()> isTablet;
        Service::Media::IMediaDataProvider* mediaData = nullptr;
        static Services FromRegistry();
    };

    std::shared_ptr<const Engine::Template> imageTemplate;
    Services services;
    bool servicesSet = false;
    Event<const CalendarEvent&> OnEventPictureClicked;
    Event<> EventsReceived;

    void Awake() override;
    void OnDestroy() override;
    void OnLayout() override;

    void SubscribeAndRequest(double jdUtc);
    void RequestEvents(double jdUtc);
    void ResetEvents();
    void ParseEvents(const std::vector<CalendarEvent>& events, double nightJd);
    bool IsEventsReceived() const { return events_ && !events_->empty(); }
    void FillContent();
    void SelectItem(int index);
    void PictureClicked(int index);
    void ColorizeItem(int index, bool selected, bool force);
    static bool IsEqualEventObjects(const CalendarEvent* e1, const CalendarEvent* e2);
    DovUzevavaItem* PictureItem(const CalendarEvent& event) const;

    // Pictures a row: a tablet 3 upright and 1 on its side; a phone 3 upright,
    // and on its side 3 below the display aspect (height over width) 9/19, else 2.
    static int GetPicsInRow(float screenWidth, float screenHeight, bool isTablet);
    int PicsInRow() const;
    float PictureWidth() const;
    float PictureHeight() const { return PictureWidth() / PicAspect; }

    int ItemCount(int section) override;
    Interface::Control* CreateItem(int section, int index) override;
    float GetItemSpace(int section, int index) override;
    bool WillItemDestroy(Interface::Control*, int, int) override { return true; }

    int SelectedIndex() const { return selectedIndex; }
    const std::optional<std::vector<CalendarEvent>>& Events() const { return events_; }
    const std::map<int, Engine::Ref<DovUzevavaItem>>& Items() const { return _items; }
    double RequestedNight() const { return requestedNight_; }

    static void RegisterComponentType();

private:
    void RequestMedia(const CalendarEvent& event);

    std::map<int, Engine::Ref<DovUzevavaItem>> _items;
    std::vector<std::pair<CalendarEvent, Engine::Ref<DovUzevavaItem>>> _calendarEvents;
    Engine::Vector2 prevSize;
    int selectedIndex = -1;
    std::optional<CalendarEvent> _selectedCalendarEvent;
    std::optional<std::vector<CalendarEvent>> events_;
    bool _isSubscribed = false;
    bool _updated = false;
    int subscription_ = 0;
    double requestedNight_ = 0;
};

} // namespace Morvane::Noctilo
