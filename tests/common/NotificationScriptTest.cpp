/*
 * Checks how NotificationScript schedules, cancels, saves and reloads local notifications, and how
 * it handles channels, the permission request and the wait after a resume. Results are read from
 * outside: platform operations from the record file, the script's own list from the JSON file it
 * saves, and its messages from a log capture. The main loop is made on first use, so a test can
 * prepare files, preferences or the converter before the script exists. Restart drops the loop and
 * the static state but keeps files and preferences, which is how a second run is imitated.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/NotificationScript.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/MainLoop.h"
#include "tests/common/SettingsHome.h"

namespace {

using Engine::Sdk::LocalNotifications;
using Morvane::Json;
using Morvane::NotificationEventArgs;
using Morvane::NotificationScript;
using LocalNotification = NotificationScript::LocalNotification;
using Morvane::Astronomy::CalendarTime;
using Morvane::Astronomy::DateTimeKind;

constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z
constexpr int64_t kHourMs = 3'600'000;

// The record has no id yet; scheduling assigns it. ms must lie in the range of CalendarTime,
// because the result is dereferenced at once.
LocalNotification At(int64_t ms, std::string body = "Full Moon", LocalNotification::UserInfoMap info = {}) {
    return LocalNotification(*CalendarTime::FromUnixMs(ms, DateTimeKind::Utc), std::move(body), "Tonight",
                             std::move(info));
}

// Counts from the smallest CalendarTime instant, with 10000 ticks to a millisecond, so an hour
// later is 36,000,000,000 ticks more.
int64_t Ticks(int64_t ms) { return (ms - CalendarTime::MinUnixMs) * 10000; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every operation the platform saw, from its record.
std::vector<std::string> PlatformOps() {
    std::vector<std::string> ops;
    // If nothing was recorded and the file is absent, the stream fails to open, the loop does not
    // run and the list is empty.
    std::ifstream in(LocalNotifications::recordPath());
    for (std::string line; std::getline(in, line);) {
        // Each line is a JSON object of its own, so the file is parsed line by line; op
        // "scheduled" with id 1 becomes "scheduled 1".
        auto r = Json::parse(line);
        ops.push_back(r["op"].get<std::string>() + " " + std::to_string(r["id"].get<int>()));
    }
    return ops;
}

// Counts the pauses the system dialog brings.
class PauseCounter : public Engine::Component {
public:
    // The bool adds 1 on entering a pause and 0 on leaving it, so a pause with its resume counts
    // once.
    void OnApplicationPause(bool paused) override { pauses += paused; }
    int pauses = 0;
};

class NotificationScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Android::StandInSettings::ResetForTests();
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        Engine::Clock::SetUtcNowMs(kNoon);
        // A jd of 2440587.5 gives Unix time zero and each whole unit adds 864e5 ms, one day.
        // Rounding removes the small error of the double arithmetic, so tests can compare exact
        // milliseconds.
        NotificationScript::ConvertJDToUTC = [](double jd) {
            return NotificationScript::TimePoint(std::chrono::milliseconds(std::llround((jd - 2440587.5) * 864e5)));
        };
    }
    void TearDown() override {
        // The loop goes first, so its components are gone before the static state they use is
        // reset.
        loop_.reset();
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        NotificationScript::ConvertJDToUTC = nullptr;
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Clock::Reset();
    }
    TestSupport::MainLoop& Loop() {
        if (!loop_) loop_ = std::make_unique<TestSupport::MainLoop>();
        return *loop_;
    }
    // Permission granted on the platform, as a user answer would leave it.
    void Grant() { LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Allowed); }
    // The loop has to exist before the instance is asked for. After a Restart this gives a new
    // script, so a pointer from before must not be used again.
    NotificationScript* Script() {
        Loop();
        return NotificationScript::Instance();
    }
    // A new process: the component, its statics and the platform's memory go.
    void Restart() {
        loop_.reset();
        // Unlike SetUp, this leaves StandInSettings alone, so what it holds carries over into the
        // next run.
        LocalNotifications::ResetForTests();
        NotificationScript::ResetForTests();
        TestSupport::SettingsHome::Reopen();
    }
    void WriteFile(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete on
        // return. Older content is replaced.
        std::ofstream(NotificationScript::CombineLocalNotificationsPath()) << text;
    }

    // Declared before loop_, so it is built first and destroyed last.
    TestSupport::SettingsHome home_;
    std::unique_ptr<TestSupport::MainLoop> loop_;
};

TEST_F(NotificationScriptTest, SchedulingNarrowsByContentAndForceTakesTheListsAsGiven) {
    struct Case {
        const char* name;
        std::vector<int64_t> known;  // fire instants scheduled first, ids 1, 2, ...
        std::vector<int> cancelIds;  // ids in the cancel list (99 is unknown)
        std::vector<int64_t> wanted; // fire instants of the schedule list, all new records
        bool force;
        std::vector<std::string> ops; // what the platform saw after the known ones
        std::vector<int> wantedIds;   // ids the schedule list's records end with
    };
    const int64_t a = kNoon + kHourMs, b = kNoon + 2 * kHourMs, c = kNoon + 3 * kHourMs;
    // In the third case a and b have the ids 1 and 2. The wanted b matches the known one and takes
    // id 2, so 2 is spared; 1 is cancelled, 99 is passed over, and c becomes 3. With force, 1 is
    // cancelled although equal content is wanted, and both copies are sent as 2 and 3.
    const std::vector<Case> cases = {
        {"two equal in one list send one", {}, {}, {a, a}, false, {"scheduled 1"}, {0, 1}},
        {"equal content takes the known id", {a}, {}, {a}, false, {}, {1}},
        {"unknown ids and wanted content are not cancelled",
         {a, b},
         {1, 2, 99},
         {b, c},
         false,
         {"cancelled 1", "scheduled 3"},
         {2, 3}},
        {"force cancels and sends exactly what it is given",
         {a},
         {1},
         {a, a},
         true,
         {"cancelled 1", "scheduled 2", "scheduled 3"},
         {2, 3}},
    };
    for (const auto& k : cases) {
        Restart();
        // Restart keeps the files and the stored id, so they are removed here; otherwise ids would
        // not begin at 1 again in each case.
        std::filesystem::remove(LocalNotifications::recordPath());
        std::filesystem::remove(NotificationScript::CombineLocalNotificationsPath());
        Morvane::PlayerPrefsEx::DeleteAll();
        Grant();
        auto* script = Script();
        std::vector<LocalNotification> known;
        for (auto t : k.known) known.push_back(At(t));
        script->ScheduleLocalNotifications(known);
        // Marks where the operations of the setup end, so that they can be cut off before
        // comparing.
        const std::size_t before = PlatformOps().size();
        std::vector<LocalNotification> cancel, wanted;
        for (int id : k.cancelIds) {
            // The entries get the content of a whatever their id. Id 2 is still spared in the
            // third case, so it is the known record with that id that is compared, not the entry
            // itself.
            cancel.push_back(At(a));
            cancel.back().Id = id;
        }
        for (auto t : k.wanted) wanted.push_back(At(t));
        script->CancelAndScheduleLocalNotifications(&cancel, &wanted, k.force);
        auto ops = PlatformOps();
        ops.erase(ops.begin(), ops.begin() + static_cast<long>(before));
        EXPECT_EQ(ops, k.ops) << k.name;
        std::vector<int> ids;
        for (auto& n : wanted) ids.push_back(n.Id);
        EXPECT_EQ(ids, k.wantedIds) << k.name;
    }
}

TEST_F(NotificationScriptTest, IdsRunFromTheStoredOneAndWrapToOneNeverToTheUnassignedZero) {
    // The key holds the last id given out, so the first new one is 999,999,999 and the next wraps
    // to 1.
    Morvane::PlayerPrefsEx::SetInt(NotificationScript::LocalNotificationIdKey, 999'999'998);
    Grant();
    // The bodies differ so that the three do not count as equal, which would leave some of them
    // without an id.
    std::vector<LocalNotification> list = {At(kNoon + kHourMs, "a"), At(kNoon + kHourMs, "b"),
                                           At(kNoon + kHourMs, "c")};
    Script()->ScheduleLocalNotifications(list);
    EXPECT_EQ(list[0].Id, 999'999'999);
    EXPECT_EQ(list[1].Id, 1);
    EXPECT_EQ(list[2].Id, 2);
    EXPECT_EQ(Morvane::PlayerPrefsEx::GetInt(NotificationScript::LocalNotificationIdKey), 2);
}

TEST_F(NotificationScriptTest, ARefusedSendIsNotCountedAsScheduled) {
    // No permission: the platform refuses.
    TestSupport::LogCapture log;
    std::vector<LocalNotification> list = {At(kNoon + kHourMs)};
    Script()->ScheduleLocalNotifications(list);
    EXPECT_TRUE(Script()->ScheduledLocalNotifications().empty());
    EXPECT_EQ(
        log.CountStartingWith("NotificationScript.ScheduleLocalNotificationImplementation: the platform refused 1"),
        1u);
    Grant();
    // The same list goes through on the second try, so the refused send left no known entry that
    // would make it look scheduled already.
    Script()->ScheduleLocalNotifications(list);
    ASSERT_EQ(Script()->ScheduledLocalNotifications().size(), 1u);
}

TEST_F(NotificationScriptTest, TheFileIsReadByItsRules) {
    const int64_t t = Ticks(kNoon + kHourMs);
    // One hour later than the ticks in t, so the fire date shows which of the two was used.
    const double jd = 2440587.5 + (kNoon + 2 * kHourMs) / 864e5;
    Json file = Json::array();
    auto element = [&](int id, Json extra) {
        Json e = {{"id", id}, {"fireDateTicks", t}, {"alertBody", "body"}};
        for (auto& [key, value] : extra.items()) {
            // A null in extra takes the key out of the element, which tests a missing key and not
            // a null value.
            if (value.is_null()) e.erase(key);
            else e[key] = value;
        }
        file.push_back(e);
    };
    element(1, {{"title", "T"}, {"userInfoJson", R"({"s":"x","n":5,"o":{"a":1},"z":null})"}});
    element(2, {{"jd", jd}});                 // "jd" wins over the ticks
    element(3, {{"jd", 2461224}});            // an integer "jd" does not count
    element(4, {{"alertBody", nullptr}});     // no body
    element(5, {{"alertBody", ""}});          // empty body
    element(6, {{"fireDateTicks", -5}});      // out of range
    element(7, {{"fireDateTicks", nullptr}}); // no fire date
    element(8, {{"id", "8"}});                // id not an integer
    file.push_back("not an object");
    element(1, {{"alertBody", "later"}, {"title", "T"}}); // a later element replaces an earlier one
    WriteFile(file.dump());
    TestSupport::LogCapture log;
    const auto& known = Script()->ScheduledLocalNotifications();
    // Ten elements leave three: six are rejected, and the second one with id 1 takes the place of
    // the first. It keeps that place, so id 1 still comes at index 0.
    ASSERT_EQ(known.size(), 3u);
    EXPECT_EQ(known[0].Id, 1);
    EXPECT_EQ(known[0].AlertBody, "later");
    EXPECT_EQ(known[1].Id, 2);
    EXPECT_EQ(known[1].FireDate.UnixMs(), kNoon + 2 * kHourMs);
    EXPECT_EQ(known[2].Id, 3);
    EXPECT_EQ(known[2].FireDateTicks(), t);
    EXPECT_EQ(log.CountStartingWith("NotificationScript.UtcDateTimeFromTicks: error: -5"), 1u);
    EXPECT_EQ(log.CountStartingWith("NotificationScript.InitLocalNotificationsData: 3 id: 0"), 1u);
    // The user info of the first element before it was replaced.
    WriteFile(Json::array({file[0]}).dump());
    Restart();
    const auto info = Script()->ScheduledLocalNotifications().at(0).UserInfo;
    // Texts stay as they are, the number 5 becomes "5", an object becomes compact JSON text and
    // null becomes an empty text.
    EXPECT_EQ(info, (LocalNotification::UserInfoMap{{"s", "x"}, {"n", "5"}, {"o", R"({"a":1})"}, {"z", ""}}));
    // An empty file, an object, a cut-off array and a bare number all load as an empty list
    // without stopping the script.
    for (const char* bad : {"", "{}", "[", "42"}) {
        Restart();
        // Writing after the Restart is early enough, because the new script is not created before
        // the next line.
        WriteFile(bad);
        EXPECT_TRUE(Script()->ScheduledLocalNotifications().empty()) << bad;
    }
}

TEST_F(NotificationScriptTest, AJdWithoutAConverterSkipsTheElementWithALine) {
    // Taken away before the script exists, since the file is read through it. The element has no
    // ticks, so its fire date depends on the converter.
    NotificationScript::ConvertJDToUTC = nullptr;
    WriteFile(R"([{"id":1,"jd":2461224.5,"alertBody":"b"}])");
    TestSupport::LogCapture log;
    EXPECT_TRUE(Script()->ScheduledLocalNotifications().empty());
    EXPECT_EQ(log.CountStartingWith("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null"), 1u);
}

TEST_F(NotificationScriptTest, SavingDropsPastNotificationsWithoutAPlatformCallAndAnEmptyMapWritesBrackets) {
    Grant();
    WriteFile(Json::array({{{"id", 40}, {"fireDateTicks", Ticks(kNoon - kHourMs)}, {"alertBody", "past"}},
                           {{"id", 41}, {"fireDateTicks", Ticks(kNoon + kHourMs)}, {"alertBody", "future"}}})
                  .dump());
    auto* script = Script();
    EXPECT_EQ(script->ScheduledLocalNotifications().size(), 2u); // loaded, past one too
    std::vector<LocalNotification> list = {At(kNoon + 2 * kHourMs)};
    script->ScheduleLocalNotifications(list);
    auto saved = Json::parse(ReadFile(NotificationScript::CombineLocalNotificationsPath()));
    // Of the three known notifications the past one is left out on saving, and the new one comes
    // after the loaded one.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["id"], 41);
    EXPECT_EQ(saved[1]["id"], list[0].Id);
    EXPECT_EQ(saved[1]["fireDateTicks"], Ticks(kNoon + 2 * kHourMs));
    EXPECT_EQ(saved[1]["userInfoJson"], "{}");
    // The new id is 1 although the file holds 40 and 41, so ids come from the stored counter and
    // not from the file. Dropping 40 adds no cancel operation.
    EXPECT_EQ(PlatformOps(), std::vector<std::string>{"scheduled 1"});
    EXPECT_FALSE(std::filesystem::exists(NotificationScript::CombineLocalNotificationsPath() + ".tmp"));
    // A copy, so the list handed over for cancelling is not the one the script takes entries out
    // of.
    std::vector<LocalNotification> all = script->ScheduledLocalNotifications();
    script->CancelLocalNotifications(all);
    // With nothing left, the file is kept and holds an empty array.
    EXPECT_EQ(ReadFile(NotificationScript::CombineLocalNotificationsPath()), "[]");
}

TEST_F(NotificationScriptTest, ChannelsAreKeyedBySoundAndTheMainOneIsGeneral) {
    Grant();
    auto* script = Script();
    const std::string app = Engine::Application::identifier();
    // Without user info there is no sound to make a key from, so the main channel is returned and
    // its sound name stays unset.
    auto main = script->GetOrCreateNotificationChannel(nullptr);
    EXPECT_EQ(main.Id, app + "-main_channel");
    EXPECT_EQ(main.Name, "General");
    EXPECT_EQ(main.Description, "General");
    EXPECT_EQ(main.Importance, 4);
    EXPECT_FALSE(main.SoundName);
    LocalNotification::UserInfoMap bell{{"sound_name", "bell.wav"}, {"channel_name", "Bells"}};
    // "bell.wav" loses its extension in both the channel id and the sound name. The channel name
    // comes from the user info, while the description stays "General".
    auto c = script->GetOrCreateNotificationChannel(&bell);
    EXPECT_EQ(c.Id, app + "-bell");
    EXPECT_EQ(c.SoundName, std::optional<std::string>("bell"));
    EXPECT_EQ(c.Name, "Bells");
    EXPECT_EQ(c.Description, "General");
    std::vector<std::string> ids;
    for (auto& p : LocalNotifications::GetChannels()) ids.push_back(p.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{app + "-main_channel", app + "-bell"}));
    // A reminder lands on the main channel.
    std::vector<LocalNotification> list = {At(kNoon + kHourMs)};
    script->ScheduleLocalNotifications(list);
    // The whole file is parsed as one value, which works because just one operation was recorded;
    // a second line would make the parse throw.
    auto record = Json::parse(ReadFile(LocalNotifications::recordPath()));
    EXPECT_EQ(record["channelId"], app + "-main_channel");
}

TEST_F(NotificationScriptTest, RegisteringAsksOnceOnlyWhenNeverAskedAndGrantingRaisesTheEventTwice) {
    // The answer to the system dialog is set in advance, so the dialog can finish within the
    // frames run below.
    Engine::Android::StandInSettings::SetPermissionAnswer(LocalNotifications::PermissionName,
                                                          Engine::Android::StandInSettings::Granted);
    auto* script = Script();
    auto* counter = Engine::SceneObject::Create("Counter")->AddComponent<PauseCounter>();
    int raised = 0;
    script->OnRegisterNotificationStateChanged.Subscribe([&] { ++raised; });
    EXPECT_FALSE(script->IsAskedForRegistration());
    EXPECT_FALSE(script->IsRegisteredNotifications());
    script->RegisterForNotifications();
    // Called again before any frame has run, this must neither ask a second time nor raise the
    // event again.
    script->RegisterForNotifications();
    EXPECT_EQ(raised, 1); // the asked flag
    EXPECT_TRUE(Morvane::PlayerPrefsEx::GetBool(NotificationScript::IsAskedForRegistrationKey));
    // Reset so that the two events counted below are those of the answer, without the one for the
    // asked flag.
    raised = 0;
    for (int i = 0; i < 5; ++i) Loop().Frame();
    EXPECT_EQ(counter->pauses, 1);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(script->IsRegisteredNotifications());
    EXPECT_TRUE(script->IsAskedForRegistration());
    // Next run: asked before, so no dialog; the component registers as it wakes.
    Restart();
    // The script and the counter went with the old loop, so both are fetched anew.
    script = Script();
    counter = Engine::SceneObject::Create("Counter")->AddComponent<PauseCounter>();
    for (int i = 0; i < 5; ++i) Loop().Frame();
    EXPECT_EQ(counter->pauses, 0);
    EXPECT_TRUE(script->IsRegisteredNotifications());
}

TEST_F(NotificationScriptTest, TheResumeWaitChecksEveryTenthOfASecondForTwoSeconds) {
    struct Case {
        double grantAfter;
        bool caught;
    };
    // Granted at 0.55 s, the permission is seen by the check at about 0.6 s, and at 1.85 s one of
    // the last checks still sees it. At 2.25 s the wait is over, so nothing is logged.
    for (const Case k : {Case{0.55, true}, Case{1.85, true}, Case{2.25, false}}) {
        Restart();
        // Refused at the start, so the later grant is a change the wait can find.
        LocalNotifications::SetPermissionStatus(LocalNotifications::PermissionStatus::Denied);
        Script();
        TestSupport::LogCapture log;
        Loop().player().SimulatePause(1);
        double t = 0;
        while (t < k.grantAfter) {
            // Steps of 0.05 s are finer than the tenth between checks, so the grant can fall
            // between two of them.
            Loop().Frame(0.05);
            t += 0.05;
        }
        Grant();
        // One more second, long enough for several checks if the wait were still running.
        for (int i = 0; i < 20; ++i) Loop().Frame(0.05);
        EXPECT_EQ(log.CountStartingWith("WaitForResponse.UpdateRegisterNotifications"), k.caught ? 1u : 0u)
            << k.grantAfter;
    }
}

} // namespace
