/*
 * Checks LocalNotifications without a desktop server: permission, channels, sending, falling due,
 * cancelling, tapping and what survives a restart. Tests drive it with a fake clock and a headless
 * player: CheckDue shows what the clock has reached, and Step delivers what belongs to the main
 * thread. ResetForTests stands for a restart, since state is afterwards read back from the
 * schedule file. A second file, the record, holds one JSON object per line and shows what was done
 * with each notification.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../EngineTestUtil.h"
#include "../TempFolder.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Host/Player.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"

#include <nlohmann/json.hpp>

using namespace Engine;
using Engine::Sdk::LocalNotifications;
using Status = LocalNotifications::PermissionStatus;

namespace {

constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z

// Without a sound argument SoundName stays unset; fields not named here keep their defaults.
LocalNotifications::Channel Ch(std::string id, std::string name = "General", int importance = 4,
                               std::optional<std::string> sound = std::nullopt) {
    LocalNotifications::Channel c;
    c.Id = std::move(id);
    c.Name = std::move(name);
    c.Importance = importance;
    c.SoundName = std::move(sound);
    return c;
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    // The state under test is static, so it is reset both before and after each test. Draining the
    // log removes hooks left by earlier tests.
    void SetUp() override {
        TakeLog();
        Android::StandInSettings::ResetForTests();
        LocalNotifications::ResetForTests();
        Clock::SetUtcNowMs(kNoon);
    }
    void TearDown() override {
        LocalNotifications::ResetForTests();
        Android::StandInSettings::ResetForTests();
        Clock::Reset();
    }
    // Permission granted and one channel, as the app sets up before sending.
    void Allow() {
        LocalNotifications::RequestPermission();
        player.Step();
        ASSERT_EQ(LocalNotifications::GetPermissionStatus(), Status::Allowed);
        LocalNotifications::RegisterChannel(Ch("app-main_channel"));
    }
    // The text and intent are fixed because tests compare them literally: "Tonight" is the base of
    // the late texts, and the intent must come back unchanged from a tap.
    static LocalNotifications::Notification At(int64_t ms, std::string title = "Full Moon") {
        LocalNotifications::Notification n;
        n.Title = std::move(title);
        n.Text = "Tonight";
        n.FireTimeUtcMs = ms;
        n.IntentData = R"({"k":"v"})";
        return n;
    }
    // Lists the "op" of each record line in the order written, such as "scheduled" then "shown".
    static std::vector<std::string> RecordOps() {
        std::vector<std::string> ops;
        std::ifstream in(LocalNotifications::recordPath());
        for (std::string line; std::getline(in, line);) ops.push_back(nlohmann::json::parse(line)["op"]);
        return ops;
    }
    TempFolder home;
    // Declared after home, whose path it takes, and so undone before that folder object is
    // destroyed.
    ScopedEnv env{"NOCTILO_HOME", home.path()};
    HeadlessPlayer player;
};

TEST_F(LocalNotificationsTest, PermissionIsNotRequestedUntilAskedThenTheAnswerComesThroughAPauseAndIsKept) {
    for (int answer : {Android::StandInSettings::Granted, Android::StandInSettings::Denied}) {
        LocalNotifications::ResetForTests();
        // A reset alone would read the first pass's answer back from this file, and the second
        // pass could not begin as NotRequested.
        std::filesystem::remove(LocalNotifications::filePath());
        Android::StandInSettings::SetPermissionAnswer(LocalNotifications::PermissionName, answer);
        SceneObject::Create("R")->AddComponent<Recorder>();
        player.Step();
        TakeLog();
        EXPECT_EQ(LocalNotifications::GetPermissionStatus(), Status::NotRequested);
        LocalNotifications::RequestPermission();
        // Still unanswered until the player steps, when the answer comes between a Pause(true) and
        // a Pause(false).
        EXPECT_EQ(LocalNotifications::GetPermissionStatus(), Status::NotRequested);
        player.Step();
        const Status want = answer == Android::StandInSettings::Granted ? Status::Allowed : Status::Denied;
        EXPECT_EQ(LocalNotifications::GetPermissionStatus(), want);
        const auto log = TakeLog();
        EXPECT_NE(std::find(log.begin(), log.end(), "R.Pause(true)"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "R.Pause(false)"), log.end());
        // A restart reads the answer back; a second request asks nobody.
        LocalNotifications::ResetForTests();
        Android::StandInSettings::SetPermissionAnswer(LocalNotifications::PermissionName,
                                                      answer == Android::StandInSettings::Granted
                                                          ? Android::StandInSettings::Denied
                                                          : Android::StandInSettings::Granted);
        LocalNotifications::RequestPermission();
        player.Step();
        EXPECT_EQ(LocalNotifications::GetPermissionStatus(), want);
    }
}

TEST_F(LocalNotificationsTest, ChannelsAreUpsertedDeletedAndKept) {
    LocalNotifications::Channel c = Ch("app-bell", "Bell", 4, "bell");
    LocalNotifications::RegisterChannel(c);
    c.Name = "Bells";
    // The same Id replaces the channel in its place: the list has two entries, not three, and the
    // first carries the new name "Bells". Reading it after the reset shows that the file holds it
    // too.
    LocalNotifications::RegisterChannel(c);
    LocalNotifications::RegisterChannel(Ch("app-main_channel"));
    LocalNotifications::ResetForTests();
    auto channels = LocalNotifications::GetChannels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0], c);
    LocalNotifications::DeleteChannel("app-bell");
    channels = LocalNotifications::GetChannels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "app-main_channel");
}

TEST_F(LocalNotificationsTest, SendsAreRefusedWithoutPermissionAValidIdOrAKnownChannel) {
    LocalNotifications::RegisterChannel(Ch("app-main_channel"));
    // Captures from before the first refusal, so the total of three means one warning each for
    // missing permission, id 0 and the unknown channel, and none from Allow or the accepted send.
    LogCapture log;
    EXPECT_FALSE(LocalNotifications::Send(1, At(kNoon + 1000), "app-main_channel"));
    Allow();
    EXPECT_FALSE(LocalNotifications::Send(0, At(kNoon + 1000), "app-main_channel"));
    EXPECT_FALSE(LocalNotifications::Send(2, At(kNoon + 1000), "elsewhere"));
    EXPECT_TRUE(LocalNotifications::Send(3, At(kNoon + 1000), "app-main_channel"));
    EXPECT_EQ(log.warnings.size(), 3u);
    EXPECT_EQ(LocalNotifications::PendingIds(), std::vector<int>{3});
}

TEST_F(LocalNotificationsTest, ADueNotificationShowsOnceAndRaisesArrivalOnTheMainThread) {
    Allow();
    std::vector<int> arrived;
    LocalNotifications::AddArrivedListener([&](int id) { arrived.push_back(id); });
    ASSERT_TRUE(LocalNotifications::Send(5, At(kNoon + 10'000), "app-main_channel"));
    ASSERT_TRUE(LocalNotifications::Send(6, At(kNoon + 3'600'000), "app-main_channel"));
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
    Clock::SetUtcNowMs(kNoon + 10'000);
    // Checked from another thread to show that arrival is not raised there: the listener's list
    // stays empty until the player steps. The notification itself already counts as shown, so the
    // next check gives 0.
    std::thread([] { EXPECT_EQ(LocalNotifications::CheckDue(), 1); }).join();
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
    EXPECT_TRUE(arrived.empty());
    player.Step();
    EXPECT_EQ(arrived, std::vector<int>{5});
    EXPECT_EQ(LocalNotifications::ShownIds(), std::vector<int>{5});
    EXPECT_EQ(LocalNotifications::PendingIds(), std::vector<int>{6});
}

// Closed (or asleep) over their instants, started again at 14:00: each is
// shown once, saying when it was due, up to a day late; older ones are dropped.
TEST_F(LocalNotificationsTest, MissedOnesAreShownOnceUpToADayLateSayingWhenTheyWereDue) {
    Allow();
    Clock::SetLocalZoneId("Europe/Berlin");
    // 14:00 UTC, which is 16:00 in Berlin; the due times in the texts below are Berlin time.
    const int64_t wake = kNoon + 2 * 3'600'000;
    struct Case {
        int id;
        int64_t late;
        const char* text; // as shown; null: dropped
    };
    // Lateness is counted back from 16:00. 60,001 ms gives 15:58:59.999, printed as 15:58, while
    // 30 s adds no line at all. Exactly the limit is still shown; one millisecond more is dropped.
    const std::vector<Case> cases = {
        {1, 30'000, "Tonight"}, // on time, for a run started by the timer
        {2, 60'001, "Tonight\nDue 2026-07-02 15:58"},
        {3, 3 * 3'600'000, "Tonight\nDue 2026-07-02 13:00"},
        {4, LocalNotifications::kLateLimitMs, "Tonight\nDue 2026-07-01 16:00"},
        {5, LocalNotifications::kLateLimitMs + 1, nullptr},
    };
    // Cases 3 to 5 lie before the current clock, which is still at noon, and are accepted all the
    // same.
    for (const auto& c : cases) ASSERT_TRUE(LocalNotifications::Send(c.id, At(wake - c.late), "app-main_channel"));
    // Forgets the schedule in memory, so the check works from the file as a new run would.
    LocalNotifications::ResetForTests();
    Clock::SetUtcNowMs(wake);
    LogCapture log;
    // The dropped one is not counted, though it leaves the pending list as well.
    EXPECT_EQ(LocalNotifications::CheckDue(), 4);
    EXPECT_EQ(LocalNotifications::CheckDue(), 0) << "once";
    EXPECT_TRUE(LocalNotifications::PendingIds().empty());
    EXPECT_EQ(LocalNotifications::ShownIds(), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(log.warnings.size(), 1u);
    // The lateness is 86,400,001 ms, cut to whole seconds.
    EXPECT_NE(log.warnings[0].find("LocalNotifications.CheckDue: 5 fell due 86400 s ago"), std::string::npos)
        << log.warnings[0];
    std::map<int, nlohmann::json> records;
    std::ifstream in(LocalNotifications::recordPath());
    for (std::string line; std::getline(in, line);) {
        auto r = nlohmann::json::parse(line);
        // Keeps the final record for each id; the "scheduled" lines written by Send would
        // otherwise be mixed in.
        if (r["op"] != "scheduled") records[r["id"].get<int>()] = r;
    }
    for (const auto& c : cases) {
        auto& r = records[c.id];
        EXPECT_EQ(r["op"], c.text ? "shown" : "dropped") << c.id;
        if (!c.text) continue;
        EXPECT_EQ(r["text"], c.text) << c.id;
        // The record keeps the original instant even when the notification was shown hours later.
        EXPECT_EQ(r["fireUtcMs"], wake - c.late) << "its original time: " << c.id;
    }
}

TEST_F(LocalNotificationsTest, WhileTheAppRunsItHoldsTheScheduleSoATimersRunLeavesItAlone) {
    Allow();
    ASSERT_TRUE(LocalNotifications::Send(7, At(kNoon + 60'000), "app-main_channel"));
    LocalNotifications::Start();
    // -1 means the schedule is held by the running app, unlike 0, which means that nothing was
    // due. The pending list is left as it was.
    EXPECT_EQ(LocalNotifications::DeliverOnce(), -1);
    LocalNotifications::Stop();
    EXPECT_EQ(LocalNotifications::PendingIds(), std::vector<int>{7});
    // Closed: the timer's run takes the schedule and shows what is due.
    Clock::SetUtcNowMs(kNoon + 60'000);
    EXPECT_EQ(LocalNotifications::DeliverOnce(), 1);
    EXPECT_EQ(LocalNotifications::DeliverOnce(), 0);
    // The refused run and the run with nothing due add no lines.
    EXPECT_EQ(RecordOps(), V({"scheduled", "shown"}));
}

TEST_F(LocalNotificationsTest, CancelRemovesPendingAndShownAndATapKeepsTheIntentAndBringsTheAppForward) {
    Allow();
    ASSERT_TRUE(LocalNotifications::Send(7, At(kNoon), "app-main_channel"));
    ASSERT_TRUE(LocalNotifications::Send(8, At(kNoon), "app-main_channel"));
    ASSERT_TRUE(LocalNotifications::Send(9, At(kNoon + 60'000), "app-main_channel"));
    LocalNotifications::Cancel(9);
    // 7 and 8 are due exactly now. 9 was cancelled while pending and 8 is cancelled after being
    // shown, so both paths of Cancel are covered.
    EXPECT_EQ(LocalNotifications::CheckDue(), 2);
    LocalNotifications::Cancel(8);
    EXPECT_EQ(LocalNotifications::ShownIds(), std::vector<int>{7});
    EXPECT_FALSE(LocalNotifications::GetLastIntent());
    SceneObject::Create("R")->AddComponent<Recorder>();
    player.Step();
    // Drops the hooks of the object's first step, so the Pause(false) looked for below must follow
    // the tap.
    TakeLog();
    LocalNotifications::Tapped(7);
    player.Step();
    auto intent = LocalNotifications::GetLastIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->Id, 7);
    EXPECT_EQ(intent->IntentData, R"({"k":"v"})");
    EXPECT_TRUE(LocalNotifications::ShownIds().empty()); // cancelled on tap
    const auto hooks = TakeLog();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "R.Pause(false)"), hooks.end());
    // Passes the instant of 9 by a minute, which shows that its cancel held.
    Clock::SetUtcNowMs(kNoon + 120'000);
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
}

TEST_F(LocalNotificationsTest, TheScheduleFileIsReplacedWholeAndHoldsUtcInstants) {
    Allow();
    ASSERT_TRUE(LocalNotifications::Send(4, At(kNoon + 5000, "Eclipse"), "app-main_channel"));
    // No temporary file may be left beside the schedule once Send has returned.
    EXPECT_FALSE(std::filesystem::exists(LocalNotifications::filePath() + ".tmp"));
    std::ifstream in(LocalNotifications::filePath());
    auto root = nlohmann::json::parse(in);
    ASSERT_EQ(root["pending"].size(), 1u);
    EXPECT_EQ(root["pending"][0]["fireUtcMs"], kNoon + 5000);
    EXPECT_EQ(root["pending"][0]["title"], "Eclipse");
    // A zone change does not move the instant.
    Clock::SetLocalZoneId("Asia/Tokyo");
    // Makes the schedule load again under the new zone; it must still fall due at the same
    // millisecond.
    LocalNotifications::ResetForTests();
    Clock::SetUtcNowMs(kNoon + 4999);
    EXPECT_EQ(LocalNotifications::CheckDue(), 0);
    Clock::SetUtcNowMs(kNoon + 5000);
    EXPECT_EQ(LocalNotifications::CheckDue(), 1);
}

} // namespace
