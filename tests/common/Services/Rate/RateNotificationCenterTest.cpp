/*
 * Tests the rules that decide when the app may ask for a rating. A center reads its rules from a
 * config provider, or from a stored file when the provider has none, and keeps counters and the
 * active rule type in a state file. The fixture controls clock, version and provider, and makes a
 * new center for each simulated run, so whatever one run passes to the next goes through those
 * files. The tests cover thresholds, the user's answers, damaged files and failed writes.
 */
#include "common/Services/Rate/RateNotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Utils/VersionNumber.h"
#include "common/Versions.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"

namespace {

using Morvane::Json;
using Center = Morvane::Service::RateNotificationCenter;
using C = Center::ConditionType;
using R = Center::RuleType;
using A = Center::UserActionType;
namespace fs = std::filesystem;

constexpr std::int64_t kDayMs = 86400000;
constexpr std::int64_t kStart = 1781222400000; // 2026-06-12 00:00 UTC

// Answers only for the tag "rateConfig". An empty rateConfig means that the provider has nothing,
// which sends the center to its stored rules file. A test raises fetched itself to play rules that
// arrive during a run.
class Provider : public Morvane::Service::Configs::IConfigDataProvider {
public:
    std::optional<Json> rateConfig;
    std::optional<Json> Data(const std::string& tag) override {
        return tag == "rateConfig" ? rateConfig : std::nullopt;
    }
    Morvane::Event<std::string>& DataFetchCompleted() override { return fetched; }
    Morvane::Event<std::string> fetched;
};

// Each Launch is a new run of the app: the version is read afresh and a new
// center is made, as the alert manager does at start.
class RateRules : public ::testing::Test {
protected:
    void SetUp() override {
        Morvane::Versions::Reset();
        Morvane::Versions::Version(Morvane::VersionNumber(2, 0));
        // Ten hours past midnight UTC on the first day. Day(n) keeps the same hour, so the day
        // number rises by exactly n.
        Engine::Clock::SetUtcNowMs(kStart + 10 * 3600000);
        provider_ = std::make_shared<Provider>();
    }
    // The center goes first, while the version and clock it ran with are still set.
    void TearDown() override {
        center_.reset();
        Morvane::Versions::Reset();
        Engine::Clock::Reset();
        Engine::Android::StandInSettings::ResetForTests();
    }
    // Destroys the old center before making the new one, so that two never work on the same files
    // at once. A reference from an earlier Launch is invalid after the next one.
    Center& Launch(int version = 2) {
        center_.reset();
        Morvane::Versions::Reset();
        Morvane::Versions::Version(Morvane::VersionNumber(version, 0));
        center_ = std::make_unique<Center>(provider_);
        return *center_;
    }
    void Rules(const Json& rules) { provider_->rateConfig = rules; }
    void NoRules() { provider_->rateConfig.reset(); }
    static Json Rule(const Json& conditions, const Json& where = Json::array({"launch"})) {
        return Json{{"whereToShow", where}, {"conditions", conditions}};
    }
    static void Day(int n) { Engine::Clock::SetUtcNowMs(kStart + n * kDayMs + 10 * 3600000); }
    // Also checks that the callback ran before TryShow returned, and that it ran only if the
    // result is true.
    bool Shows(const std::string& id = "launch") {
        bool ran = false;
        const bool shown = center_->TryShow(id, [&] { ran = true; });
        EXPECT_EQ(shown, ran);
        return shown;
    }
    // Parsing without exceptions gives a discarded value for a missing or damaged file, so the
    // comparison in the test fails instead of the test being thrown out.
    static Json StateFile() {
        std::ifstream in(Center::StatePath());
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str(), nullptr, false);
    }

    TestSupport::SettingsHome home_;
    std::shared_ptr<Provider> provider_;
    std::unique_ptr<Center> center_;
};

// The Unix epoch is day 719162, and the division rounds down: one millisecond before it is already
// day 719161, where cutting toward zero would give 719162. kStart is 20616 days after the epoch,
// and 719162 + 20616 = 739778.
TEST(RateDayNumbers, CountWholeDaysFromYearOne) {
    EXPECT_EQ(Center::DayNumber(0), 719162);
    EXPECT_EQ(Center::DayNumber(kDayMs - 1), 719162);
    EXPECT_EQ(Center::DayNumber(-1), 719161);
    EXPECT_EQ(Center::DayNumber(1719187200000), 739060); // 2024-06-24
    EXPECT_EQ(Center::DayNumber(kStart), 739778);        // 2026-06-12
}

// Without a state file both dates are set to today and the run itself counts as launch 1. Nothing
// may be shown, because there are no rules either.
TEST_F(RateRules, AFirstRunStartsFromNowWithOneLaunchAndAllowsNothing) {
    TestSupport::LogCapture log;
    Center& center = Launch();
    const std::int64_t today = Center::Today();
    const Center::Condition expected{{C::TimeAfterUpdate, today},    {C::TimeAfterLastShow, today},
                                     {C::LaunchAfterUpdateCount, 1}, {C::LaunchAfterLastShow, 1},
                                     {C::OpenContentCount, 0},       {C::IsNewVersion, 1}};
    EXPECT_EQ(center.CurrentState(), expected);
    EXPECT_EQ(center.ActiveRuleString(), "Update");
    EXPECT_TRUE(center.Rules().empty());
    EXPECT_FALSE(Shows());
    Engine::Android::StandInSettings::SetSdkInt(30);
    EXPECT_FALSE(center.TryShowNativeRate("launch", [] {}));
    EXPECT_EQ(log.CountStartingWith("RateNotificationCenter.LoadState error: File doesn't exist"), 1u);
    EXPECT_EQ(log.CountStartingWith("RateNotificationCenter.LoadRules error: File doesn't exist"), 1u);
    const Json state = StateFile();
    // Comparing the text, not the parsed values, fixes the names and the order of the keys in the
    // file as well.
    EXPECT_EQ(state.dump(), "{\"ruleType\":\"Update\",\"state\":{\"TimeAfterUpdate\":" + std::to_string(today) +
                                ",\"TimeAfterLastShow\":" + std::to_string(today) +
                                ",\"LaunchAfterUpdateCount\":1,\"LaunchAfterLastShow\":1,\"OpenContentCount\":0,"
                                "\"IsNewVersion\":1}}");
    center_.reset();
    TestSupport::LogCapture nullLog;
    Center none(nullptr);
    EXPECT_EQ(nullLog.CountStartingWith("RateNotificationCenter.ParseRules(): _configDataProvider is NULL"), 1u);
}

TEST_F(RateRules, ConditionsHoldFromTheirThresholds) {
    // Times and launch counts must exceed their threshold, not just reach it. The launch counter
    // is 1 in the first run, so a threshold of 5 fails in the fifth run (5 > 5) and holds in the
    // sixth (6 > 5). IsNewVersion differs: a mark of 1 meets a condition of 1.
    const struct {
        const char* name;
        Json condition;
        int day;      // of the last launch, counted from the update's
        int launches; // runs, the update's included
        bool holds;
    } cases[] = {
        {"3 days, on the third", {{"TimeAfterUpdate", 3}}, 3, 2, false},
        {"3 days, on the fourth", {{"TimeAfterUpdate", 3}}, 4, 2, true},
        {"5 launches, the fifth", {{"LaunchAfterLastShow", 5}}, 0, 5, false},
        {"5 launches, the sixth", {{"LaunchAfterLastShow", 5}}, 0, 6, true},
        {"update count 2, the third", {{"LaunchAfterUpdateCount", 2}}, 0, 3, true},
        {"new version", {{"IsNewVersion", 1}}, 0, 1, true},
        {"both must hold", {{"TimeAfterUpdate", 3}, {"LaunchAfterLastShow", 2}}, 4, 2, false},
        {"2.5 is no threshold", {{"LaunchAfterLastShow", 2.5}}, 0, 1, false},
        {"\"2\" is no threshold", {{"LaunchAfterLastShow", "2"}}, 0, 1, false},
        {"unknown types drop out", {{"Sometime", 1}, {"LaunchAfterLastShow", 0}}, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the old state file the first launch of the case counts as the update again.
        fs::remove(Center::StatePath());
        Rules({{"Update", Rule(Json::array({c.condition}))}});
        for (int i = 0; i < c.launches; ++i) {
            // Only the last run happens on the case's day; the earlier ones stay on day 0. For "3
            // days, on the fourth" the runs are on days 0 and 4, and 4 > 3 holds.
            Day(i + 1 == c.launches ? c.day : 0);
            Launch();
        }
        EXPECT_EQ(Shows(), c.holds);
    }
}

TEST_F(RateRules, EitherConditionOfARuleMayHoldAndEmptyOnesAreDropped) {
    // Entries of the list are alternatives, while the keys inside one entry must hold together.
    // The empty entry and the one with only an unknown type are dropped, so two of the four
    // remain. Kept, they would have no condition left that could fail.
    Rules(
        {{"Update", Rule(Json::array(
                        {{{"LaunchAfterUpdateCount", 2}}, {{"TimeAfterUpdate", 7}}, Json::object(), {{"Other", 1}}}))},
         {"update", Rule(Json::array({{{"LaunchAfterUpdateCount", 0}}}))},
         {"None", Rule(Json::array({{{"LaunchAfterUpdateCount", 0}}}))},
         {"filtering", true}});
    Center& center = Launch();
    ASSERT_EQ(center.Rules().size(), 1u) << "\"update\" and \"None\" name no rule";
    EXPECT_EQ(center.Rules().at(R::Update).conditions.size(), 2u);
    EXPECT_EQ(center.filteringEnabled(), std::optional(true));
    EXPECT_FALSE(Shows()) << "first launch, first day";
    // Now 8 > 7 days holds, while the second launch does not exceed 2, so it is the time condition
    // alone that allows the question.
    Day(8);
    Launch();
    EXPECT_TRUE(Shows()) << "a week after the update";
    EXPECT_FALSE(Shows("menu")) << "not a place the rule names";
    // The reverse case: back on day 0 with no state, three launches exceed 2 while no time has
    // passed.
    Day(0);
    fs::remove(Center::StatePath());
    Launch();
    Launch();
    Launch();
    EXPECT_TRUE(Shows()) << "the third launch";
}

// Follows one user over several runs: asked as a new version, answers Ignore, is asked again under
// the Ignore rule, answers Like, then updates the app.
TEST_F(RateRules, AnAnswerStopsTheQuestionsForTheRunAndMovesTheRuleOn) {
    Rules({{"Update", Rule(Json::array({{{"IsNewVersion", 1}}}))},
           {"Ignore", Rule(Json::array({{{"LaunchAfterLastShow", 1}}}))}});
    Center& first = Launch();
    EXPECT_TRUE(Shows());
    TestSupport::LogCapture log;
    first.ChangeState(A::Ignore);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"RateNotificationCenter.ChangeState: from: Update to: Ignore"});
    EXPECT_FALSE(Shows()) << "nothing more in this run";
    // The answer also clears the new version mark, and a further launch of the same version does
    // not set it again.
    EXPECT_EQ(first.CurrentState().at(C::IsNewVersion), 0);
    EXPECT_EQ(StateFile()["ruleType"], "Ignore");
    // The answer set the launch counter back to 0, so this run makes it 1, which does not exceed
    // the threshold of 1; the next run makes it 2. Without the reset this run would already count
    // 2.
    Launch();
    EXPECT_FALSE(Shows()) << "one launch since the answer";
    Center& third = Launch();
    EXPECT_TRUE(Shows()) << "two launches since the answer";
    third.ChangeState(A::Like);
    // An update restarts the counters that belong to the version but keeps the rule type chosen by
    // the last answer.
    Launch(3);
    EXPECT_EQ(center_->ActiveRuleString(), "Like");
    EXPECT_EQ(center_->CurrentState().at(C::IsNewVersion), 1) << "a new version sets the mark again";
    EXPECT_EQ(center_->CurrentState().at(C::LaunchAfterUpdateCount), 1);
    EXPECT_FALSE(Shows()) << "no Like rule";
}

TEST_F(RateRules, NativeReviewNeedsTheSdkLevelAndItsOwnRule) {
    Rules({{"Native", Rule(Json::array({{{"LaunchAfterUpdateCount", 0}}}))}});
    Center& desktop = Launch();
    EXPECT_FALSE(desktop.IsNativeRateSupported());
    EXPECT_FALSE(desktop.TryShowNativeRate("launch", [] {}));
    // Destroys the center behind desktop, so only device may be used from here on.
    Engine::Android::StandInSettings::SetSdkInt(30);
    Center& device = Launch();
    int ran = 0;
    // A refusal for the wrong place must not run the callback; ran would otherwise end at 2.
    EXPECT_FALSE(device.TryShowNativeRate("menu", [&] { ++ran; }));
    EXPECT_TRUE(device.TryShowNativeRate("launch", [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    // Showing the native request moves the active rule to Native by itself, with no call to
    // ChangeState.
    EXPECT_EQ(device.ActiveRuleString(), "Native");
}

TEST_F(RateRules, BadFilesAndUnknownRuleTypesKeepTheDefaults) {
    // One normal run creates the state file; the center is then dropped so that the file can be
    // overwritten.
    Launch();
    center_.reset();
    const struct {
        const char* text;
        // Null where the case does not check for a message.
        const char* line;
    } cases[] = {
        {"", "RateNotificationCenter.LoadState: Can't load file"},
        {"[1]", "RateNotificationCenter.LoadState: Can't parce file"},
        {"{\"ruleType\":\"Sometimes\",\"state\":{\"LaunchAfterLastShow\":40}}", nullptr},
        {"{\"state\":{\"LaunchAfterLastShow\":40}}", "RateNotificationCenter.LoadState: Can't find ruleType tag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Launch reads it.
        std::ofstream(Center::StatePath()) << c.text;
        TestSupport::LogCapture log;
        Center& center = Launch();
        EXPECT_EQ(center.ActiveRuleString(), "Update");
        // The counter starts over at 1. A result of 41 would mean that the stored 40 had been
        // taken over from a file whose rule type is missing or unknown.
        EXPECT_EQ(center.CurrentState().at(C::LaunchAfterLastShow), 1);
        if (c.line) {
            EXPECT_EQ(log.CountStartingWith(c.line), 1u);
        }
    }
    // With a known rule type the state is used: 40 plus this launch gives 41. The value 2.5 is not
    // a whole number, so that one field keeps its default of 0.
    std::ofstream(Center::StatePath()) << "{\"ruleType\":\"Feedback\",\"state\":{\"LaunchAfterLastShow\":40,"
                                          "\"OpenContentCount\":2.5}}";
    Center& known = Launch();
    EXPECT_EQ(known.ActiveRuleString(), "Feedback");
    EXPECT_EQ(known.CurrentState().at(C::LaunchAfterLastShow), 41);
    EXPECT_EQ(known.CurrentState().at(C::OpenContentCount), 0);

    // With the provider empty, the center reads the rules file written next. One rule lacks its
    // places and the other its conditions, so both are dropped with a message.
    NoRules();
    std::ofstream(Center::RulesPath()) << "{\"Update\":{\"conditions\":[]},\"Like\":{\"whereToShow\":[]}}";
    TestSupport::LogCapture log;
    Launch();
    EXPECT_EQ(log.CountStartingWith("RateNotificationCenter.ParseRule: Can't find whereToShow tag"), 1u);
    EXPECT_EQ(log.CountStartingWith("RateNotificationCenter.ParseRule: Can't find conditions"), 1u);
    EXPECT_TRUE(center_->Rules().empty());
}

TEST_F(RateRules, RulesArrivingLaterAreStoredButDoNotChangeTheRunsAnswer) {
    Center& center = Launch();
    // Asking fixes the answer for this run. The rule set below would hold at once, since launch 1
    // exceeds 0, so only the kept answer stops the later question.
    EXPECT_FALSE(Shows());
    Rules({{"Update", Rule(Json::array({{{"LaunchAfterUpdateCount", 0}}}))}});
    provider_->fetched.Raise("rateConfig");
    EXPECT_EQ(center.Rules().size(), 1u);
    EXPECT_FALSE(Shows()) << "the run's answer is kept";
    // With the provider empty again, the rule can come only from the file that the event caused to
    // be written.
    NoRules();
    Launch();
    EXPECT_TRUE(Shows()) << "the stored rules count at the next start";
}

TEST_F(RateRules, AStateThatCannotBeWrittenKeepsTheOldOneWhole) {
    Center& center = Launch();
    // Taken after the launch was counted and saved, so a difference later can only come from
    // ChangeState.
    const std::string before = StateFile().dump();
    // A folder in the temporary file's place makes the write fail.
    fs::create_directories(Center::StatePath() + ".tmp/inside");
    TestSupport::LogCapture log;
    center.ChangeState(A::Like);
    EXPECT_EQ(log.CountStartingWith("RateNotificationCenter.SateState: Can't save state"), 1u);
    // The old file must be intact, still with the rule type Update, although the center was told
    // to change to Like.
    EXPECT_EQ(StateFile().dump(), before);
}

} // namespace
