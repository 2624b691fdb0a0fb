/*
 * Fills the tables through which a menu described by data reads and changes the app, and decides
 * which of its rows are shown, enabled and underlined. InitParameters registers getter and setter
 * pairs and actions by name; they work on States and CalendarSettings or call hook members. A hook
 * is looked up when its entry runs, so it can be filled after construction, and BindPanel can
 * clear the panel's hooks again. The entries hold this or the addresses of members, so the
 * controller must stay in place and outlive their use.
 */
#include "app/Interface/MenuController/MenuController.h"

#include <cstdlib>
#include <random>

#include "app/Calendar/CalendarManager.h"
#include "app/Calendar/CalendarSettings.h"
#include "app/Integration/IntegrationManager.h"
#include "app/Integration/QuellinIntegration.h"
#include "app/Interface/Menu/MenuPanel.h"
#include "app/Interface/MenuController/CreditsSummary.h"
#include "app/Interface/MenuController/NXKVideosMenuItem.h"
#include "app/Interface/ServerScreens/ServerScreens.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/Analytics.h"
#include "common/AndroidPermissions.h"
#include "common/Initializer/AppRestartManager.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Menu/Core/IMenuItem.h"
#include "common/Interface/Menu/MenuItems/LanguageChoiceMenuItem.h"
#include "common/Interface/Menu/MenuItems/NewsFeedMenuItem.h"
#include "common/Interface/Menu/MenuItems/TextMenuItem.h"
#include "common/Interface/Menu/QuietHours/DoNotDisturbHelper.h"
#include "common/Localization/Localization.h"
#include "common/LocationService/LocationManager.h"
#include "common/Market.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/Services/Account/AccountManager.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "common/Utils/Audio.h"
#include "common/Utils/IAudio.h"
#include "common/Versions.h"
#include "math/NumberText.h"
#include "sky/ILocationProvider.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo::Menu {

using Calendar::CalendarManager;
using Calendar::CalendarSettings;
using Interface::Menu::DoNotDisturbHelper;
using Interface::Menu::SeparatorPosition;
using Interface::Menu::SeparatorState;

MenuController::MenuController() {
    // Called from this constructor and not from the base's: while the base is being built, a
    // virtual call would not reach this class's InitParameters. The fields already hold their
    // defaults here.
    Initialize();
    // The maker's apps the menu's app rows offer, chosen at the first row from the registry's
    // catalogue and kept for this menu, so its rows do not reshuffle while it is open.
    Catalog([this](int index) -> std::optional<Apps::AppInfo> {
        // The optional tells "not chosen yet" from "chosen, but empty". Without a catalogue an
        // empty list is stored, so a catalogue that turns up later is not asked by this menu.
        if (!offeredApps_) {
            auto* catalogue = ServiceInitializer::Instance<Apps::AppIds>();
            offeredApps_ = catalogue ? catalogue->OffersFor(std::random_device{}()) : std::vector<Apps::AppInfo>{};
        }
        // An index past the last offer gives no app. The test for a negative index has to come
        // before the cast to size_t, which would turn it into a huge number.
        if (index < 0 || index >= static_cast<int>(offeredApps_->size())) return std::nullopt;
        return (*offeredApps_)[static_cast<size_t>(index)];
    });
}

MenuController::~MenuController() = default;

void MenuController::LogClick(const std::string& id) {
    Metrics::Analytics::LogEvent("MenuItem", "Click", {{"Id", id}});
}

// HasInstance is asked first, so Instance is not reached without one; the answer is then false.
bool MenuController::NotificationsRegistered() {
    return NotificationScript::HasInstance() && NotificationScript::Instance()->IsRegisteredNotifications();
}

// Three outcomes: a missing text counts as 0, a text that is a number to its last character gives
// that number, and anything else is logged and gives nullopt. So "12" gives 12, while "12a" stops
// at the "a" and is refused. Callers must test whether a value is there, not whether it is zero.
std::optional<int> MenuController::WholeNumber(const std::optional<std::string>& text, const std::string& action) {
    if (!text) return 0;
    char* end = nullptr;
    long value = std::strtol(text->c_str(), &end, 10);
    // The empty text needs its own test: strtol reads nothing from it and leaves end on the
    // terminating zero, which would pass as a complete number 0.
    if (text->empty() || *end != '\0') {
        Engine::Debug::LogError("MenuController." + action + ": not a whole number: " + *text);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void MenuController::InitParameters() {
    // For flags that need no reaction: the setter only changes the field and does not save. The
    // inner lambdas copy the pointer, as the helper itself is gone once InitParameters returns.
    auto bind = [this](const std::string& name, bool* field) {
        BoolParameters[name] = {[field] { return *field; }, [field](bool v) { *field = v; }};
    };
    // Takes the address of the shared pointer, not a copy, so a state that is created or replaced
    // later is still the one used. While there is none, the switch reads as off and a change is
    // dropped. Reading asks IsOn, but writing goes to SetIsUserOn.
    auto blockable = [this](const std::string& name, std::shared_ptr<BlockableState>* state) {
        BoolParameters[name] = {[state] { return *state && (*state)->IsOn(); },
                                [state](bool v) {
                                    if (*state) (*state)->SetIsUserOn(v);
                                }};
    };
    BoolParameters["NightMode"] = {[] { return States::IsNightMode(); },
                                   [this](bool v) {
                                       // The state changes before the hooks run, so whatever they
                                       // redraw from States sees the new mode.
                                       States::SetIsNightMode(v);
                                       if (SetIsNightMode) SetIsNightMode();
                                       // The open page's rows take the new style and the blocked layers' state.
                                       if (ResetMenu) ResetMenu();
                                   }};
    // The setter does not touch States::isTelRad itself but leaves the change to the hook. Until
    // SetTelRad is filled, a change is dropped and the getter keeps giving the old value. SmartAim
    // and Magnitude work the same way.
    BoolParameters["TelRad"] = {[] { return States::isTelRad; },
                                [this](bool v) {
                                    if (SetTelRad) SetTelRad(v);
                                }};
    BoolParameters["SmartAim"] = {[] { return States::isSmartAim; },
                                  [this](bool v) {
                                      if (SetSmartAim) SetSmartAim(v);
                                  }};
    bind("Ecliptic", &States::ShowEcliptic);
    bind("Spectrum", &States::isSpectrumBarVisible);
    blockable("Atmosphere", &States::Atmosphere);
    blockable("Water", &States::Water);
    blockable("Horizon", &States::Horizon);
    blockable("ConstellationBlink", &States::ConstellationBlink);
    blockable("Meteors", &States::Meteors);
    bind("Sound", &States::isSounds);
    bind("Music", &States::isMusic);
    bind("Captions", &States::isCaptions);
    // The settings are loaded anew at each read and write and not kept. Without them the switch
    // reads as off and a change is dropped.
    auto calendar = [this](const std::string& name, bool (CalendarSettings::*get)() const,
                           void (CalendarSettings::*set)(bool)) {
        BoolParameters[name] = {[get] {
                                    auto* settings = CalendarManager::LoadSettings();
                                    return settings && (settings->*get)();
                                },
                                [this, set](bool v) {
                                    if (auto* settings = CalendarManager::LoadSettings()) (settings->*set)(v);
                                    // Other rows depend on these switches: IsItemVisible shows
                                    // DoNotDisturbRange only while SilentEventMode is on.
                                    if (ResetMenu) ResetMenu();
                                }};
    };
    // The getter and the setter share one name; the parameter types of the helper pick the right
    // overload for each argument.
    calendar("CalendarEvents", &CalendarSettings::IsCalendarOn, &CalendarSettings::IsCalendarOn);
    calendar("ISSEvents", &CalendarSettings::IsISSOn, &CalendarSettings::IsISSOn);
    calendar("SilentEventMode", &CalendarSettings::IsDoNotDisturbOn, &CalendarSettings::IsDoNotDisturbOn);
    // Unlike the flags set through bind, this one saves at once. The hook comes last, when the new
    // value is already stored.
    BoolParameters["TelescopeMirrorMode"] = {[] { return States::isTelescopeMirrorModeOn; },
                                             [this](bool v) {
                                                 States::isTelescopeMirrorModeOn = v;
                                                 States::Save();
                                                 if (SetIsTelescopeMirrorModeOn) SetIsTelescopeMirrorModeOn(v);
                                             }};
    BoolParameters["OndrikConstellations"] = {[] { return States::isOndrikConstellationsOn; },
                                              [](bool v) {
                                                  States::isOndrikConstellationsOn = v;
                                                  States::Save();
                                              }};
    BoolParameters["ARKitInSpotter"] = {[] { return States::isARKitAllowedInSpotter; },
                                        [](bool v) {
                                            States::isARKitAllowedInSpotter = v;
                                            States::Save();
                                            // Runs for either value of the switch, so a spotter in
                                            // use does not carry on under the old choice.
                                            if (auto* spotter =
                                                    ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>())
                                                spotter->On(false);
                                        }};
    BoolParameters["SaveGallery"] = {[] { return States::isAgreeSaveToGallery; },
                                     [](bool v) {
                                         States::isAgreeSaveToGallery = v;
                                         States::Save();
                                     }};

    // Joins two flags into one choice of four: images on and lines off reads as "Images", both off
    // as "None".
    StringParameters["Constellation"] = {
        [] {
            bool images = States::isConstellationImageVisible, lines = States::isConstellationLinesVisible;
            return std::string(images && lines ? "Both" : images ? "Images" : lines ? "Lines" : "None");
        },
        [](const std::string& v) {
            // Both flags are set from the same text, so "None", like any unknown text, clears
            // both.
            States::isConstellationImageVisible = v == "Images" || v == "Both";
            States::isConstellationLinesVisible = v == "Lines" || v == "Both";
        }};
    // Any text other than "Fahrenheit" selects Centigrade; Imperial below follows the same pattern
    // with Metric.
    StringParameters["Fahrenheit"] = {[] { return std::string(States::isFahrenheit ? "Fahrenheit" : "Centigrade"); },
                                      [](const std::string& v) { States::isFahrenheit = v == "Fahrenheit"; }};
    StringParameters["Imperial"] = {[] { return std::string(States::isImperial ? "Imperial" : "Metric"); },
                                    [](const std::string& v) { States::isImperial = v == "Imperial"; }};
    // A null setter marks a value the menu can only read. The text is worked out at each read, so
    // it follows the current location.
    StringParameters["Location"] = {[] { return LocationTitle(); }, nullptr};
    StringParameters["LocationComment"] = {[] { return LocationComment(); }, nullptr};
    StringParameters["Account"] = {[] {
                                       auto* account = Account::AccountManager::Instance();
                                       return account ? account->AuthorizeURL() : std::string();
                                   },
                                   nullptr};
    // Kept in MenuResultActions because it has to give an answer, here whether the account page
    // may load the URL. PerformResultAction looks it up by name.
    MenuResultActions["Account"] = [](const std::string& url) {
        auto* account = Account::AccountManager::Instance();
        if (!account) {
            // Nobody can vouch for the page: it does not load.
            Engine::Debug::LogError("MenuController.Account: no account manager");
            return false;
        }
        return account->IsURLAccepted(url);
    };
    StringParameters["ReminderAlert"] = {[this] { return GetReminderAlert ? GetReminderAlert() : std::string(); },
                                         nullptr};

    FloatParameters["Magnitude"] = {[] { return States::magnitude; },
                                    [this](float v) {
                                        if (SetMagnitude) SetMagnitude(v);
                                    }};
    // Working copies of the saved hours, for the range slider to move. Without settings the
    // defaults from the header, -2 and 8, stay.
    if (auto* settings = CalendarManager::LoadSettings()) {
        doNotDisturbEveningHour_ = settings->DoNotDisturbEveningHour();
        doNotDisturbMorningHour_ = settings->DoNotDisturbMorningHour();
    }
    // The evening hour is the low bound and the morning hour the high one. The setter changes only
    // the working copies; the settings get them in RangeSliderEnded.
    FloatRangeParameters["DoNotDisturbRange"] = {
        [this] {
            return FloatRange::CreateFromBounds(DoNotDisturbHelper::HourToNormalized(doNotDisturbEveningHour_),
                                                DoNotDisturbHelper::HourToNormalized(doNotDisturbMorningHour_));
        },
        [this](FloatRange v) {
            doNotDisturbEveningHour_ = DoNotDisturbHelper::NormalizedToHour(v.Low());
            doNotDisturbMorningHour_ = DoNotDisturbHelper::NormalizedToHour(v.High());
        }};

    using Parameter = const std::optional<std::string>&;
    MenuActions["OpenItem"] = [this](Parameter p) {
        if (OpenMenuItem && p) OpenMenuItem(*p);
    };
    MenuActions["OpenUrl"] = [this](Parameter p) { OpenMenuUrl(p); };
    MenuActions["OpenLocation"] = [this](Parameter) {
        LogClick("LocationList");
        if (OpenLocation) OpenLocation();
    };
    MenuActions["OpenReminder"] = [this](Parameter) {
        if (OpenReminder) OpenReminder();
    };
    // The Magnitude setter does not save, so the value is written to storage here.
    MenuActions["SliderStopped"] = [](Parameter) { States::Save(); };
    MenuActions["SliderEnded"] = [](Parameter p) {
        if (!p || *p != "Magnitude") return;
        // The cast cuts off the fraction: a magnitude of 0.456 is logged as 45.
        int percent = static_cast<int>(States::magnitude * 100);
        Metrics::Analytics::LogEvent("Settings", {{"Id", "Magnitude"}, {"Status", std::to_string(percent)}});
    };
    // Registered although it does nothing, since a name without an entry counts as an unknown
    // action. The hours are stored in RangeSliderEnded.
    MenuActions["RangeSliderStopped"] = [](Parameter) {};
    MenuActions["RangeSliderEnded"] = [this](Parameter p) {
        if (!p || *p != "DoNotDisturbRange") return;
        auto* settings = CalendarManager::LoadSettings();
        if (!settings) return;
        // The one place where the hours chosen on the slider reach the settings. Without this step
        // they would last only as long as this controller.
        settings->DoNotDisturbRange(doNotDisturbEveningHour_, doNotDisturbMorningHour_);
        // Logs the hours read back from the settings, not the working copies, so the event shows
        // what the settings hold after the change.
        Metrics::Analytics::LogEvent(
            "Settings", {{"Id", "DoNotDisturbRange"},
                         {"Status", MathLib::NumberText::Format(settings->DoNotDisturbEveningHour()) + " " +
                                        MathLib::NumberText::Format(settings->DoNotDisturbMorningHour())}});
    };
    MenuActions["ScrollToRow"] = [this](Parameter p) {
        // Used only as a check; the hook gets the text itself. Row "0" passes, because the test
        // asks whether there is a value, and a missing text passes too and reaches the hook as
        // none.
        if (!WholeNumber(p, "ScrollToRow")) return;
        if (ScrollToRow) ScrollToRow(p);
    };
    MenuActions["RateWithValue"] = [this](Parameter p) {
        // A missing text arrives as a rating of 0, while a malformed one stops here and is already
        // logged.
        auto rating = WholeNumber(p, "RateWithValue");
        if (!rating) return;
        if (!RateResultWithValue) {
            Engine::Debug::LogError("MenuController.RateWithValue: no rating alert controller");
            return;
        }
        RateResultWithValue(*rating);
    };
    MenuActions["Share"] = [this](Parameter) {
        LogClick("Share");
        if (OpenShare) OpenShare();
    };
    MenuActions["OpenTutorial"] = [this](Parameter) {
        LogClick("Tutorial");
        if (OpenTutorial) OpenTutorial();
    };
    MenuActions["SendFeedback"] = [this](Parameter) {
        LogClick("Feedback");
        if (SendFeedback) SendFeedback(std::nullopt);
    };
    // The desktop has no system page for an app's language: the menu's own page chooses it.
    MenuActions["LanguageSelection"] = [this](Parameter) {
        if (OpenURLManager::Instance()->CanOpenLanguageSettings()) OpenURLManager::Instance()->OpenSettings();
        else if (OpenLanguages) OpenLanguages();
    };
    // Every screen builds its texts once, in the language of that moment, as the font settings
    // choose their font once: a new language takes effect in a new start of the app, which
    // shows every text in it at once and leaves none behind.
    MenuActions[Interface::Menu::LanguageChoiceMenuItem::Action] = [](Parameter p) {
        // Picking the language already in use must not restart the app.
        if (!p || p->empty() || *p == Localization::activeLanguage()) return;
        LogClick("Language_" + *p);
        // Has to come before Restart, since the new start is what brings the language into the
        // texts.
        Localization::activeLanguage(*p);
        Initializer::AppRestartManager::Restart();
    };
    // Stores the address of the hook member, not its value: the hooks are still empty at this
    // point, and a copy would stay empty for good. The id is kept as a bare pointer, so callers
    // must pass string literals.
    auto clickThen = [this](const char* name, const char* id, std::function<void()>* hook) {
        MenuActions[name] = [id, hook](Parameter) {
            LogClick(id);
            if (*hook) (*hook)();
        };
    };
    clickThen("OpenVuvOved", "VuvOved", &OpenVuvOved);
    clickThen("OpenDovUzevava", "DovUzevava", &OpenDovUzevava);
    clickThen("OpenPlanetsPanel", "PlanetsPanel", &OpenPlanetsPanel);
    clickThen("Photo", "Photo", &OpenPhoto);
    clickThen("OpenNXKVideos", "NXKVideos", &OpenNXKVideos);
    clickThen("OpenEmailSubscription", "EmailSubscription", &OpenEmailSubscription);
    // Same idea as clickThen for hooks that take arguments: a tap in the menu names no item and is
    // no launch from outside.
    auto feed = [this](const char* name, const char* id, FeedHook* hook) {
        MenuActions[name] = [id, hook](Parameter) {
            LogClick(id);
            if (*hook) (*hook)(std::nullopt, false);
        };
    };
    feed("OpenCalendar", "Calendar", &OpenCalendar);
    feed("OpenNewsFeed", "NewsFeed", &OpenNewsFeed);
    feed("OpenQuizFeed", "QuizFeed", &OpenQuizFeed);
    MenuActions["OpenInfographicsFeed"] = [this](Parameter) {
        LogClick("InfographicsFeed");
        if (OpenInfographicsFeed) OpenInfographicsFeed(std::nullopt);
    };
    MenuActions["OpenMarket"] = [](Parameter p) {
        Metrics::Analytics::LogEvent("MenuItem", "OpenMarket", {{"URL", p.value_or("")}});
        Market::OpenMarket(p.value_or(""), true, "menu", "di2_free_crosspromo", false);
    };
    // Opens the market on the app's own bundle id, where OpenMarket above takes its target from
    // the row.
    MenuActions["Rate"] = [](Parameter) {
        LogClick("Rate");
        Market::OpenMarket(Versions::BundleId(), false, "", "", false);
    };
    MenuActions["ExitTheApp"] = [](Parameter) {
        LogClick("ExitTheApp");
        ApplicationExtensions::Quit();
    };
}

// Two values are commands, not addresses, and are handled here: one registers for notifications,
// the other opens the system settings. Everything else goes on to OpenURL. The click is logged
// first in each case, with a missing value as an empty string.
void MenuController::OpenMenuUrl(const std::optional<std::string>& url) {
    const std::string u = url.value_or("");
    Metrics::Analytics::LogEvent("MenuItem", "OpenURL", {{"URL", u}});
    if (u == "notificationSettings") {
        Metrics::Analytics::LogEvent("Settings", {{"Id", "NotificationsRegister"}, {"Status", "Menu"}});
        NotificationScript::Instance()->RegisterForNotifications();
        return;
    }
    if (u == "notificationSettingsAsked") {
        // Leaves before the Settings event, so that event is logged only when the settings are
        // about to be opened.
        if (!OpenURLManager::Instance()->CanOpenSettings()) return;
        Metrics::Analytics::LogEvent("Settings", {{"Id", "NotificationsSettings"}, {"Status", "Menu"}});
        OpenURLManager::Instance()->OpenSettings();
        return;
    }
    // Addresses may come from downloaded texts: only the allow-list of the open-URL manager opens them.
    OpenURLManager::Instance()->OpenURL(u, true);
}

// The device's location wins over everything else. Without a provider or a location, or with an id
// of -1, the title is the custom one; otherwise it is the place's own name.
std::string MenuController::LocationTitle() {
    auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    auto location = provider ? provider->CurrentLocation() : nullptr;
    const bool device = provider && provider->UseDeviceLocation();
    if (device || !location || location->id == -1)
        return Localization::Localize(device ? "Current_Location" : "CUSTOM_LOCATION");
    return location->Name.value_or("");
}

// Splits the cases as LocationTitle does, so the two lines of the row fit together. A listed place
// shows its country, any other its own description or a message.
std::string MenuController::LocationComment() {
    auto* provider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    auto location = provider ? provider->CurrentLocation() : nullptr;
    const bool device = provider && provider->UseDeviceLocation();
    if (device || !location || location->id == -1) {
        // A location of type Default is treated like none at all: the row says either to wait,
        // while the manager is updating, or that there was an error. Past this test location
        // cannot be null, so ToString can be called.
        if (!location || location->type == LocationService::Location::Type::Default) {
            bool updating = LocationService::LocationManager::HasInstance() &&
                            LocationService::LocationManager::Instance()->IsUpdating();
            return Localization::Localize(updating ? "CITY_LIST_WAIT_MSG" : "CITY_LIST_ERROR_MSG");
        }
        return location->ToString(true);
    }
    // The country code becomes part of a key in the "iso" table: a Country of "XX" looks up
    // "iso3166_XX".
    return Localization::Localize("iso3166_" + location->Country.value_or(""), "iso");
}

std::unique_ptr<Interface::Menu::IMenuItem> MenuController::CreateItem(const Interface::Menu::MenuItemObject& object) {
    // The base class goes first, so only types it makes no item for are handled below. A type
    // unknown to both gives a null pointer.
    if (auto item = MenuControllerBase::CreateItem(object)) return item;
    auto s = [&object](const char* key) { return GetString(object, key); };
    const std::string type = s("type").value_or("");
    if (type == "NXKVideos") return std::make_unique<NXKVideosMenuItem>(s("text"), s("action"), s("templateName"));
    if (type == "credits")
        return Interface::Menu::TextMenuItem::Plain(s("name").value_or(""), CreditsSummary::Shipped(),
                                                    s("templateName").value_or("ListItemParagraph"));
    if (type != "NewsFeed") return nullptr;
    Interface::Menu::SimpleMenuItem::Texts texts{s("text"),   s("textColorTag"), {}, s("icon"), s("button"),
                                                 s("action"), s("parameter")};
    auto item = std::make_unique<Interface::Menu::NewsFeedMenuItem>(std::move(texts),
                                                                    s("templateName").value_or("ListItemSimple"));
    // Without a provider the row is still made, just without a count.
    if (auto* news = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>()) {
        // The raw pointer stays valid when the unique_ptr is handed to the caller, because the row
        // itself does not move.
        auto* row = item.get();
        int id = news->NewItemCountChanged.Subscribe([row, news] { row->OnUpdateNewsCount(news->NewItemCount()); });
        // The provider may be gone before the row: then so is the subscription.
        row->Detach = [news, id] {
            // The captured pointer may dangle by now, so it is only compared with the current
            // provider and used after they match.
            if (ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>() == news)
                news->NewItemCountChanged.Unsubscribe(id);
        };
        // The subscription reports changes only, so the count at this moment has to be set by
        // hand.
        row->OnUpdateNewsCount(news->NewItemCount());
    }
    return item;
}

bool MenuController::MusicAvailable() {
    // HasTracks and the music name are reached through Audio, so another kind of IAudio, or no
    // service at all, counts as having no music.
    auto* audio = dynamic_cast<Audio*>(ServiceInitializer::Instance<IAudio>());
    return audio && (audio->HasTracks(audio->BackgroundMusicName) ||
                     audio->HasTracks(Integration::QuellinIntegration::MusicCategory));
}

// Rows are visible unless a rule here says otherwise, so a new name in the menu's data shows up
// without a change to this method.
bool MenuController::IsItemVisible(const std::string& name) {
    bool asked = NotificationScript::HasInstance() && NotificationScript::Instance()->IsAskedForRegistration();
    if (name == "ARKitInSpotter") return false; // no AR camera on this platform
    // Without a track the music switch could switch nothing.
    if (name == "Music") return MusicAvailable();
    if (name == "QUELLIN_CREDITS") {
        auto* integrations = ServiceInitializer::Instance<Integration::IntegrationManager>();
        return integrations && integrations->IsActive(Integration::IntegrationType::Quellin);
    }
    // This row and the next never show together. Before the user has been asked, the first offers
    // to register; after asking without a registration, the second leads to the settings; once
    // asked and registered, both are gone.
    if (name == "notificationSettings") return !asked;
    if (name == "notificationSettingsAsked") return asked && !NotificationsRegistered();
    // Needs all three: registered notifications, settings that loaded, and the silent mode
    // switched on.
    if (name == "DoNotDisturbRange") {
        auto* settings = CalendarManager::LoadSettings();
        return NotificationsRegistered() && settings && settings->IsDoNotDisturbOn();
    }
    if (name == "Reminder") return NotificationsRegistered();
    // The feeds and the sign-up show only what their server sends: without it, only an error page.
    if (auto screen = ServerScreens::OfMenuRow(name)) return ServerScreens::IsOffered(*screen);
    // Without an account server the page could only show an error.
    if (name == "MENU_ACCOUNT") {
        auto* account = Account::AccountManager::Instance();
        return account && !account->ServerURL.empty();
    }
    // The system's page where it has one, else the menu's own.
    if (name == "Language" || name == "optionsSectionLanguageSelection") return true;
    return true;
}

// Decides whether a visible row can be used. Names without a rule are enabled.
bool MenuController::IsItemEnabled(const std::string& name) {
    // These rows have no effect to offer until notifications are registered.
    for (const char* notification :
         {"CalendarEvents", "ISSEvents", "IridiumEvents", "SilentEventMode", "DoNotDisturbRange", "Reminder"})
        if (name == notification) return NotificationsRegistered();
    // A state that does not exist yet counts as not blocked.
    if (name == "Atmosphere") return !(States::Atmosphere && States::Atmosphere->IsBlocked());
    if (name == "Water") return !(States::Water && States::Water->IsBlocked());
    if (name == "Horizon") return !(States::Horizon && States::Horizon->IsBlocked());
    return true;
}

// Lines are drawn only below rows, never above, so two neighbours do not draw the same border
// twice.
SeparatorState MenuController::ItemSeparatorState(SeparatorPosition position,
                                                  const Interface::Menu::SeparatorArgs& args) {
    if (position == SeparatorPosition::Top) return SeparatorState::None;
    // Left empty when no rule fits the name; then each row but the last gets a line. A rule that
    // is set wins even over IsLastItem: ConstellationItem keeps its line as the last row, and
    // menuInfographicsFeed has one only while NXKVideos is visible.
    std::optional<bool> rule;
    // Without a current item the name is empty and matches no rule.
    std::string name = args.CurrentItem ? args.CurrentItem->Name() : std::string();
    if (name == "SilentEventMode") rule = false;
    else if (name == "menuVuvOved") rule = IsItemVisible("Astrophoto") || IsItemVisible("menuPlanetsPanel");
    else if (name == "menuInfographicsFeed") rule = IsItemVisible("NXKVideos");
    else if (name == "MENU_SHARE") rule = IsItemVisible("MENU_EXIT");
    else if (name == "ConstellationItem") rule = true;
    if (rule) return *rule ? SeparatorState::Bordered : SeparatorState::None;
    return args.IsLastItem ? SeparatorState::None : SeparatorState::Bordered;
}

bool MenuController::PerformResultAction(const std::string& name, const std::string& parameter) {
    // Only registered names go to the base class; an unknown one is logged and answered with true
    // here.
    if (MenuResultActions.count(name)) return MenuControllerBase::PerformResultAction(name, parameter);
    // The web row lets a page load when its controller cannot tell.
    Engine::Debug::LogError("Invalid menu action: " + name);
    return true;
}

void MenuController::PlayClick() {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
}

void MenuController::SaveStates() { States::Save(); }

// The hooks hold the bare panel pointer, so the panel must be unbound with null before it is
// destroyed. Hooks of the main screen are left alone in both cases.
void MenuController::BindPanel(MenuPanel* panel) {
    if (!panel) {
        // An empty hook fails the test that each caller makes before using it, so actions that
        // arrive without a panel do nothing.
        OpenMenuItem = nullptr;
        ResetMenu = OpenLocation = OpenReminder = OpenLanguages = nullptr;
        ScrollToRow = nullptr;
        GetReminderAlert = nullptr;
        return;
    }
    OpenMenuItem = [panel](const std::string& name) { panel->OpenMenuItem(name); };
    // Setters such as NightMode call this after a change, which is how the open page comes to show
    // the new state.
    ResetMenu = [panel] { panel->ResetContent(); };
    OpenReminder = [panel] { panel->OpenReminder(); };
    OpenLocation = [panel] { panel->OpenLocation(); };
    OpenLanguages = [panel] { panel->OpenLanguages(); };
    GetReminderAlert = [panel] { return panel->GetReminderAlert(); };
    ScrollToRow = [panel](const std::optional<std::string>& row) { panel->ScrollToRow(row); };
}

} // namespace Morvane::Noctilo::Menu
