/*
 * Exercises StatesProvider, which reads the device's time zone, the installed apps and the ad unit
 * ids, and raises an event when a later Update finds something changed. The fixture fixes the
 * clock, the zone, the app catalogue and the package list, so each expected value follows from the
 * test's own input. The tests share one pattern: read a value to have it remembered, change the
 * world behind it, then call Update and check both the event count and the new answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/StatesProvider.h"
#include "common/Services/Apps/AppIds.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Time/Clock.h"

namespace {

using Engine::Android::StandInSettings;
using Morvane::ServiceInitializer;
using Morvane::Apps::AppIds;
using Morvane::Apps::AppInfo;
using Morvane::Service::AdCore::StatesProvider;
using nlohmann::json;

constexpr int64_t kWinterNoon = 1800014400000; // 2027-01-15T12:00:00Z
// July puts St. John's on daylight time and January does not, so the pair shows that the offset
// depends on the instant as well as on the zone.
constexpr int64_t kSummerNoon = 1815652800000; // 2027-07-15T12:00:00Z

json App(const std::string& name, const std::string& adCore) {
    return {{"name", name},
            {"bundleId", "com.morvane." + name},
            {"platform", "android"},
            {"marketId", "com.morvane." + name},
            {"adcoreId", adCore}};
}

class StatesProviderTest : public ::testing::Test {
protected:
    // Services, settings, installed packages and the clock are process-wide, so they are reset
    // before and after each test; a leftover catalogue would break the test that starts without
    // one.
    void SetUp() override {
        ServiceInitializer::ClearAll();
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
        Engine::Clock::SetUtcNowMs(kWinterNoon);
        Engine::Clock::SetLocalZoneId("Asia/Kolkata");
    }
    void TearDown() override {
        ServiceInitializer::ClearAll();
        StandInSettings::ResetForTests();
        AppInfo::ResetInstalledForTests();
        Engine::Clock::Reset();
    }
    // The catalogue of three of the maker's apps with the given ones installed.
    void Install(std::vector<std::string> packages) {
        // The installed state is reset along with the list, so a second Install in one test
        // replaces the first.
        AppInfo::ResetInstalledForTests();
        StandInSettings::SetInstalledPackages(std::move(packages));
    }
    std::shared_ptr<AppIds> Catalogue() {
        // The pointer returned is the registered instance itself, so a test that reloads it
        // changes the catalogue the provider looks up.
        auto ids = std::make_shared<AppIds>();
        EXPECT_TRUE(ids->LoadAppsInfo(
            json::array({App("moon", "ad-moon"), App("sun", "ad-sun"), App("mars", "ad-mars")}), false));
        ServiceInitializer::RegisterInstance(ids);
        return ids;
    }
};

TEST_F(StatesProviderTest, TheOffsetIsTheDeviceZonesMinutesWithTheOffsetsSign) {
    // From zone_offsets.py.
    struct Case {
        const char* zone;
        int64_t utcMs;
        int minutes;
    };
    // The offsets are not whole hours on purpose: 9:30 behind UTC is -(9 * 60 + 30) = -570, and
    // 5:30 ahead is 330. St. John's goes from -210 to -150 when daylight time adds an hour.
    for (auto c : {Case{"Pacific/Marquesas", kWinterNoon, -570}, Case{"Asia/Kolkata", kWinterNoon, 330},
                   Case{"America/St_Johns", kWinterNoon, -210}, Case{"America/St_Johns", kSummerNoon, -150},
                   Case{"UTC", kWinterNoon, 0}}) {
        Engine::Clock::SetLocalZoneId(c.zone);
        Engine::Clock::SetUtcNowMs(c.utcMs);
        StatesProvider states;
        EXPECT_EQ(states.TimeZoneOffsetMinutes(), c.minutes) << c.zone;
        EXPECT_EQ(states.TimeZoneOffset(), std::to_string(c.minutes)) << c.zone;
        EXPECT_EQ(states.TimeZoneName(), c.zone);
    }
}

TEST_F(StatesProviderTest, ValuesAreReadAtTheirFirstUseAndKeptUntilUpdate) {
    StatesProvider states;
    int raised = 0;
    states.StatesUpdated().Subscribe([&] { ++raised; });
    // Nothing read yet: a change of zone before the first read is no change.
    Engine::Clock::SetLocalZoneId("Pacific/Marquesas");
    // Update compares only with values already read, so it raises nothing here, and the read that
    // follows takes the new zone.
    states.Update();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(states.TimeZoneOffsetMinutes(), -570);
    Engine::Clock::SetLocalZoneId("Asia/Kolkata");
    EXPECT_EQ(states.TimeZoneOffsetMinutes(), -570) << "kept until Update";
    states.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(states.TimeZoneOffsetMinutes(), 330);
    EXPECT_EQ(states.TimeZoneName(), "Asia/Kolkata");
    states.Update();
    EXPECT_EQ(raised, 1);
}

TEST_F(StatesProviderTest, InstalledAppsChangeOnlyAsASet) {
    auto catalogue = Catalogue();
    Install({"com.morvane.moon"});
    StatesProvider states;
    int raised = 0;
    states.StatesUpdated().Subscribe([&] { ++raised; });
    EXPECT_EQ(states.InstalledApps(), std::vector<std::string>{"ad-moon"});

    Install({"com.morvane.moon", "com.morvane.mars"});
    states.Update();
    EXPECT_EQ(raised, 1);
    // The answers are the catalogue's adcoreId values, not the package names that were installed.
    EXPECT_EQ(states.InstalledApps(), (std::vector<std::string>{"ad-moon", "ad-mars"}));
    states.Update();
    EXPECT_EQ(raised, 1) << "no change, no event";

    // The same apps listed in another order are the same states.
    ASSERT_TRUE(catalogue->LoadAppsInfo(
        json::array({App("mars", "ad-mars"), App("sun", "ad-sun"), App("moon", "ad-moon")}), false));
    states.Update();
    EXPECT_EQ(raised, 1);
    // The reloaded catalogue lists mars first, yet the answer keeps moon first: an equal set
    // leaves the remembered list in place.
    EXPECT_EQ(states.InstalledApps(), (std::vector<std::string>{"ad-moon", "ad-mars"}));
}

TEST_F(StatesProviderTest, WithoutCatalogueOrCallbackTheListsAreEmpty) {
    StatesProvider states;
    EXPECT_TRUE(states.InstalledApps().empty());
    EXPECT_TRUE(states.AdUnitIds().empty());
    // Unlike the app list, the empty answer given without a callback is not held: setting one
    // takes effect at the next read, with no Update between.
    states.GetAdUnitIds = [] { return std::vector<std::string>{"info", "menu"}; };
    EXPECT_EQ(states.AdUnitIds(), (std::vector<std::string>{"info", "menu"}));
    // Reading the apps before the catalogue exists keeps that empty answer until Update.
    auto catalogue = Catalogue();
    Install({"com.morvane.sun"});
    EXPECT_TRUE(states.InstalledApps().empty());
    int raised = 0;
    states.StatesUpdated().Subscribe([&] { ++raised; });
    // The remembered list is empty and the fresh one holds sun, so this counts as a change.
    states.Update();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(states.InstalledApps(), std::vector<std::string>{"ad-sun"});
}

} // namespace
