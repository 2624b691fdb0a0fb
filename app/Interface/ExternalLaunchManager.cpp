/*
 * Takes in app links, shortcuts, push payloads and user activities, checks the numbers or names
 * they carry, and hands the result to Select for a sky object or to TryOpenPanel for a screen.
 * Subscribe attaches the sources and Unsubscribe detaches them, with the destructor as a second
 * way there. A Julian date of 0 means "no date given" along the whole path, from the parsers to
 * the sky selector. Much of the work finishes later: Select posts its last step to the Dispatcher,
 * and TryOpenPanel leaves its action waiting behind the intro or location list. Callbacks that may
 * run late therefore look at alive_, and the screen state is read when a step runs, not when the
 * request came in.
 */
#include "app/Interface/ExternalLaunchManager.h"
#include "platform/Core/JsonReader.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "app/Interface/Alerts/IMiscellaneousAlertController.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/LinkOpener.h"
#include "common/Localization/Localization.h"
#include "common/Network/LogRedaction.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/ExternalActivity.h"
#include "common/Utils/UnicodeRegex.h"
#include "common/Versions.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Satellites/ISatellitesLoader.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/ICalendarDataProvider.h"

namespace Morvane::Noctilo {

using Morvane::NotificationScript;
using Sky::SkyObjectType;
using Sky::SkyCalculator::CalendarEvent;

namespace {

// The four select patterns, compiled once.
struct SelectPatterns {
    // Group 1 is the type, group 2 the id, and group 4 the date inside the optional tail of group
    // 3. "typeID=2&objectID=31&jd=2460000.5" gives "2", "31" and "2460000.5". The pattern below
    // for named types keeps the same numbering, which lets SelectByURL read both with one helper.
    UnicodeRegex typeId{ExternalLaunchManager::ObjectPattern_TypeId};
    UnicodeRegex type{ExternalLaunchManager::ObjectPattern_Type};
    UnicodeRegex name{ExternalLaunchManager::ObjectPattern_Name};
    // One group fewer than the object patterns: the event id is group 1 and the date group 3.
    UnicodeRegex event{ExternalLaunchManager::EventPattern};
};
const SelectPatterns& Patterns() {
    // Built on the first call, so the patterns cost nothing until a select link arrives.
    static const SelectPatterns patterns;
    return patterns;
}

std::string ForLog(const std::string& link) { return Network::LogRedaction::Link(link); }

// Compares byte by byte, so case is folded one byte at a time. The casts to unsigned char are
// needed because tolower is undefined for negative char values.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The length test comes first: without it the subtraction would wrap around for a text shorter
// than its ending.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Versions up to 2.3.10 asked for the notification permission on their own.
bool AskedBeforeByOldVersion() {
    const VersionNumber v = Versions::Version();
    const std::array<int, 4> a{v.Major(), v.Minor(), v.Build(), v.Revision()}, limit{2, 3, 10, -1};
    return a <= limit;
}

// A 64-bit integer, or the decimal text of one, as notification payloads carry them.
std::optional<std::int64_t> PayloadInteger(const Json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    // Nineteen digits is the length of the largest 64-bit value, yet some 19-digit texts are still
    // too large. For those stoll throws std::out_of_range, so a caller has to sit inside a try, as
    // RemotePushAccepted and LocalPushObject do.
    if (text.empty() || text.size() > 19) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoll(text);
}

// Passes 0 to 2147483647 and turns the rest into none, so the narrowing cast cannot change the
// value. None in gives none out, which lets it wrap PayloadInteger directly.
std::optional<std::int32_t> FitsObjectId(std::optional<std::int64_t> value) {
    if (!value || *value < 0 || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// Text follows the link rules of ParseJulianDate, so "" reads as 0, which means no date. A JSON
// number only has to be finite. Other kinds, such as null, booleans or arrays, give none.
std::optional<double> PayloadNumber(const Json& value) {
    if (value.is_number()) {
        double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) return ExternalLaunchManager::ParseJulianDate(value.get<std::string>());
    return std::nullopt;
}

std::string JdText(double jdUtc) {
    // As the invariant culture writes a double: shortest round-trip form.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", jdUtc);
    // Tries one more significant digit each time until the text reads back as the same double.
    // 2460000.5 stops at precision 8 with "2460000.5". Seventeen digits are enough for any finite
    // double, so the loop ends with an exact text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, jdUtc);
        if (std::strtod(buffer, nullptr) == jdUtc) break;
    }
    return buffer;
}

} // namespace

// Attaches no handlers; that waits for Subscribe, by which time the owner can have filled the
// hooks.
ExternalLaunchManager::ExternalLaunchManager(Services services) : s_(std::move(services)) {
    Engine::Debug::Log("InitExternalLaunch");
    if (AskedBeforeByOldVersion())
        if (auto* notifications = NotificationScript::Instance()) notifications->IsAskedForRegistration(true);
}

// The flag goes down before the handlers are removed, so a link handler that is still held
// somewhere answers false instead of touching a destroyed object. The shortcut service is used
// once more in Unsubscribe, so it must outlive this manager.
ExternalLaunchManager::~ExternalLaunchManager() {
    *alive_ = false;
    Unsubscribe();
}

// While this is true, panels and shortcuts have to wait. An empty locationIsDetermined service
// counts as "determined", which leaves the tutorial flag alone to decide.
bool ExternalLaunchManager::ShouldShowIntroOrLocationListPanel() const {
    return States::shouldShowTutorial || (s_.locationIsDetermined && !s_.locationIsDetermined());
}

// --- numbers ---------------------------------------------------------------

std::optional<std::int32_t> ExternalLaunchManager::ParseObjectId(const std::string& digits) {
    // Unicode digits match \d but are not numbers here; ids are 32-bit.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // At most ten digits reach this point, so stoll cannot overflow. "2147483648" gets this far
    // and is then refused by FitsObjectId for not fitting 32 bits.
    return FitsObjectId(std::stoll(digits));
}

// Accepts digits with at most one point, so "2460000.5", "5." and ".5" pass, while "-1", "1e5" and
// "1.2.3" give none. Since the characters are checked first, strtod never sees a sign, an
// exponent, a hex number or "inf".
std::optional<double> ExternalLaunchManager::ParseJulianDate(const std::string& text) {
    // A link may end in "&jd=" with nothing after it; that is read as no date, not as an error.
    if (text.empty()) return 0.0;
    if (text.size() > 32) return std::nullopt;
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    // Catches a lone ".", which has passed the character check without holding a number.
    if (!digit) return std::nullopt;
    const double value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<SkyObjectType> ExternalLaunchManager::ParseObjectType(const std::string& text) {
    // The position in this table is the enum value used in the cast below, so the order must
    // follow SkyObjectType. "planet" gives 2, as does the text "2".
    static const char* const kNames[] = {
        "None",     "Star",  "Planet", "Constellation", "DeepSpace", "MeteorShower",   "Satellite",
        "Asteroid", "Dwarf", "Comet",  "Mission",       "UFO",       "SatelliteGroup", "LastSkyObjectType"};
    int value = -1;
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
        if (EqualsIgnoringCase(text, kNames[i])) value = i;
    // Numbers are tried after the names. The table has 14 entries, so "13" is the highest number
    // accepted and "14" gives none.
    if (value < 0) {
        auto number = ParseObjectId(text);
        if (!number || *number >= static_cast<int>(std::size(kNames))) return std::nullopt;
        value = *number;
    }
    // Both "None" and "0" end up here, so a caller never receives the empty type as a valid one.
    if (value == 0) return std::nullopt;
    return static_cast<SkyObjectType>(value);
}

// --- subscriptions -----------------------------------------------------------

void ExternalLaunchManager::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (auto* urls = OpenURLManager::Instance())
        // The link manager outlives this one when it goes first; a late link then finds nothing to open it.
        urlSubscription_ =
            urls->AddOpenedByURL([this, alive = alive_](const std::string& url) { return *alive && OpenedByURL(url); });
    // The app's own links from content (article pop-ups, in-text links) come back in here.
    if (auto* internal = ServiceInitializer::Instance<Apps::InternalLaunchManager>())
        internal->RedirectInternalURL = [this, alive = alive_](const std::string& url) {
            if (*alive) OpenedByURLInternal(url);
        };
    Interface::LinkOpener::SetDeepLinkHandler([this, alive = alive_](const std::string& href) {
        // rfind with position 0 is a "starts with" test. An address with another scheme, such as
        // https, gets false and never reaches the parser.
        const bool own =
            href.rfind("self://", 0) == 0 || href.rfind("noctilo2://", 0) == 0 || href.rfind("noctilo2free://", 0) == 0;
        return own && *alive && OpenedByURLInternal(href);
    });
    if (s_.shortcuts) {
        shortcutSubscription_ =
            s_.shortcuts->ShortcutReceived().Subscribe([this](const std::string& type) { OnShortcutCall(type); });
        // Comes after the subscription, so that a shortcut already waiting finds its handler in
        // place.
        s_.shortcuts->CheckShortcut();
    }
    if (auto* activity = ExternalActivity::Instance()) {
        // No device search index is attached here, so those activities are dropped.
        spotlightSubscription_ = activity->Subscribe(ExternalActivity::Type::Spotlight, [](const std::string&) {});
        userActivitySubscription_ = activity->Subscribe(ExternalActivity::Type::UserActivity,
                                                        [this](const std::string& json) { OnUserActivity(json); });
    }
    if (auto* notifications = NotificationScript::Instance()) {
        localPushSubscription_ =
            notifications->OnLocalNotificationReceived([this](NotificationScript*, const NotificationEventArgs& e) {
                // A notification without a dictionary is passed on as a null Json, which
                // LocalPushAccepted and RemotePushAccepted drop at their is_object test after
                // logging it.
                LocalPushAccepted(e.dict.value_or(Json()), e.Json);
            });
        remotePushSubscription_ =
            notifications->OnRemoteNotificationReceived([this](NotificationScript*, const NotificationEventArgs& e) {
                RemotePushAccepted(e.dict.value_or(Json()), e.Json);
            });
    }
}

// Safe to repeat, since the flag is cleared at the start; the owner can call it and the destructor
// will then find nothing to do.
void ExternalLaunchManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // HasInstance is asked before Instance here and for the two singletons below, so one that is
    // already gone at shutdown is skipped.
    if (OpenURLManager::HasInstance())
        if (auto* urls = OpenURLManager::Instance()) urls->RemoveOpenedByURL(urlSubscription_);
    if (auto* internal = ServiceInitializer::Instance<Apps::InternalLaunchManager>())
        internal->RedirectInternalURL = nullptr;
    Interface::LinkOpener::SetDeepLinkHandler(nullptr);
    if (s_.shortcuts) s_.shortcuts->ShortcutReceived().Unsubscribe(shortcutSubscription_);
    if (ExternalActivity::HasInstance())
        if (auto* activity = ExternalActivity::Instance()) {
            activity->Unsubscribe(ExternalActivity::Type::Spotlight, spotlightSubscription_);
            activity->Unsubscribe(ExternalActivity::Type::UserActivity, userActivitySubscription_);
        }
    if (NotificationScript::HasInstance())
        if (auto* notifications = NotificationScript::Instance()) {
            notifications->RemoveLocalNotificationReceived(localPushSubscription_);
            notifications->RemoveRemoteNotificationReceived(remotePushSubscription_);
        }
}

// --- links -----------------------------------------------------------------

bool ExternalLaunchManager::OpenedByURL(const std::string& url, bool fromInside) {
    LogEvent("URL", url);
    Metrics::CrashReportHelper::Log("OpenedByUrl: " + ForLog(url));
    Engine::Debug::Log("OpenedByURL: " + ForLog(url));
    const auto [link, from] = OpenURLManager::ExtractFromParameter(url);
    const auto parsed = OpenURLManager::ParseURL(link);
    if (!parsed.command || parsed.command->empty() || !parsed.parameters || parsed.parameters->empty()) return false;
    const std::string& command = *parsed.command;
    const std::string& parameters = *parsed.parameters;
    // Set before the command is carried out, because hooks may run during the call and ask
    // IsExternalLaunch. The branch for unknown commands takes it back.
    isExternalLaunch_ = true;
    if (command == "select") {
        SelectByURL(parameters, fromInside);
    } else if (command == "show") {
        ShowPanelByURL(parameters);
    } else if (command == "news") {
        // The parameters are captured by value, here and in the branches below, because the action
        // may run long after this call has returned. The hook is looked up when the action runs.
        TryOpenServerScreen(ServerScreens::Screen::News, [this, parameters] {
            if (OpenNewsFeedItem) OpenNewsFeedItem(parameters, true);
        });
    } else if (command == "calendar") {
        TryOpenPanel([this, parameters] {
            if (OpenCalendarItem) OpenCalendarItem(parameters, true);
        });
    } else if (command == "quiz") {
        TryOpenServerScreen(ServerScreens::Screen::Quizzes, [this, parameters] {
            if (OpenQuizFeedItem) OpenQuizFeedItem(QuizToOpenInfo{parameters, QuizToOpenInfo::QuizStage::Start}, true);
        });
    } else if (command == "infographics") {
        TryOpenServerScreen(ServerScreens::Screen::Infographics, [this, parameters] {
            if (OpenInfographicsFeedItem) OpenInfographicsFeedItem(parameters);
        });
    } else if (command == "planets") {
        TryOpenPanel([this, parameters] {
            if (OpenPlanetsDay) OpenPlanetsDay(parameters);
        });
    } else {
        isExternalLaunch_ = false;
        Engine::Debug::LogError("OpenedByURL: unknown command");
        return false;
    }
    return true;
}

// Tries the four patterns in turn, and the first match decides. Each is anchored at the start with
// a different key, so no text matches two of them. A text that fits none, or carries a refused
// number, selects nothing.
void ExternalLaunchManager::SelectByURL(const std::string& parameters, bool fromInside) {
    Engine::Debug::Log("SelectByURL: " + ForLog(parameters));
    if (parameters.empty()) return;
    auto refuse = [](const char* what) { Engine::Debug::LogWarning(std::string("SelectByURL: refused ") + what); };
    // Shared by numeric and named types, whose patterns number id and date alike. Id and date are
    // checked first and their refusals are logged; an unknown type name then ends without a
    // message.
    auto byNumbers = [&](const UnicodeRegex::Match& m, std::optional<SkyObjectType> type) {
        auto id = ParseObjectId(m.Group(2));
        auto jd = ParseJulianDate(m.Group(4));
        if (!id) return refuse("an object id that is no 32-bit number");
        if (!jd) return refuse("a date that is no number");
        if (!type) return;
        SelectObjectFromExternal(*type, *id, *jd, fromInside);
    };
    if (auto m = Patterns().typeId.Search(parameters); m.found) {
        auto type = ParseObjectId(m.Group(1));
        if (!type) return refuse("an object type that is no number");
        return byNumbers(m, static_cast<SkyObjectType>(*type));
    }
    if (auto m = Patterns().type.Search(parameters); m.found) return byNumbers(m, ParseObjectType(m.Group(1)));
    if (auto m = Patterns().name.Search(parameters); m.found) {
        const std::string name = m.Group(1);
        Engine::Debug::Log("SelectByURL.objectName: " + name);
        // "Santa" is the one name handled, in any case. The date 0 leaves the sky's time as it is.
        if (EqualsIgnoringCase(name, "Santa") && s_.santa)
            if (auto sleigh = s_.santa()) Select(sleigh, 0, fromInside);
        return;
    }
    if (auto m = Patterns().event.Search(parameters); m.found) {
        // The calendar given in the services wins over the registered one.
        auto* calendar =
            s_.calendar ? s_.calendar : ServiceInitializer::Instance<Sky::Calendar::ICalendarDataProvider>();
        if (!calendar) return;
        auto event = calendar->GetEvent(m.Group(1));
        if (!event || !event->Objects || event->Objects->empty()) return;
        // The event's own start is the default, and a date in the link replaces it. A date that is
        // present but unreadable refuses the whole link instead of falling back to the start.
        double jd = event->StartDate;
        if (m.Has(3)) {
            auto given = ParseJulianDate(m.Group(3));
            if (!given) return refuse("a date that is no number");
            jd = *given;
        }
        // An event can list several objects; the first one stands for it.
        const auto& first = event->Objects->front();
        SelectObjectFromExternal(first.Type(), first.Number(), jd, fromInside);
    }
}

void ExternalLaunchManager::ShowPanelByURL(const std::string& target) {
    // An empty hook is skipped.
    auto guarded = [](const Action& hook) {
        // The hook is copied when the link arrives, so the waiting action runs the hook as it was
        // then, even if the member is changed in the meantime.
        return [hook] {
            if (hook) hook();
        };
    };
    auto open = [this, guarded](const Action& hook) { TryOpenPanel(guarded(hook)); };
    using Screen = ServerScreens::Screen;
    auto openServerScreen = [this, guarded](Screen screen, const Action& hook) {
        TryOpenServerScreen(screen, guarded(hook));
    };
    // Targets are compared exactly, including case, and an unknown one does nothing. Those opened
    // through openServerScreen need a server and may end in an alert instead; the others go
    // straight to TryOpenPanel.
    if (target == "location") open(OpenLocationListPanel);
    else if (target == "planets") open(OpenPlanets);
    else if (target == "skyview") TryOpenPanel([this] { OpenStarSpotter(); });
    else if (target == "emailsubscription") openServerScreen(Screen::Newsletter, OpenEmailSubscription);
    else if (target == "quizzes") openServerScreen(Screen::Quizzes, OpenQuizFeed);
    else if (target == "vuvoved") open(OpenVuvOved);
    else if (target == "search")
        TryOpenPanel([this] {
            if (s_.openSearch) s_.openSearch("");
        });
    else if (target == "dovuzevava" || target == "visibletonight") open(OpenDovUzevava);
    else if (target == "calendar") open(OpenCalendar);
    else if (target == "starlink")
        TryOpenPanel([this] {
            if (s_.openSearch) s_.openSearch("starlink");
        });
    else if (target == "cartoons") openServerScreen(Screen::VideoLessons, OpenNXKVideos);
    else if (target == "astronews") openServerScreen(Screen::News, OpenNewsFeed);
    else if (target == "infographics") openServerScreen(Screen::Infographics, OpenInfographicsFeed);
}

void ExternalLaunchManager::OpenStarSpotter() {
    LogEvent("Shortcut", "StarSpotter");
    Engine::Debug::Log("InterfaceScript.OnShortcutCall.Spotter.On");
    if (s_.spotterOnWithChecks) s_.spotterOnWithChecks();
    if (s_.spotterResetPause) s_.spotterResetPause();
}

// Runs the operation once the way is clear. In the direct case the info view is closed first, then
// the stack goes back to the main screen, then the operation runs; a missing service is skipped
// and the chain goes on. While the intro or location list is up, the whole chain is handed to
// SetActionAfterPanelClosed, and without that hook it is dropped.
void ExternalLaunchManager::TryOpenPanel(Action operation) {
    if (States::isPlanetrailMode && ClosePlanetrail) ClosePlanetrail();
    // Whether the info view is on top is asked inside the lambda, so a chain that had to wait acts
    // on the state at that later moment.
    auto onMainScreen = [this, operation] {
        auto back = [this, operation] {
            if (s_.backToMainScreen) s_.backToMainScreen(operation);
            else if (operation) operation();
        };
        if (s_.isInfoViewOnTop && s_.isInfoViewOnTop() && s_.externalCloseInfoView) s_.externalCloseInfoView(back);
        else back();
    };
    if (!ShouldShowIntroOrLocationListPanel()) onMainScreen();
    else if (SetActionAfterPanelClosed) SetActionAfterPanelClosed(onMainScreen);
}

void ExternalLaunchManager::TryOpenServerScreen(ServerScreens::Screen screen, Action operation) {
    // The hasServer service, when set, replaces the ServerScreens answer entirely.
    if (s_.hasServer ? s_.hasServer(screen) : ServerScreens::IsOffered(screen)) {
        TryOpenPanel(std::move(operation));
        return;
    }
    Engine::Debug::Log(std::string("ExternalLaunchManager.OpenedByURL: no server is set for ") +
                       ServerScreens::TitleKey(screen) + "; the link is answered with an alert");
    // Said on the main screen, as the screen would have opened there, once the intro has gone.
    auto tell = [noServer = s_.noServer, screen] {
        if (noServer) {
            noServer(screen);
            return;
        }
        if (auto* alerts = ServiceInitializer::Instance<Alerts::IMiscellaneousAlertController>())
            alerts->ServerNotSet(Localization::Localize(ServerScreens::TitleKey(screen)), nullptr);
    };
    if (!ShouldShowIntroOrLocationListPanel()) tell();
    else if (SetActionAfterPanelClosed) SetActionAfterPanelClosed(tell);
}

// --- selection ---------------------------------------------------------------

void ExternalLaunchManager::SelectObjectFromExternal(SkyObjectType type, std::int32_t id, double jdUtc,
                                                     bool fromInside) {
    if (type == SkyObjectType::None || !s_.objects) return;
    auto object = s_.objects->SkyObject(type, id);
    if (object) {
        Engine::Debug::Log("SelectObjectFromExternal.ObjectFound");
        Select(object, jdUtc, fromInside);
        return;
    }
    if (type != SkyObjectType::Satellite) return;
    Engine::Debug::Log("SelectObjectFromExternal.TryToFindSatellite: " + std::to_string(id));
    auto* loader = s_.objects->SatellitesLoader();
    if (!loader) return;
    // Weak on purpose: a strong copy in the callback would keep the flag alive, and expired()
    // could then never report that the manager is gone.
    std::weak_ptr<bool> alive = alive_;
    loader->LoadSatellite(id, [this, alive, jdUtc, fromInside](std::shared_ptr<Sky::Satellite> satellite) {
        if (alive.expired() || !satellite) return;
        Engine::Debug::Log("SelectObjectFromExternal.SatelliteFound: " + satellite->name);
        // The satellite joins the sky before it is selected, so the selector is not given an
        // object the sky lacks.
        if (s_.addSatellite) s_.addSatellite(satellite);
        Select(satellite, jdUtc, fromInside);
    });
}

// The object must not be null, as its type is read without a test; the callers check first. The
// quick decisions are taken at once: leaving planetrail mode, missions and Earth. The selection
// itself is posted, and by then the screen may have changed, so its state is read again there.
void ExternalLaunchManager::Select(const SkyObjectPtr& object, double jdUtc, bool fromInside) {
    const PlanetsPanel::IPlanetsDataProvider* planets =
        s_.planets ? s_.planets : ServiceInitializer::Instance<PlanetsPanel::IPlanetsDataProvider>();
    if (States::isPlanetrailMode && planets && !planets->IsCorrectObjectForPlanetrail(object.get()) && ClosePlanetrail)
        ClosePlanetrail();
    if (IsAnyOpenedOrAnimating && IsAnyOpenedOrAnimating()) SkipNextInterstitial.Raise();
    // Missions go to their own hook by id, without a date and without a selection in the sky.
    if (object->type() == SkyObjectType::Mission) {
        if (SelectMission) SelectMission(std::to_string(object->id()));
        return;
    }
    if (s_.objects) {
        auto earth = s_.objects->Earth();
        // Earth is recognised by identity, by comparing addresses, and not by type and number. The
        // cast brings both sides to the same base pointer.
        if (earth && object.get() == static_cast<Sky::SkyObject*>(earth.get())) {
            Engine::Debug::LogError("SelectObjectFromExternal.SelectEarth");
            return;
        }
    }
    std::weak_ptr<bool> alive = alive_;
    Dispatcher::Add([this, alive, object, jdUtc, fromInside] {
        if (alive.expired()) return;
        // A selection that meets a running transition is dropped, not queued, so the user has to
        // ask again.
        if ((s_.isTransitInProgress && s_.isTransitInProgress()) || (s_.isInfoAnimating && s_.isInfoAnimating())) {
            Engine::Debug::Log("SelectObjectFromExternal: dropped during a transition");
            return;
        }
        // A date is about to move the sky's time, so the spotter and a turning time spinner are
        // stopped first. Without a date both keep running.
        if (jdUtc != 0) {
            if (s_.spotterOff) s_.spotterOff();
            if (s_.stopTimeSpinner) s_.stopTimeSpinner();
        }
        if (!s_.selectObject) return;
        // On the main screen nothing stands in the way, so the selector gets no preparatory step.
        if (s_.isMainScreenOpened && s_.isMainScreenOpened()) {
            s_.selectObject(object, jdUtc, nullptr);
        } else if (s_.isInfoViewOnTop && s_.isInfoViewOnTop()) {
            // The wait for the camera is registered before the panel is minimised, so it is in
            // place when the zoom-out starts. The second alive test is needed because this action
            // runs later still than the posted step.
            if (s_.onceInfoCameraZoomedOut)
                s_.onceInfoCameraZoomedOut([this, alive, object, jdUtc] {
                    if (!alive.expired() && s_.selectObject) s_.selectObject(object, jdUtc, nullptr);
                });
            if (s_.minimizeTopPanel) s_.minimizeTopPanel(nullptr);
        } else {
            // From any other screen the selector first runs this step and goes on when done is
            // called. A request from inside the app only minimises the top panel, while one from
            // outside returns to the main screen.
            s_.selectObject(object, jdUtc, [this, fromInside](Action done) {
                auto& step = fromInside ? s_.minimizeTopPanel : s_.backToMainScreen;
                if (step) step(done);
                else if (done) done();
            });
        }
    });
}

// --- notifications -----------------------------------------------------------

void ExternalLaunchManager::RemotePushAccepted(const Json& userInfo, const std::string& json) {
    Engine::Debug::Log("RemotePushAccepted: " + json + " " + userInfo.dump());
    if (!userInfo.is_object()) return;
    try {
        if (userInfo.contains("objectID") && userInfo.contains("typeID")) {
            Engine::Debug::Log("OnPushAccepted: has type and num");
            // Numbers may come as JSON numbers or as decimal text, so 31 and "31" mean the same
            // here.
            auto type = PayloadInteger(userInfo.at("typeID"));
            auto id = FitsObjectId(PayloadInteger(userInfo.at("objectID")));
            std::optional<double> jd = 0.0;
            if (userInfo.contains("jd")) jd = PayloadNumber(userInfo.at("jd"));
            // All or nothing: an unreadable date refuses the object too, whereas a missing "jd"
            // stays 0 and selects it without a date. The throw leads to the common catch, which
            // logs and stops.
            if (!type || !id || !jd || *type < 0 || *type > std::numeric_limits<std::int32_t>::max())
                throw std::invalid_argument("push numbers");
            isExternalLaunch_ = true;
            LogEvent("RemotePush",
                     "noctilo2://select/typeID=" + std::to_string(*type) + "&objectID=" + std::to_string(*id));
            SelectObjectFromExternal(static_cast<SkyObjectType>(*type), *id, *jd, false);
        }
        if (userInfo.contains("objectName")) {
            // A value that is not text makes get throw, which ends the handling of this payload in
            // the catch below.
            const std::string name = userInfo.at("objectName").get<std::string>();
            Engine::Debug::Log("OnPushAccepted: has name");
            Engine::Debug::Log("OnPushAccepted: " + name);
            LogEvent("RemotePush", "noctilo2://select/objectName=" + name);
            if (name == "Santa" && s_.santa)
                if (auto sleigh = s_.santa()) {
                    Select(sleigh, 0, false);
                    isExternalLaunch_ = true;
                }
        }
        if (userInfo.contains("newsId")) {
            const std::string id = userInfo.at("newsId").get<std::string>();
            Engine::Debug::Log("OnPushAccepted: has news " + id);
            LogEvent("RemotePush", "noctilo2://news/" + id);
            TryOpenPanel([this, id] {
                if (OpenNewsFeedItem) OpenNewsFeedItem(id, true);
            });
        }
    } catch (const std::exception&) {
        Engine::Debug::Log("OnPushAccepted.Can't parse push data");
    }
}

// The return value says whether the entry could be read, not whether the object was found, and
// LocalPushAccepted uses it to choose the next entry. A missing key makes at throw, which the
// catch turns into false.
bool ExternalLaunchManager::LocalPushObject(const Json& userInfo, const Json* object) {
    Engine::Debug::Log("LocalPushAccepted.object " + (object ? object->dump() : std::string("null")));
    if (!object || !object->is_object()) return false;
    try {
        auto number = PayloadInteger(object->at("number"));
        auto type = PayloadInteger(object->at("type"));
        // Stricter than the remote push: both values must be JSON integers, and text such as "31"
        // is refused even though PayloadInteger could read it.
        if (!object->at("number").is_number_integer() || !object->at("type").is_number_integer() || !number || !type)
            throw std::invalid_argument("object numbers");
        // A stored Earth means the Moon; only planets are numbered that way.
        if (*number == 3 && *type == static_cast<std::int64_t>(SkyObjectType::Planet)) number = 31;
        auto id = FitsObjectId(number);
        if (!id || *type < 0 || *type > std::numeric_limits<std::int32_t>::max())
            throw std::invalid_argument("object numbers");
        double jd = 0;
        // An unreadable start date is logged and the object is still selected, just without a
        // date.
        if (userInfo.contains("startDate")) {
            auto date = PayloadNumber(userInfo.at("startDate"));
            if (date) jd = *date;
            else Engine::Debug::LogError("LocalPushAccepted: Can't parse time");
        }
        isExternalLaunch_ = true;
        LogEvent("LocalPush", "noctilo2://select/typeID=" + std::to_string(*type) + "&objectID=" + std::to_string(*id) +
                                  "&jd=" + JdText(jd));
        SelectObjectFromExternal(static_cast<SkyObjectType>(*type), *id, jd, false);
        return true;
    } catch (const std::exception&) {
        Engine::Debug::LogError("LocalPushAccepted: Can't parse object");
        return false;
    }
}

// Three payload shapes are tried in a fixed order: an "objects" array, a single "object", then a
// calendar event. The first key that fits settles it, so an empty or unreadable "objects" array
// does not fall through to the others.
void ExternalLaunchManager::LocalPushAccepted(const Json& userInfo, const std::string& json) {
    Engine::Debug::Log("LocalPushAccepted: " + json + " " + userInfo.dump());
    if (!userInfo.is_object()) return;
    if (auto it = userInfo.find("objects"); it != userInfo.end() && it->is_array()) {
        // Entries are tried until the first readable one, which is the only one selected. With
        // [null, {"number": 3, "type": 2}] the null entry is skipped and the second selects planet
        // 31.
        for (const auto& element : *it)
            if (LocalPushObject(userInfo, element.is_object() ? &element : nullptr)) break;
        return;
    }
    if (auto it = userInfo.find("object"); it != userInfo.end()) {
        LocalPushObject(userInfo, &*it);
        return;
    }
    auto it = userInfo.find("CalendarEvent_v2");
    if (it == userInfo.end()) return;
    std::optional<CalendarEvent> event;
    try {
        // The event arrives either as JSON packed in a string, which needs a parse of its own, or
        // as a nested object.
        if (it->is_string()) {
            Json parsed = Engine::JsonReader::ParseOrThrow<Json>(it->get<std::string>(), "CalendarEvent_v2");
            event = CalendarEvent::FromDictionary(&parsed);
        } else {
            event = CalendarEvent::FromDictionary(&*it);
        }
    } catch (const std::exception&) {
        Engine::Debug::LogError("LocalPushAccepted: Can't parse object");
        return;
    }
    if (!event || !event->Objects || event->Objects->empty()) return;
    isExternalLaunch_ = true;
    const double jd = EventSkyJd(*event);
    LogEvent("LocalPush", "noctilo2://select/eventID=" + event->Id().value_or(""));
    const auto& first = event->Objects->front();
    SelectObjectFromExternal(first.Type(), first.Number(), jd, false);
}

// Other event types, and elongations or oppositions for which no visibility is found, fall through
// to the plain start date.
double ExternalLaunchManager::EventSkyJd(const CalendarEvent& event) {
    using Sky::SkyCalculator::CalendarEventType;
    // Elongations and oppositions last for weeks: the sky goes to the start of their visibility.
    if (event.Type == CalendarEventType::Elongation || event.Type == CalendarEventType::Opposition)
        if (auto visibility = Sky::SkyCalculator::CalendarEventExtensions_Visibility::VisibilityInfo(event))
            return visibility->Period.Low();
    return event.StartDate;
}

// --- shortcuts and activities ------------------------------------------------

void ExternalLaunchManager::CheckPendingShortcut() {
    // Works because OnShortcutCall leaves a shortcut unreset when it has to wait, so it can still
    // be found here. The test keeps it from being raised again while it would only have to wait
    // once more.
    if (s_.shortcuts && !ShouldShowIntroOrLocationListPanel()) s_.shortcuts->CheckShortcut();
}

void ExternalLaunchManager::OnShortcutCall(const std::string& shortcutType) {
    Engine::Debug::Log("InterfaceScript.OnShortcutCall: " + shortcutType);
    const std::string package = Engine::Application::identifier();
    // The type must begin with the app's own identifier; what it ends in picks the action. An
    // empty identifier is refused separately, since every text starts with an empty one.
    if (package.empty() || shortcutType.rfind(package, 0) != 0) return;
    // Before the place is known the intro or the place list is shown: the shortcut stays
    // pending and is checked again once the main screen is back (CheckPendingShortcut).
    if (ShouldShowIntroOrLocationListPanel()) {
        Engine::Debug::Log("ExternalLaunchManager.OnShortcutCall: " + shortcutType +
                           " waits until the place is chosen");
        return;
    }
    isExternalLaunch_ = true;
    Action operation;
    if (EndsWith(shortcutType, "openvuvoved")) {
        LogEvent("Shortcut", "VuvovedScript");
        operation = [this] {
            if (OpenVuvOvedShortcut) OpenVuvOvedShortcut();
            else if (OpenVuvOved) OpenVuvOved();
        };
    } else if (EndsWith(shortcutType, "opensearch")) {
        LogEvent("Shortcut", "SearchView");
        operation = [this] {
            if (s_.openSearch) s_.openSearch("");
        };
    } else if (EndsWith(shortcutType, "openstarspotter")) {
        operation = [this] { OpenStarSpotter(); };
    } else {
        return;
    }
    TryOpenPanel(operation);
    // Reset comes once the action has been handed over, so a later CheckShortcut does not bring
    // the same shortcut back.
    if (s_.shortcuts) s_.shortcuts->ResetShortcut();
}

void ExternalLaunchManager::OnUserActivity(const std::string& json) {
    Engine::Debug::Log("ExternalActivity.OnUserActivity: " + json);
    // Stays empty when the activity cannot be parsed or has no text under "type"; an empty type
    // matches neither ending, so nothing happens.
    std::string type;
    try {
        Json parsed = Engine::JsonReader::ParseOrThrow<Json>(json, "the activity");
        if (parsed.is_object() && parsed.contains("type") && parsed.at("type").is_string())
            type = parsed.at("type").get<std::string>();
    } catch (const std::exception&) {
    }
    // The three texts are kept as bare pointers until the posted step runs, so callers must pass
    // string literals, which live as long as the program.
    auto post = [this](const char* text, const char* line, const char* target) {
        std::weak_ptr<bool> alive = alive_;
        Dispatcher::Add([this, alive, text, line, target] {
            if (alive.expired()) return;
            LogEvent("UserActivity", text);
            Engine::Debug::Log(line);
            ShowPanelByURL(target);
        });
    };
    if (EndsWith(type, "location")) post("Location", "InterfaceScript.OnUserActivity.Location", "location");
    else if (EndsWith(type, "dovuzevava"))
        post("DovUzevava", "InterfaceScript.OnUserActivity.DovUzevava", "dovuzevava");
}

// --- analytics -----------------------------------------------------------------

void ExternalLaunchManager::LogEvent(const std::string& source, const std::string& text) {
    const auto [rest, from] = OpenURLManager::ExtractFromParameter(text);
    // A dynamic link is recognised by its address and reported as such, whatever source the caller
    // named.
    const std::string kind = rest.find("://google/link/") != std::string::npos ? "DynamicLink" : source;
    Metrics::AnalyticsParameters parameters{{"Source", kind}};
    if (!rest.empty()) parameters.emplace_back("URL", ForLog(rest));
    if (from && !from->empty()) parameters.emplace_back("From", *from);
    Metrics::Analytics::LogEvent(ExternalKey, "Open", parameters);
}

} // namespace Morvane::Noctilo
