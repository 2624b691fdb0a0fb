#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Interface/Navigation/QuizToOpenInfo.h"
#include "app/Interface/ServerScreens/ServerScreens.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {
class IObjects;
class SkyObject;
class Satellite;
} // namespace Morvane::Sky
namespace Morvane::Initializer {
class ShortcutInitializer;
}
namespace Morvane::Sky::SkyCalculator {
class CalendarEvent;
}
namespace Morvane::Sky::Calendar {
class ICalendarDataProvider;
}
namespace Morvane::Noctilo::PlanetsPanel {
class IPlanetsDataProvider;
}

namespace Morvane::Noctilo {

// Turns whatever opens or re-enters the app from outside (links, home-screen
// shortcuts, tapped notifications, user activities) into a selection in the
// sky or a panel. The main screen makes one, fills the hooks and the services,
// calls Subscribe, and Unsubscribe at its end; an empty hook is skipped.
// Links are outside input: ids must fit 32 bits, dates must read as finite
// numbers, and anything else selects nothing. Main thread.
class ExternalLaunchManager {
public:
    static constexpr const char* ExternalKey = "External";
    static constexpr const char* ObjectPattern_TypeId =
        R"(^typeID=([\d]+)&objectID=([\d]+)($|&jd=([0-9]*(?:\.[0-9]*)?)?))";
    static constexpr const char* ObjectPattern_Type = R"(^type=([\w]+)&objectID=([\d]+)($|&jd=([0-9]*(?:\.[0-9]*)?)?))";
    static constexpr const char* ObjectPattern_Name = R"(^objectName=([\w]+))";
    static constexpr const char* EventPattern = R"(^eventID=([\w|-]+)($|&jd=([0-9]*(?:\.[0-9]*)?)?))";

    using Action = std::function<void()>;
    using SkyObjectPtr = std::shared_ptr<Sky::SkyObject>;
    // Runs before the selector's own work and calls `done` when it may go on.
    using BeforeSelect = std::function<void(Action done)>;

    // What the manager acts on; the main screen fills them from the sky core
    // and the navigation stack, tests with recorders.
    struct Services {
        Sky::IObjects* objects = nullptr;
        Morvane::Initializer::ShortcutInitializer* shortcuts = nullptr;
        // The registered calendar when none is given.
        Sky::Calendar::ICalendarDataProvider* calendar = nullptr;
        // The registered planets data provider when none is given.
        const PlanetsPanel::IPlanetsDataProvider* planets = nullptr;
        std::function<bool()> locationIsDetermined;
        std::function<bool()> isTransitInProgress, isMainScreenOpened, isInfoViewOnTop, isInfoAnimating;
        // Rolls the info panel back (its ExternalClose), then runs the action.
        std::function<void(Action)> externalCloseInfoView;
        std::function<void(Action)> backToMainScreen, minimizeTopPanel;
        // Runs the action once, when the close-up camera has zoomed out.
        std::function<void(Action)> onceInfoCameraZoomedOut;
        // The sky selector: select, move to it, and for a date set the time.
        std::function<void(SkyObjectPtr, double jdUtc, BeforeSelect)> selectObject;
        std::function<void(std::shared_ptr<Sky::Satellite>)> addSatellite;
        std::function<SkyObjectPtr()> santa;
        std::function<void(const std::string& searchText)> openSearch;
        Action spotterOnWithChecks, spotterResetPause, spotterOff, stopTimeSpinner;
        // Whether a screen of the main server's has its server (ServerScreens when empty), and what a
        // link to one without it does instead (an alert that says so when empty).
        std::function<bool(ServerScreens::Screen)> hasServer;
        std::function<void(ServerScreens::Screen)> noServer;
    };

    explicit ExternalLaunchManager(Services services);
    ~ExternalLaunchManager();
    ExternalLaunchManager(const ExternalLaunchManager&) = delete;
    ExternalLaunchManager& operator=(const ExternalLaunchManager&) = delete;

    // Hooks of the main screen.
    std::function<void(Action)> SetActionAfterPanelClosed;
    std::function<void(const std::string& missionId)> SelectMission;
    // The shortcut's opening of the Vuv Oved panel; without it the shortcut opens it as a link does.
    Action OpenVuvOvedShortcut;
    Action OpenVuvOved, OpenLocationListPanel, OpenDovUzevava, OpenEmailSubscription, OpenCalendar, OpenNXKVideos,
        OpenQuizFeed, OpenNewsFeed, OpenInfographicsFeed, OpenPlanets;
    std::function<void(const std::string&id, bool external)> OpenCalendarItem, OpenNewsFeedItem;
    std::function<void(const QuizToOpenInfo&, bool external)> OpenQuizFeedItem;
    std::function<void(const std::string& id)> OpenInfographicsFeedItem;
    std::function<void(const std::string& day)> OpenPlanetsDay;
    std::function<bool()> IsAnyOpenedOrAnimating;
    Action ClosePlanetrail;

    Event<> SkipNextInterstitial;

    // The sky time an event is shown at: its start, or the start of an elongation's or opposition's visibility.
    static double EventSkyJd(const Sky::SkyCalculator::CalendarEvent& event);

    bool IsExternalLaunch() const { return isExternalLaunch_; }
    bool ShouldShowIntroOrLocationListPanel() const;

    void Subscribe();
    void Unsubscribe();

    bool OpenedByURL(const std::string& url) { return OpenedByURL(url, false); }
    bool OpenedByURLInternal(const std::string& url) { return OpenedByURL(url, true); }
    void SelectObjectFromExternal(Sky::SkyObjectType type, std::int32_t id, double jdUtc, bool fromInside);
    void SelectByURL(const std::string& parameters, bool fromInside);
    void ShowPanelByURL(const std::string& target);
    void TryOpenPanel(Action operation);
    // TryOpenPanel for a screen that needs its server; without one, says so instead of opening it.
    void TryOpenServerScreen(ServerScreens::Screen screen, Action operation);

    void RemotePushAccepted(const Json& userInfo, const std::string& json);
    void LocalPushAccepted(const Json& userInfo, const std::string& json);
    // A shortcut kept while the place was unknown is carried out now, when it can be.
    void CheckPendingShortcut();
    void OnShortcutCall(const std::string& shortcutType);
    void OnUserActivity(const std::string& json);

    // Reading link numbers: ASCII digits that fit, or none.
    static std::optional<std::int32_t> ParseObjectId(const std::string& digits);
    // "" is 0; "." or a text that is no finite number is none.
    static std::optional<double> ParseJulianDate(const std::string& text);
    // A type by name (any case) or by number; none for no type.
    static std::optional<Sky::SkyObjectType> ParseObjectType(const std::string& text);

private:
    bool OpenedByURL(const std::string& url, bool fromInside);
    void LogEvent(const std::string& source, const std::string& text);
    void OpenStarSpotter();
    void Select(const SkyObjectPtr& object, double jdUtc, bool fromInside);
    bool LocalPushObject(const Json& userInfo, const Json* object);

    Services s_;
    bool isExternalLaunch_ = false;
    int urlSubscription_ = 0, shortcutSubscription_ = 0, spotlightSubscription_ = 0, userActivitySubscription_ = 0,
        localPushSubscription_ = 0, remotePushSubscription_ = 0;
    bool subscribed_ = false;
    // Drops posted steps that outlive the manager.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Noctilo
