/*
 * Exercises event logging from the name and parameter rules up to the facade, and the launch and
 * day counters kept by AppAnalytics. Analytics passes a call on to the components attached to it.
 * The SDK component writes lines that the fixture reads back as JSON, while the debug one writes
 * to the log. Facade and SDK state is static, so it has to be reset around the tests. The counters
 * depend on stored settings and on a clock that the tests set by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/AnalyticsSdkComponent.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/Analytics/DebugAnalyticsComponent.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"

namespace {

using Engine::Sdk::AnalyticsSdk;
using Morvane::ServiceInitializer;
using Morvane::Initializer::AnalyticsSdkInitializer;
using namespace Morvane::Metrics;

// The parameters of an analytics line as "name=value".
std::vector<std::string> Params(const nlohmann::json& line) {
    // A parameter is a two-element array of name and value. Order is kept, so the tests can also
    // check where Action and the screen name are placed.
    std::vector<std::string> out;
    for (auto& p : line["parameters"]) out.push_back(p[0].get<std::string>() + "=" + p[1].get<std::string>());
    return out;
}

// Names run from p0 to p(count - 1), so a name shows which positions survived a cut.
AnalyticsParameters Numbered(int count) {
    AnalyticsParameters p;
    for (int i = 0; i < count; ++i) p.emplace_back("p" + std::to_string(i), "v" + std::to_string(i));
    return p;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Members outlive TearDown, so the second reset below still runs while the fixture exists.
        Analytics::ResetForTests();
        AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    }
    void TearDown() override { Analytics::ResetForTests(); }
    TestSupport::SdkFixture f;
};

struct NameCase {
    std::string in;
    std::size_t limit;
    std::string out;
};

TEST(AnalyticsSdkComponentRules, NamesLoseSpacesAndGetUnderscoresAndAreCut) {
    const std::string fortyFive = "Abcdefghij.Abcdefghij-Abcdefghij Abcdefghij-Abcde";
    // The cut comes last. "a b.c-d" first turns into "ab_c_d" and then into "ab_"; cutting to
    // three first would leave "ab". The long text has 49 characters, 48 without its space, of
    // which 40 remain.
    std::vector<NameCase> cases = {
        {"Vuv Oved.Open-Panel", 40, "VuvOved_Open_Panel"},
        {fortyFive, 40, "Abcdefghij_Abcdefghij_AbcdefghijAbcdefgh"},
        {"", 40, ""},
        {"a b.c-d", 3, "ab_"},
        {"\xCE\xB1\xCE\xB2\xCE\xB3", 2, "\xCE\xB1\xCE\xB2"}, // cut by characters, not bytes
    };
    for (auto& c : cases) EXPECT_EQ(AnalyticsSdkComponent::ApplyNameRule(c.in, c.limit), c.out) << c.in;
}

TEST_F(AnalyticsTest, TwentySevenParametersSendTheFirstTwentyFiveAndLogTwoLines) {
    TestSupport::LogCapture log;
    auto array = AnalyticsSdkComponent::GetParameterArray(Numbered(27));
    ASSERT_EQ(array.size(), 25u);
    EXPECT_EQ(array.front().first, "p0");
    EXPECT_EQ(array.back().first, "p24");
    // The prefix ends in p2 so that it matches both dropped parameters, p25 and p26.
    EXPECT_EQ(log.CountStartingWith("AnalyticsSdkComponent.GetParameterArray(): too many parameters for event. "
                                    "Extra parameter = p2"),
              2u);

    // Through LogEvent the reserved "Action" is the 27th of 26 given ones.
    AnalyticsSdkComponent sdk;
    // Action is appended after the caller's parameters, so a full list pushes it out: p25 and
    // Action are dropped here. That adds two log lines to the two from above, making four.
    sdk.LogEvent("Many", "Go", Numbered(26));
    auto lines = f.AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Params(lines[0]).size(), 25u);
    EXPECT_EQ(log.CountStartingWith("AnalyticsSdkComponent.GetParameterArray(): too many parameters for event. "
                                    "Extra parameter = "),
              4u);
}

TEST_F(AnalyticsTest, LongValuesAreLoggedAndPassedThroughTheNameRule) {
    TestSupport::LogCapture log;
    std::string hundred(100, 'x');
    // Six characters and 95 more make 101, one above the longest value that passes unlogged.
    std::string longOne = "a b-c." + std::string(95, 'y'); // 101 characters
    auto array = AnalyticsSdkComponent::GetParameterArray({{"exact", hundred}, {"long", longOne}});
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0].second, hundred);
    // The space goes and the hyphen and dot become underscores, which leaves 5 + 95 = 100
    // characters.
    EXPECT_EQ(array[1].second, "ab_c_" + std::string(95, 'y'));
    EXPECT_EQ(log.CountStartingWith("AnalyticsSdkComponent.GetParameterArray(): parameter value is too long. "
                                    "Parameter = long"),
              1u);
    EXPECT_EQ(log.CountStartingWith("AnalyticsSdkComponent.GetParameterArray(): parameter value is too long. "
                                    "Parameter = exact"),
              0u);
}

TEST_F(AnalyticsTest, EventsCarryActionOrNullAndTheCurrentScreen) {
    AnalyticsSdkComponent sdk;
    sdk.LogEvent("Vuv Oved.Open-Panel", "", {{"Id", "7"}});
    sdk.LogScreen("Sky");
    sdk.LogEvent("Object", "Select", {});
    sdk.LogError("bad thing", true);
    auto lines = f.AnalyticsLines();
    // Four calls give three lines: LogScreen writes none itself but adds screen_name to what
    // follows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "VuvOved_Open_Panel");
    // An empty action is sent as the word Null. No screen has been logged yet, so there is no
    // screen_name.
    EXPECT_EQ(Params(lines[0]), (std::vector<std::string>{"Id=7", "Action=Null"}));
    EXPECT_EQ(lines[1]["event"], "Object");
    EXPECT_EQ(Params(lines[1]), (std::vector<std::string>{"Action=Select", "screen_name=Sky"}));
    EXPECT_EQ(lines[2]["event"], "Error");
    // The short value keeps its space, since the name rule is applied to overlong values. Errors
    // carry no Action.
    EXPECT_EQ(Params(lines[2]), (std::vector<std::string>{"Message=bad thing", "IsFatal=True", "screen_name=Sky"}));
}

TEST_F(AnalyticsTest, DebugBackEndWritesReadableLines) {
    TestSupport::LogCapture log;
    DebugAnalyticsComponent debug;
    debug.LogEvent("Settings", "", {{"Id", "a"}, {"Status", "on"}});
    debug.LogEvent("Plain", "Open", {});
    debug.LogError("oops", false);
    debug.LogScreen("Sky");
    auto m = log.Messages();
    ASSERT_EQ(m.size(), 4u);
    // Here an empty action stays empty, unlike the Null of the SDK component, and every parameter
    // is followed by a blank, the last one included.
    EXPECT_EQ(m[0], "Analytics.event: category: Settings action:  params: \n[Id : a] [Status : on] ");
    EXPECT_EQ(m[1], "Analytics.event: category: Plain action: Open params: \n");
    EXPECT_EQ(m[2], "Analytics.error: oops isFatal: False");
    EXPECT_EQ(m[3], "Analytics.screen: Sky");
}

// Records what reaches it.
class Recorder : public IAnalyticsComponent {
public:
    // Keeps the parameter count instead of the contents, which is enough to notice anything added
    // on the way.
    void LogEvent(const std::string& c, const std::string& a, AnalyticsParameters p) override {
        events.push_back(c + "/" + a + "/" + std::to_string(p.size()));
    }
    // Forwards to the text overload, so both kinds of error are recorded in the same form.
    void LogError(const std::exception& e, bool f) override { LogError(std::string(e.what()), f); }
    void LogError(const std::string& m, bool) override { events.push_back("error:" + m); }
    void LogScreen(const std::string& s) override { events.push_back("screen:" + s); }
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    AnalyticsComponentType ComponentType() const override { return AnalyticsComponentType::Debug; }
    std::vector<std::string> events;
};

TEST_F(AnalyticsTest, FacadeFansOutOnceToEachBackEndAndLeavesTheCallersParameters) {
    auto recorder = std::make_shared<Recorder>();
    Analytics::AddAnalytics(recorder);
    // Adding the same component again must not make it receive calls twice.
    Analytics::AddAnalytics(recorder);
    int raised = 0;
    // Counts events alone: the screen and the error logged below do not raise it, hence 2.
    Analytics::OnLogEvent()->Subscribe([&] { ++raised; });
    AnalyticsParameters mine{{"Id", "1"}};
    Analytics::LogEvent("Screen", "Open", mine);
    Analytics::LogEvent("Screen", mine);
    Analytics::LogScreen("Sky");
    Analytics::LogError("e", false);
    // Pause and resume reach the component through the player loop, without a call to Analytics by
    // the test.
    f.loop.player().Pause();
    f.loop.player().Resume();
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"Screen/Open/1", "Screen//1", "screen:Sky", "error:e", "pause", "resume"}));
    EXPECT_EQ(raised, 2);
    // Back ends may append to their parameters, so the caller's list must not be the one they
    // change.
    EXPECT_EQ(mine.size(), 1u);
}

TEST_F(AnalyticsTest, SdkBackEndIsAttachedOnceTheSdkIsReady) {
    // The check will answer Available, but its answer is held until ReleaseHeldChecks. That gives
    // a stretch of time in which the SDK is not ready.
    AnalyticsSdk::SetCheckResult(Engine::Sdk::DependencyStatus::Available, AnalyticsSdk::kHeld);
    auto sdk = std::make_shared<AnalyticsSdkInitializer>();
    ServiceInitializer::RegisterInstance(sdk);
    Analytics::Instance();
    Analytics::LogEvent("Early", "x");
    EXPECT_TRUE(Analytics::Instance()->components().empty());
    AnalyticsSdk::ReleaseHeldChecks();
    // Readiness arrives while frames run, so the loop is stepped until the flag shows.
    ASSERT_TRUE(f.loop.FramesUntil([&] { return sdk->IsDependenciesResolved(); }));
    ASSERT_EQ(Analytics::Instance()->components().size(), 1u);
    Analytics::LogEvent("Late", "y");
    auto lines = f.AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u); // nothing is kept back for the SDK
    EXPECT_EQ(lines[0]["event"], "Late");
}

class AppAnalyticsTest : public ::testing::Test {
protected:
    // The clock is fixed before any component is created, because creating one reads the day.
    // TearDown returns it to normal for other tests.
    void SetUp() override { Engine::Clock::SetUtcNowMs(kDay0); }
    void TearDown() override { Engine::Clock::Reset(); }
    // 2026-12-26 00:00 UTC, day 739975 counted from 1 January of year 1.
    static constexpr int64_t kDay0 = 1'798'243'200'000LL;
    static constexpr int64_t kDayMs = 86'400'000;
    TestSupport::SdkFixture f;
};

TEST_F(AppAnalyticsTest, CountsLaunchesAndStoresTheInstallDayOnTheFirstLaunch) {
    // 1,798,243,200,000 / 86,400,000 is 20,813 days since 1970. Adding the 719,162 days from year
    // 1 to 1970 gives 739,975, with 1 January of year 1 as day 0.
    EXPECT_EQ(AppAnalytics::TodayDayNumber(), 739'975);
    {
        // Adding the component is what counts a launch. The block ends the use of this pointer
        // before the next process is simulated.
        auto* a = Engine::SceneObject::Create("A")->AddComponent<AppAnalytics>();
        EXPECT_EQ(a->LaunchesAfterInstall(), 1);
        EXPECT_EQ(a->LaunchesAfterLastUpdate(), 1);
        EXPECT_EQ(a->DaysAfterInstall(), 0);
    }
    // Three days later, the next process of the same version.
    TestSupport::SettingsHome::Reopen();
    // Version data held in memory would survive into the simulated process, so it is reset along
    // with the reopened settings.
    Morvane::Versions::Reset();
    Engine::Clock::SetUtcNowMs(kDay0 + 3 * kDayMs + 5);
    auto* b = Engine::SceneObject::Create("B")->AddComponent<AppAnalytics>();
    EXPECT_EQ(b->LaunchesAfterInstall(), 2);
    EXPECT_EQ(b->LaunchesAfterLastUpdate(), 2);
    EXPECT_EQ(b->DaysAfterInstall(), 3);
    EXPECT_EQ(b->DaysAfterLastUpdate(), 3);
    EXPECT_NE(b->PrintCurrentStates().find("DaysAfterInstall: 3\nLaunchesAfterInstall: 2\n"), std::string::npos);
}

TEST_F(AppAnalyticsTest, ANewVersionRestartsTheUpdateCounters) {
    Engine::SceneObject::Create("A")->AddComponent<AppAnalytics>();
    TestSupport::SettingsHome::Reopen();
    Morvane::Versions::Reset();
    // Replaces the stored version before the component starts, so that the running one looks new.
    // Install counters carry on to 2 launches and 2 days, while the update counters restart at 1
    // and 0.
    Engine::KeyValueStore::Default().SetString("Version", "1.0");
    Engine::Clock::SetUtcNowMs(kDay0 + 2 * kDayMs);
    auto* b = Engine::SceneObject::Create("B")->AddComponent<AppAnalytics>();
    EXPECT_EQ(b->LaunchesAfterInstall(), 2);
    EXPECT_EQ(b->LaunchesAfterLastUpdate(), 1);
    EXPECT_EQ(b->DaysAfterLastUpdate(), 0);
    EXPECT_EQ(b->DaysAfterInstall(), 2);
}

TEST_F(AppAnalyticsTest, RefreshIsRequestedOnReturnMoreThanAnHourAfterThePreviousReturn) {
    auto* a = Engine::SceneObject::Create("A")->AddComponent<AppAnalytics>();
    int refreshes = 0;
    a->NeedToRefreshData().Subscribe([&] { ++refreshes; });
    f.loop.player().SimulatePause(59 * 60);
    EXPECT_EQ(refreshes, 0);
    // Two minutes in the foreground and 59 away: 61 since the previous return.
    f.loop.player().Steps(120, 1.0);
    f.loop.player().SimulatePause(59 * 60);
    EXPECT_EQ(refreshes, 1); // 61 minutes since the previous return
    // Half a minute after the last return is far too soon for another refresh.
    f.loop.player().SimulatePause(30);
    EXPECT_EQ(refreshes, 1);
    // 3601 seconds is just over the hour of 3600.
    f.loop.player().SimulatePause(3601);
    EXPECT_EQ(refreshes, 2);
}

} // namespace
