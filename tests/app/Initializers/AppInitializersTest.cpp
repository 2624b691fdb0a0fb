/*
 * Exercises the app's start-up initializers, either by constructing one directly or by handing
 * type names to the service registry and asking it for interfaces afterwards. In the registry
 * tests the types are registered first, the named services are then made, and the results are
 * looked up by interface and compared with what the app's states hold. The registry, the states,
 * the installed-package list and the date conversion hook are shared by the whole process. The
 * tests therefore reset what they rely on before they start and put it back at the end, so their
 * order does not matter to each other.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/Initializers/AnalyticsInitializer.h"
#include "app/Initializers/AppInitializerTypes.h"
#include "app/Initializers/NotificationSettingsInitializer.h"
#include "app/Initializers/StatesInitializer.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Initializer/CommonServiceClasses.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/Services/AdCore/AdLoaderService.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/Notification/PushNotificationService.h"
#include "common/Services/ServerServices.h"
#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "sky/Media/SkyMediaProvider.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using namespace Morvane;
using Morvane::NotificationScript;

// Whole milliseconds since the Unix epoch. duration_cast drops any finer part, so two times can be
// compared as integers.
int64_t UnixMs(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

TEST(NotificationSettingsInitializer, InstallsTheConversionAndADateBeforeYearOneIsNow) {
    // The hook is static and may still be set by something that ran earlier in this process. It is
    // cleared here so that the first half really sees a missing conversion.
    NotificationScript::ConvertJDToUTC = nullptr;
    {
        // The capture lives only in this block, so it covers the call without a hook and nothing
        // after it. That call must return no date and log its complaint exactly once.
        TestSupport::LogCapture log;
        EXPECT_FALSE(NotificationScript::FireDateFromJd(2451545.0));
        EXPECT_EQ(log.CountStartingWith("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null"),
                  1u);
    }
    // Constructing the object is enough to install the hook; no method is called on it. As an
    // example of the check below, JD 2451545.0 lies 10957.5 days after the epoch, and 10957.5 *
    // 86400000 gives 946728000000 ms.
    Noctilo::Initializer::NotificationSettingsInitializer install;
    // The Unix epoch is JD 2440587.5.
    for (double jd : {2451545.0, 2460000.5, 2440587.5})
        EXPECT_EQ(UnixMs(*NotificationScript::FireDateFromJd(jd)), std::llround((jd - 2440587.5) * 86400000.0)) << jd;
    // A date that is too early falls back to the current time, which cannot be predicted exactly.
    // The clock is read before and after the call and the result has to lie between the two
    // readings, both ends included.
    const auto before = std::chrono::system_clock::now();
    // About 2000 BC: before year 1.
    const auto early = *NotificationScript::FireDateFromJd(1000000.5);
    EXPECT_GE(early, before);
    EXPECT_LE(early, std::chrono::system_clock::now());
    // Leaves no conversion behind for tests that run later in this process.
    NotificationScript::ConvertJDToUTC = nullptr;
}

TEST(AppInitializers, TheCrashReportsLearnTheLanguageAndTheStatesAreLoaded) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    Metrics::CrashReportHelper::ResetForTests();
    // Whatever else was posted before goes first; components left by other
    // tests of this process may still add keys of their own, so at least ours.
    for (int i = 0; i < 3; ++i) loop.Frame();
    // Counted only after the frames above have drained older work, so the difference measured
    // below starts from a settled number.
    const size_t before = Metrics::CrashReportHelper::QueuedKeys();
    // The key is looked for after two more frames and not straight after construction, because the
    // work runs from the main loop.
    Noctilo::Initializer::AnalyticsInitializer analytics;
    loop.Frame();
    loop.Frame();
    EXPECT_GE(Metrics::CrashReportHelper::QueuedKeys(), before + 1);
    Metrics::CrashReportHelper::ResetForTests();

    // The stored setting and the value in memory are made to disagree on purpose. Sounds can only
    // read false afterwards if constructing the initializer loaded the stored value over the true
    // set here.
    PlayerPrefsEx::SetBool("Sounds", false);
    Noctilo::States::isSounds = true;
    Noctilo::Initializer::StatesInitializer states;
    EXPECT_FALSE(Noctilo::States::isSounds);
    // The states are static, so the silenced sounds would otherwise carry over into other tests.
    Noctilo::States::ResetForTests();
}

// The open-URL manager asks the registered app catalogue whether an installed
// app takes a link's scheme; without a catalogue nothing is installed.
TEST(AppInitializers, CanOpenURLAsksTheRegisteredAppCatalogue) {
    using Engine::Android::StandInSettings;
    TestSupport::MainLoop loop;
    StandInSettings::ResetForTests();
    Apps::AppInfo::ResetInstalledForTests();
    // Only this one package counts as installed. It is set before the catalogue is loaded and
    // before any link is asked about.
    StandInSettings::SetInstalledPackages({"com.morvane.helioro2free"});
    Noctilo::NoctiloTypes::Register();
    // Builds one catalogue entry whose fields all derive from the scheme. For "noctilopro" the
    // bundle id becomes "com.morvane.noctilopro", which is not in the installed list above, while
    // the id for "helioro2free" is.
    auto record = [](const std::string& scheme) {
        return nlohmann::json{{"name", scheme},        {"bundleId", "com.morvane." + scheme},
                              {"platform", "android"}, {"scheme", scheme},
                              {"baseScheme", scheme},  {"marketId", "com.morvane." + scheme}};
    };
    auto catalogue = std::make_shared<Apps::AppIds>();
    ASSERT_TRUE(catalogue->LoadAppsInfo(nlohmann::json::array({record("helioro2free"), record("noctilopro")}), false));
    auto* links = OpenURLManager::Instance();
    ASSERT_NE(links, nullptr);
    // The app is installed and the catalogue is already loaded, yet the answer is still no,
    // because the manager can reach a catalogue only through the registry.
    EXPECT_FALSE(links->CanOpenURL("helioro2free://sun"));
    ServiceInitializer::RegisterInstance<Apps::AppIds>(catalogue);
    // One case for each way to decide: listed and installed, listed but not installed, a scheme
    // the catalogue does not know, and a known name without the "://" that would make it a link.
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"helioro2free://sun", true}, {"noctilopro://sky", false}, {"other://x", false}, {"helioro2free", false}};
    for (const auto& c : cases) EXPECT_EQ(links->CanOpenURL(c.link), c.opens) << c.link;
    // The registry outlives this test, so the entry is taken out by its address while the local
    // pointer still keeps the catalogue alive.
    ServiceInitializer::UnregisterInstance<Apps::AppIds>(catalogue.get());
    StandInSettings::ResetForTests();
    Apps::AppInfo::ResetInstalledForTests();
}

} // namespace

namespace {

// The services group makes the app's one targeting states, the ones States
// owns, and the push subscription and the house ads find them in the registry.
TEST(AppInitializers, TheServicesGroupSharesTheStatesProviderOfStates) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::States::ResetForTests();
    Morvane::Noctilo::AppInitializerTypes::Register();
    Morvane::Service::ServerServices::Register();
    // Services are requested by type name, which is why both Register calls come first. The base
    // states head the list, and the check on the base interface further down depends on them
    // keeping that place.
    Morvane::ServiceInitializer::Initialize({"Morvane.Service.Core.BaseServiceStates",
                                             "Morvane.Service.AdCore.StatesProvider",
                                             "Morvane.Service.AdCore.AdLoaderService"},
                                            nullptr);
    auto owned = Morvane::Noctilo::States::StatesProvider();
    // These compare addresses, not contents: both interfaces must lead to the very object that
    // States holds. A second provider with equal values would fail here.
    EXPECT_EQ(Morvane::ServiceInitializer::Instance<Morvane::Service::Core::IServiceStates>(), owned.get());
    EXPECT_EQ(Morvane::ServiceInitializer::Instance<Morvane::Service::AdCore::IStatesProvider>(), owned.get());
    EXPECT_NE(Morvane::ServiceInitializer::Instance<Morvane::Service::AdCore::AdLoaderService>(), nullptr);
    // The base states stay the plain ones registered first.
    EXPECT_NE(dynamic_cast<Morvane::Service::Core::BaseServiceStates*>(
                  Morvane::ServiceInitializer::Instance<Morvane::Service::Core::IBaseServiceStates>()),
              nullptr);
    // Vectors compare element by element, so the order of the ad units is checked along with their
    // names.
    EXPECT_EQ(owned->AdUnitIds(),
              (std::vector<std::string>{"info", "menu", "newsfeed", "photo", "search", "vuvoved", "tutorial"}));
    // The push subscription no longer starts without states.
    TestSupport::LogCapture log;
    // The log capture is already running at this point, so a complaint made in the constructor is
    // counted too.
    Morvane::Service::Notification::PushNotificationService push;
    EXPECT_EQ(log.CountStartingWith("PushNotificationService: no Service States"), 0u);
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::States::ResetForTests();
}

// The media provider comes from the services group over its base states, and
// the initializer after it sets the roles the screens show.
TEST(AppInitializers, TheMediaProviderIsMadeOverTheBaseStatesAndGetsItsRoles) {
    using namespace Morvane::Sky;
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::AppInitializerTypes::Register();
    Morvane::Service::ServerServices::Register();
    // The role initializer is named after the provider because it changes the provider made before
    // it.
    Morvane::ServiceInitializer::Initialize({"Morvane.Service.Core.BaseServiceStates",
                                             "Morvane.Sky.Media.SkyMediaProvider",
                                             "Morvane.Noctilo.Initializer.SkyMediaProviderInitializer"},
                                            nullptr);
    auto* provider = Morvane::ServiceInitializer::Instance<Media::ISkyMediaProvider>();
    ASSERT_NE(provider, nullptr);
    // The order of the roles is part of the expectation. Sky objects get a gallery as their third
    // role, while calendar events below stop after two.
    EXPECT_EQ(provider->SkyObjectMediaTypes(),
              (std::vector<SkyObjectMediaType>{SkyObjectMediaType::InfoCard, SkyObjectMediaType::VisibleTonight,
                                               SkyObjectMediaType::Gallery}));
    EXPECT_EQ(provider->CalendarEventMediaTypes(),
              (std::vector<CalendarEventMediaType>{CalendarEventMediaType::InfoCard,
                                                   CalendarEventMediaType::VisibleTonight}));
    Morvane::ServiceInitializer::ClearAll();
}

// The services group makes the catalogue of the maker's apps from the configuration's app list (here its
// stored copy), so the targeting states name the installed ones for the house ads to leave out.
TEST(AppInitializers, TheServicesGroupsAppCatalogueGivesTheStatesTheInstalledApps) {
    TestSupport::SettingsHome home;
    TestSupport::MainLoop loop;
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::States::ResetForTests();
    Morvane::CommonServiceClasses::Register();
    Morvane::Noctilo::AppInitializerTypes::Register();
    Morvane::Service::ServerServices::Register();
    // The folder and the stored list must exist before Initialize runs the configuration step. The
    // temporary stream closes at the end of its statement, so the file is complete by then.
    std::filesystem::create_directories(Morvane::Paths::PersistentDataPath());
    std::ofstream(std::filesystem::path(Morvane::Paths::PersistentDataPath()) /
                  Morvane::Service::Configs::ConfigDataProvider::ReserveFileName)
        << R"([{"bundleId": "com.morvane.helioro2", "name": "Helioro2", "platform": "android", "marketId": "h2",
               "adcoreId": "helioro2-ads", "scheme": "helioro2"},
              {"bundleId": "com.morvane.other", "name": "Other", "platform": "android", "marketId": "o",
               "adcoreId": "other-ads", "scheme": "other"}])";
    // Of the two apps in the stored list only the first is installed, which lets the checks tell
    // "listed" from "installed".
    Engine::Android::StandInSettings::SetInstalledPackages({"com.morvane.helioro2"});
    Morvane::Apps::AppInfo::ResetInstalledForTests();
    Morvane::ServiceInitializer::Initialize({"Morvane.Service.Core.BaseServiceStates",
                                             "Morvane.Service.AdCore.StatesProvider",
                                             "Morvane.Initializer.ConfigInitializer", "Morvane.Apps.AppIds"},
                                            nullptr);
    auto* catalogue = Morvane::ServiceInitializer::Instance<Morvane::Apps::AppIds>();
    ASSERT_NE(catalogue, nullptr);
    // This app is not installed, so finding it shows that the catalogue keeps the whole list and
    // that the filtering happens in the states.
    EXPECT_TRUE(catalogue->AppByName("Other").has_value());
    // The installed app is named by its adcoreId, "helioro2-ads", and not by its bundle id or
    // display name.
    EXPECT_EQ(Morvane::Noctilo::States::StatesProvider()->InstalledApps(), std::vector<std::string>{"helioro2-ads"});
    Morvane::ServiceInitializer::ClearAll();
    Morvane::Noctilo::States::ResetForTests();
    // The package list is process-wide as well, so it is emptied before the remembered install
    // results are reset.
    Engine::Android::StandInSettings::SetInstalledPackages({});
    Morvane::Apps::AppInfo::ResetInstalledForTests();
}

} // namespace
