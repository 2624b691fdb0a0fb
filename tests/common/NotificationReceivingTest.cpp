/*
 * Drives NotificationScript through a simulated main loop and checks what reaches its subscribers,
 * the analytics record, the link handler and the subscription server. The fixture installs a
 * factory of fake services that write into one shared ServerCalls record and hold back their
 * completions until the test answers them. Push messages and tokens enter through Push on a second
 * thread that is joined first; frames then have to run before results can be read. Permission
 * changes, pauses and the clock are set by hand. The classes under test keep static state, so it
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/NotificationScript.h"
#include "common/OpenURLManager.h"
#include "common/Services/Notification/PushNotificationService.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Sdk/DesktopNotifications.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Sdk/Push.h"
#include "platform/Time/Clock.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/platform/Sdk/FakeNotificationServer.h"

namespace {

using Engine::Sdk::LocalNotifications;
using Engine::Sdk::Push;
using Morvane::Json;
using Morvane::NotificationEventArgs;
using Morvane::NotificationScript;
using Morvane::Service::Notification::PushNotificationService;
using Morvane::Service::Notification::PushNotificationState;
using Status = LocalNotifications::PermissionStatus;

constexpr int64_t kNoon = 1782993600000; // 2026-07-02T12:00:00Z

// What the subscription client was asked, answered by the test.
struct ServerCalls {
    // Requests as text in the order they came, such as "save t" or "remove". Tests mostly compare
    // the whole list, so a surplus request or a wrong order fails as well as a missing one.
    std::vector<std::string> calls;
    // Completions of save and remove requests that have no answer yet. While one is held here, the
    // script has a request in flight.
    std::vector<PushNotificationService::CompletionHandler> pending;
    // Gives the same answer to the requests held so far. The list is moved out first because a
    // completion may send a new request, which would grow the list while the loop walks it; such a
    // request waits for the next call.
    void AnswerAll(bool ok) {
        auto all = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied before the completions can
        // add to it.
        pending.clear();
        for (auto& c : all) c(ok);
    }
};

// Keeps nothing of its own except a reference to the shared record, so it makes no difference how
// many of these the factory hands out. The record must outlive them.
class FakePushService : public Morvane::Service::Notification::IPushNotificationService {
public:
    explicit FakePushService(ServerCalls& calls) : calls_(calls) {}
    void SavePushSubscriptionInput(const std::string& token, CompletionHandler completion) override {
        calls_.calls.push_back("save " + token);
        calls_.pending.push_back(std::move(completion));
    }
    void RemovePushSubscriptionPayload(CompletionHandler completion) override {
        calls_.calls.push_back("remove");
        calls_.pending.push_back(std::move(completion));
    }
    // A report has no completion, so it leaves nothing in pending and AnswerAll does not concern
    // it.
    void ReportPushNotificationState(const std::string& id, PushNotificationState state) override {
        calls_.calls.push_back("report " + id + " " + Morvane::Service::Notification::PushNotificationStateName(state));
    }

private:
    ServerCalls& calls_;
};

class NotificationReceivingTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        Engine::Android::StandInSettings::ResetForTests();
        LocalNotifications::ResetForTests();
        Push::ResetForTests();
        NotificationScript::ResetForTests();
        Engine::Clock::SetUtcNowMs(kNoon);
        // The factory captures this, so it may be called only while the fixture lives.
        NotificationScript::CreatePushService = [this] { return std::make_unique<FakePushService>(server_); };
    }
    void TearDown() override {
        // Cleared before the resets so that nothing can build a service on server_ once this
        // fixture is going away.
        NotificationScript::CreatePushService = nullptr;
        LocalNotifications::ResetForTests();
        Push::ResetForTests();
        NotificationScript::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
    }
    // Registered, with the analytics SDK ready, so push is set up.
    NotificationScript* Ready(Status status = Status::Allowed) {
        // The permission is set before registering, so that registration already finds the state
        // the test asked for.
        LocalNotifications::SetPermissionStatus(status);
        auto sdk = std::make_shared<Morvane::Initializer::AnalyticsSdkInitializer>();
        Morvane::ServiceInitializer::RegisterInstance(sdk);
        auto* script = NotificationScript::Instance();
        script->RegisterForNotifications();
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to
        // return the script.
        EXPECT_TRUE(FramesUntil([&] { return sdk->IsDependenciesResolved(); }));
        // Two more frames give the script time to act on the SDK being ready before a test
        // delivers a token or a message.
        Frames(2);
        return script;
    }
    ServerCalls server_;
};

// Each case sends one message through the same script and the same subscribers. The order of the
// cases matters, because the analytics events are looked up by position at the end.
TEST_F(NotificationReceivingTest, PushPayloadsAreFlattenedReportedAndRoutedToTheLinkOrTheSubscriber) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> data;
        std::string type;
        bool opened;
        Json delivered;                 // null: nobody gets it
        std::vector<std::string> calls; // to the subscription server
        std::string link;               // the link that comes back to the app half a second later
    };
    // The inner id and launchURL clash with the outer ones on purpose. The outer id wins, so
    // "inner" gives way to "n1_a_b:x-1". An inner launchURL stays in the payload as plain data and
    // is not opened as a link.
    const std::string mt = R"({"objectID":5,"typeID":2,"id":"inner","launchURL":"inner"})";
    const std::vector<Case> cases = {
        {"a launch link opens and no subscriber is called",
         {{"id", "n1_a_b:x-1"}, {"launchURL", "noctilo2://select/objectID=5"}, {"mtData", mt}},
         "",
         true,
         nullptr,
         {"report n1_a_b:x-1 converted"},
         "noctilo2://select/objectID=5"},
        {"without a link the subscriber gets the flat payload",
         {{"id", "n1_a_b:x-1"}, {"mtData", mt}, {"other", "dropped"}},
         "",
         true,
         {{"objectID", 5}, {"typeID", 2}, {"id", "n1_a_b:x-1"}, {"launchURL", "inner"}, {"NotificationOpened", true}},
         {"report n1_a_b:x-1 converted"},
         ""},
        {"a push received in front is not reported",
         {{"id", "n2"}, {"mtData", R"({"newsId":"a"})"}},
         "",
         false,
         {{"newsId", "a"}, {"id", "n2"}, {"NotificationOpened", false}},
         {},
         ""},
        {"a link of another scheme is refused and the push goes on",
         {{"launchURL", "file:///etc/passwd"}},
         "",
         true,
         {{"launchURL", "file:///etc/passwd"}, {"NotificationOpened", true}},
         {},
         ""},
        {"a malformed mtData adds nothing",
         {{"mtData", "{nope"}, {"id", "n3"}},
         "",
         true,
         {{"id", "n3"}, {"NotificationOpened", true}},
         {"report n3 converted"},
         ""},
        {"deleted_messages only counts", {{"id", "n4"}}, "deleted_messages", true, nullptr, {}, ""},
        {"send_event only counts", {{"id", "n4"}}, "send_event", true, nullptr, {}, ""},
        {"send_error only counts", {{"id", "n4"}}, "send_error", true, nullptr, {}, ""},
        {"no data only counts", {}, "", true, nullptr, {}, ""},
    };
    auto* script = Ready();
    std::vector<Json> got;
    // An event without a dict is kept as null, so it still counts in got and cannot pass as no
    // delivery.
    script->OnRemoteNotificationReceived(
        [&](NotificationScript*, const NotificationEventArgs& e) { got.push_back(e.dict.value_or(Json())); });
    std::vector<std::string> links;
    Morvane::OpenURLManager::Instance()->AddOpenedByURL([&](const std::string& link) {
        links.push_back(link);
        return true;
    });
    for (const auto& k : cases) {
        // The two subscribers stay registered for the whole loop, so what they and the server
        // gathered in the previous case has to go first.
        got.clear();
        links.clear();
        server_.calls.clear();
        Push::Message m;
        m.MessageId = "m";
        m.MessageType = k.type;
        m.Data = k.data;
        m.NotificationOpened = k.opened;
        // Joining ends the delivery before the frames start, so three frames are enough for the
        // main loop to pick the message up and the result does not depend on thread timing.
        std::thread([m] { Push::DeliverMessage(m); }).join();
        Frames(3);
        if (k.delivered.is_null()) {
            EXPECT_TRUE(got.empty()) << k.name;
        } else {
            // ASSERT guards the index on the next line, which would read past the end if nothing
            // had come.
            ASSERT_EQ(got.size(), 1u) << k.name;
            EXPECT_EQ(got[0], k.delivered) << k.name;
        }
        EXPECT_EQ(server_.calls, k.calls) << k.name;
        EXPECT_TRUE(links.empty()) << k.name;
        // With the three frames before them, these steps stay short of the half second; the twenty
        // that follow take the time to about 0.6 s. A link that opens too early fails the next
        // check, and one that never opens fails the last.
        loop_->player().Steps(40, 0.01); // 0.4 s
        EXPECT_TRUE(links.empty()) << k.name;
        loop_->player().Steps(20, 0.01);
        // Comparing the whole list also catches a link that is opened twice.
        EXPECT_EQ(links, k.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.link}) << k.name;
    }
    const auto received = analytics_->Named("Notification");
    // One event per case, the ones that reach no subscriber included, which is what lets the
    // checks below use case positions as indexes.
    ASSERT_EQ(received.size(), cases.size());
    EXPECT_EQ(received[0].action, "Received");
    // The id "n1_a_b:x-1" is split: the part before the first underscore becomes Id and the part
    // after the colon becomes AdditionalId.
    EXPECT_EQ(received[0].Get("Id"), "n1");
    EXPECT_EQ(received[0].Get("AdditionalId"), "x-1");
    EXPECT_EQ(received[0].Get("Status"), "True");
    // An empty message type leaves the parameter out altogether and does not send an empty text.
    EXPECT_EQ(received[0].Get("Type"), "<absent>");
    // The third case has the id "n2" in its data, yet its event carries no Id.
    EXPECT_EQ(received[2].Get("Id"), "<absent>");
    EXPECT_EQ(received[5].Get("Type"), "deleted_messages");
}

TEST_F(NotificationReceivingTest, TapsWaitInThePoolAndEachSubscriptionOrArrivalDeliversOne) {
    // Both taps come before the test asks for the instance, so accepting one must work without a
    // subscriber. They are kept in order of arrival.
    NotificationScript::OnLocalPushAccepted(R"({"object":{"type":2,"number":5}})");
    NotificationScript::OnLocalPushAccepted(R"({"object":{"type":2,"number":6}})");
    auto* script = NotificationScript::Instance();
    std::vector<std::string> first, second;
    // Subscribing takes just the oldest tap, number 5; number 6 stays in the pool until the next
    // subscription.
    script->OnLocalNotificationReceived(
        [&](NotificationScript*, const NotificationEventArgs& e) { first.push_back(e.Json); });
    EXPECT_EQ(first, std::vector<std::string>{R"({"object":{"type":2,"number":5}})"});
    script->OnLocalNotificationReceived(
        [&](NotificationScript*, const NotificationEventArgs& e) { second.push_back(e.Json); });
    EXPECT_EQ(first.size(), 2u); // the second subscription delivered the second tap to both
    EXPECT_EQ(second.size(), 1u);
    // The pool is empty by now, so this arrival is delivered at once. Text that is not JSON still
    // reaches the subscribers unchanged.
    NotificationScript::OnLocalPushAccepted("not json");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.back(), "not json");
}

TEST_F(NotificationReceivingTest, TheSameTappedIntentIsDeliveredOnceAndAnEmptyOneReadsAsBraces) {
    LocalNotifications::SetPermissionStatus(Status::Allowed);
    LocalNotifications::Channel c;
    // The notification goes straight to the platform class and not through the script, so the test
    // has to register the channel itself.
    c.Id = Engine::Application::identifier() + "-main_channel";
    LocalNotifications::RegisterChannel(c);
    LocalNotifications::Notification n;
    // Due at the very instant the clock shows, so CheckDue posts it without moving the time.
    n.FireTimeUtcMs = kNoon;
    ASSERT_TRUE(LocalNotifications::Send(3, n, c.Id)); // no intent data
    ASSERT_EQ(LocalNotifications::CheckDue(), 1);
    // The tap happens before anyone has subscribed, so the script has to find it afterwards.
    LocalNotifications::Tapped(3);
    auto* script = NotificationScript::Instance();
    std::vector<NotificationEventArgs> got;
    script->OnLocalNotificationReceived([&](NotificationScript*, const NotificationEventArgs& e) { got.push_back(e); });
    script->RegisterForNotifications(); // sees the tap
    Frames(5);                          // the tap's resume sees it again
    // One more return to the foreground offers the same intent again; the count below must still
    // be one.
    loop_->player().SimulatePause(1);
    Frames(5);
    ASSERT_EQ(got.size(), 1u);
    // Missing intent data becomes an empty object: the dict is present and empty, not absent.
    EXPECT_EQ(got[0].Json, "{}");
    ASSERT_TRUE(got[0].dict);
    EXPECT_TRUE(got[0].dict->empty());
}

// One run through the life of a subscription: no token, token saved, save failed and retried,
// permission withdrawn, permission granted again. Each step relies on the state the previous one
// left.
TEST_F(NotificationReceivingTest, TheSubscriptionFollowsThePermissionAndTheToken) {
    auto* script = Ready();
    EXPECT_TRUE(server_.calls.empty()); // no token yet
    // Opened before the token arrives, so the check at the end covers what is logged from its
    // first appearance on.
    TestSupport::LogCapture log;
    std::thread([] { Push::DeliverToken("secret-token"); }).join();
    Frames(3);
    EXPECT_EQ(Push::TopicCalls(), (std::vector<std::string>{"subscribe All", "subscribe Android"}));
    EXPECT_EQ(server_.calls, std::vector<std::string>{"save secret-token"});
    EXPECT_EQ(script->DeviceToken(), "secret-token");
    server_.AnswerAll(false); // a failed save is tried again at the next check
    EXPECT_FALSE(NotificationScript::HasSentToken());
    loop_->player().SimulatePause(1);
    Frames(3);
    // The first entry is the failed save and the second its retry, sent on the return to the
    // foreground and not by the failure itself.
    EXPECT_EQ(server_.calls.size(), 2u);
    server_.AnswerAll(true);
    EXPECT_TRUE(NotificationScript::HasSentToken());
    // Withdrawn in the system settings: one removal on the next return.
    LocalNotifications::SetPermissionStatus(Status::Denied);
    server_.calls.clear();
    loop_->player().SimulatePause(1);
    Frames(50);
    // This second return comes while the removal is still unanswered, and it must not send
    // another.
    loop_->player().SimulatePause(1);
    EXPECT_EQ(server_.calls, std::vector<std::string>{"remove"});
    server_.AnswerAll(true);
    EXPECT_FALSE(NotificationScript::HasSentToken());
    // Granted again later in the run: the token of earlier is sent.
    LocalNotifications::SetPermissionStatus(Status::Allowed);
    loop_->player().SimulatePause(1);
    Frames(3);
    // The list was not cleared after the removal, so it shows both requests. No token was
    // delivered again; the script kept the old one through the removal.
    EXPECT_EQ(server_.calls, (std::vector<std::string>{"remove", "save secret-token"}));
    for (auto& line : log.Messages()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

// A token from the device-token path is handled like the push SDK's own,
// without the topics; an empty one is ignored. Topic calls pass straight on.
TEST_F(NotificationReceivingTest, TheDeviceTokenPathAndTopicCallsReachThePushService) {
    auto* script = Ready();
    script->IOSDeviceToken("");
    EXPECT_TRUE(server_.calls.empty());
    script->IOSDeviceToken("device-token");
    EXPECT_EQ(script->DeviceToken(), "device-token");
    // No frames run between the call and this check, so this path has to send its request before
    // it returns.
    EXPECT_EQ(server_.calls, std::vector<std::string>{"save device-token"});
    EXPECT_TRUE(Push::TopicCalls().empty());
    NotificationScript::SubscribeKestrelTopic("News");
    NotificationScript::UnsubscribeKestrelTopic("All");
    EXPECT_EQ(Push::TopicCalls(), (std::vector<std::string>{"subscribe News", "unsubscribe All"}));
}

// Text-only flattening of a tapped notification's texts.
struct TextInfoCase {
    const char* name;
    NotificationScript::TextInfo source;
    NotificationScript::TextInfo custom;  // after ParseCustomUserInfo
    NotificationScript::TextInfo respond; // after ParseRespondUserInfo
    // There are two flags because the parsers treat a source marked IsRemote differently: one
    // copies it whole without reading mtData, the other parses it and may fail.
    bool customError, respondError;       // one error line logged
};

class TextUserInfoTest : public ::testing::TestWithParam<TextInfoCase> {};

TEST_P(TextUserInfoTest, KeepsTextsAndEmptiesTheRest) {
    const auto& c = GetParam();
    for (bool respond : {false, true}) {
        // A new capture and a new target for each parser keep the error line and the texts of one
        // from counting for the other.
        TestSupport::LogCapture log;
        NotificationScript::TextInfo target;
        if (respond) NotificationScript::ParseRespondUserInfo(c.source, target);
        else NotificationScript::ParseCustomUserInfo(c.source, target);
        EXPECT_EQ(target, respond ? c.respond : c.custom) << (respond ? "respond" : "custom");
        // The respond parser logs under OnIOSNotificationResponded and not under its own name.
        const char* prefix = respond ? "NotificationScript.OnIOSNotificationResponded: error: "
                                     : "NotificationScript.ParseCustomUserInfo: error: ";
        EXPECT_EQ(log.CountStartingWith(prefix), (respond ? c.respondError : c.customError) ? 1u : 0u)
            << (respond ? "respond" : "custom");
    }
}

// The text "12" is kept, while the number 3 and the null become empty texts, and the outer key "x"
// is dropped. Valid JSON that is not an object, such as "[1,2]", is passed over quietly and the id
// survives. Malformed JSON logs one error and leaves the target empty, so the id is lost too.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextUserInfoTest,
    ::testing::Values(
        TextInfoCase{"Members",
                     {{"mtData", R"({"objectID":"12","typeID":3,"jd":null})"}, {"id", "a"}, {"x", "y"}},
                     {{"objectID", "12"}, {"typeID", ""}, {"jd", ""}, {"id", "a"}},
                     {{"objectID", "12"}, {"typeID", ""}, {"jd", ""}, {"id", "a"}},
                     false,
                     false},
        TextInfoCase{"TheLinkWinsOverMtData",
                     {{"mtData", R"({"launchURL":"inner"})"}, {"launchURL", "https://x.org"}},
                     {{"launchURL", "https://x.org"}},
                     {{"launchURL", "https://x.org"}},
                     false,
                     false},
        TextInfoCase{"NotAnObject", {{"mtData", "[1,2]"}, {"id", "a"}}, {{"id", "a"}}, {{"id", "a"}}, false, false},
        TextInfoCase{"Malformed", {{"mtData", "{oops"}, {"id", "a"}}, {}, {}, true, true},
        TextInfoCase{"RemoteAsItIs",
                     {{"IsRemote", "1"}, {"mtData", "{oops"}, {"other", "z"}},
                     {},
                     {{"IsRemote", "1"}, {"mtData", "{oops"}, {"other", "z"}},
                     true,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// The permission check on a return to the foreground, from each starting state.
struct SubscriptionCase {
    const char* name;
    Status status;
    bool hasSent;
    bool token;
    // Whether an earlier return has already sent a request that is still unanswered when the
    // tested return comes.
    bool requestInFlight;
    std::vector<std::string> calls;
};

// Built on the other fixture to reuse Ready and server_. The TEST_F tests of that fixture do not
// run again for this suite.
class SubscriptionSyncTest : public NotificationReceivingTest,
                             public ::testing::WithParamInterface<SubscriptionCase> {};

TEST_P(SubscriptionSyncTest, AReturnToTheForegroundSavesOrRemovesTheSubscriptionByItsState) {
    const auto& c = GetParam();
    // A saved subscription was saved while posting was allowed; an unsaved token
    // came while it was refused, so receiving it sent nothing.
    NotificationScript::HasSentToken(c.hasSent);
    auto* script = Ready(c.hasSent ? Status::Allowed : Status::Denied);
    if (c.token) std::thread([] { Push::DeliverToken("t"); }).join();
    Frames(3);
    // Settles whatever the setup sent, such as the save for a token that came while posting was
    // allowed; otherwise the return under test would find a request in flight.
    server_.AnswerAll(true);
    // Stops the case if the setup has changed the flag, since the expected calls hold only for
    // that starting state.
    ASSERT_EQ(NotificationScript::HasSentToken(), c.hasSent);
    LocalNotifications::SetPermissionStatus(c.status);
    auto returnToForeground = [&] {
        loop_->player().SimulatePause(1);
        Frames(50);
    };
    // The first return sends "save t" and its completion is held back. With that request open, the
    // second return must send nothing.
    if (c.requestInFlight) {
        returnToForeground();
        ASSERT_EQ(server_.pending.size(), 1u);
    }
    // Cleared so that just the requests of the return under test are compared.
    server_.calls.clear();
    returnToForeground();
    EXPECT_EQ(server_.calls, c.calls);
    // The token survives a removal too: after "remove" the script still holds "t".
    EXPECT_EQ(script->DeviceToken(), c.token ? "t" : "");
}

// A removal depends on the saved flag and not on having a token in this run. The last case differs
// from AllowedATokenNotSaved just by the open request, which turns the expected "save t" into no
// call.
INSTANTIATE_TEST_SUITE_P(
    States, SubscriptionSyncTest,
    ::testing::Values(SubscriptionCase{"AllowedNoTokenYet", Status::Allowed, false, false, false, {}},
                      SubscriptionCase{"AllowedATokenNotSaved", Status::Allowed, false, true, false, {"save t"}},
                      SubscriptionCase{"AllowedSaved", Status::Allowed, true, true, false, {}},
                      SubscriptionCase{"WithdrawnAfterASave", Status::Denied, true, true, false, {"remove"}},
                      SubscriptionCase{
                          "WithdrawnAfterASaveOfAnEarlierRun", Status::Denied, true, false, false, {"remove"}},
                      SubscriptionCase{"RefusedNeverSaved", Status::Denied, false, true, false, {}},
                      SubscriptionCase{"ARequestStillInFlight", Status::Allowed, false, true, true, {}}),
    [](const ::testing::TestParamInfo<SubscriptionCase>& info) { return std::string(info.param.name); });

TEST_F(NotificationReceivingTest, AClickOnTheDesktopReachesTheLaunchHandlerOnce) {
    if (!TestSupport::PrivateSessionBus::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    TestSupport::PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.empty());
    TestSupport::FakeNotificationServer server(bus.address);
    ASSERT_TRUE(server.ok);
    // Connected after the private bus and the fake server are up, so that there is something to
    // connect to.
    LocalNotifications::SetDelivery(Engine::Sdk::DesktopNotifications::Connect({}));
    LocalNotifications::SetPermissionStatus(Status::Allowed);
    auto* script = NotificationScript::Instance();
    std::vector<std::string> launched; // what the external-launch handler would be handed
    script->OnLocalNotificationReceived(
        [&](NotificationScript*, const NotificationEventArgs& e) { launched.push_back(e.Json); });
    std::vector<NotificationScript::LocalNotification> reminders = {NotificationScript::LocalNotification(
        *Morvane::Astronomy::CalendarTime::FromUnixMs(kNoon + 1000, Morvane::Astronomy::DateTimeKind::Utc), "Full Moon",
        "Tonight", {{"CalendarEvent_v2", R"({"id":"e1"})"}})};
    script->ScheduleLocalNotifications(reminders);
    // The clock moves exactly to the fire time, one second after noon, and that already counts as
    // due.
    Engine::Clock::SetUtcNowMs(kNoon + 1000);
    ASSERT_EQ(LocalNotifications::CheckDue(), 1);
    ASSERT_EQ(server.Calls().size(), 1u);
    // The reminder was built with its body first and its title second, so "Tonight" is the summary
    // here and "Full Moon" the body.
    EXPECT_EQ(server.Calls()[0].summary, "Tonight");
    EXPECT_EQ(server.Calls()[0].body, "Full Moon");
    server.Click(server.Calls()[0].id);
    // The click travels over the bus, so the number of frames it needs is not fixed; the loop runs
    // until something arrives.
    EXPECT_TRUE(FramesUntil([&] { return !launched.empty(); }));
    // Thirty further frames give a second delivery of the same click time to show up.
    Frames(30);
    // The user info becomes one JSON object with text values, so the JSON inside the value comes
    // back with its quotes escaped.
    EXPECT_EQ(launched, std::vector<std::string>{R"({"CalendarEvent_v2":"{\"id\":\"e1\"}"})"});
    // Detached while the bus and the fake server still exist; both are locals that end with this
    // test.
    LocalNotifications::SetDelivery(nullptr);
}

TEST_F(NotificationReceivingTest, PushPayloadsInLogsAreCutAndEscaped) {
    // Control characters become \x and two hex digits, so a line break in a payload cannot start a
    // new log line.
    EXPECT_EQ(NotificationScript::ForLog("a\nb\x01"), "a\\x0ab\\x01");
    const std::string longText(500, 'x');
    const auto cut = NotificationScript::ForLog(longText);
    // Of 500 characters the first 200 are kept, and the three dots mark the cut.
    EXPECT_EQ(cut, std::string(200, 'x') + "...");
    EXPECT_TRUE(NotificationScript::IsAllowedLaunchURL("https://example.org/a"));
    EXPECT_TRUE(NotificationScript::IsAllowedLaunchURL("NOCTILO2://select/x"));
    for (const char* bad :
         {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "self://x", "https://", "xdg-open"})
        EXPECT_FALSE(NotificationScript::IsAllowedLaunchURL(bad)) << bad;
}

} // namespace
