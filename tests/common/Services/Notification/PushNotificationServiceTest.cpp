/*
 * Runs the push subscription service against a local GraphQL test server. A test makes a call,
 * lets frames run until the completion answers, then reads the server's log to compare the query
 * text and variables that were sent. Device and app values come from a fake with fixed answers,
 * and the session count from a real AppAnalytics component. Failures are checked as well: a server
 * error and missing dependencies must both end in a completion with false.
 */
#include <gtest/gtest.h>

#include "common/Analytics/AppAnalytics.h"
#include "common/Services/Core/ViewerState.h"
#include "common/Services/Notification/PushNotificationService.h"
#include "common/Versions.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Json;
using Morvane::Service::Notification::PushNotificationService;
using Morvane::Service::Notification::PushNotificationState;

// Supplies the service with fixed values. Only url and offset are meant to be changed: SetUp fills
// in the server's address, and a test can switch the offset between two calls on the same service.
class FakeStates : public Morvane::Service::Core::IServiceStates {
public:
    std::string url, offset = "-180";
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return "viewer"; }
    std::string ChannelId() override { return "channel"; }
    // The result of TryParse is used unchecked, so the literal must be a valid version.
    Morvane::VersionNumber AppVersion() override { return *Morvane::VersionNumber::TryParse("3.2.1"); }
    std::string Language() override { return "de"; }
    std::string TimeZoneOffset() override { return offset; }
    std::string TimeZoneName() override { return "America/Sao_Paulo"; }
    std::vector<std::string> InstalledApps() override { return {"app-a", "app-b"}; }
    Morvane::Event<>& StatesUpdated() override { return updated; }
    void Update() override {}
    Morvane::Event<> updated;
};

// The document as the server expects it: each line after its tabs.
std::string Document(std::initializer_list<std::pair<int, const char*>> lines) {
    // The text starts with a line break and ends without one. For example, {3, "a"} and {4, "b"}
    // give a break, three tabs, a, a break, four tabs, b. The comparison is exact, so a changed
    // indent in the service's query fails the test.
    std::string text = "\n";
    std::size_t i = 0;
    for (auto& [tabs, line] : lines) {
        text += std::string(static_cast<std::size_t>(tabs), '\t') + line;
        if (++i < lines.size()) text += "\n";
    }
    return text;
}

// Holds the server, the fake states and the analytics component that the service under test is
// given. The service itself is made in each test, because one of them also needs it without its
// dependencies.
class PushNotificationServiceTest : public TestSupport::NetFixture {
protected:
    // The server must be running before its address can go into states_. ViewerState is shared by
    // the whole process, so it is cleared here and again in TearDown.
    void SetUp() override {
        Morvane::Service::Core::ViewerState::ResetForTests();
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
        TestSupport::HttpFetch(server_->Url("/__control"), Json{{"reset", true}}.dump());
        // The scene object owns the component; analytics_ is only a plain pointer to it and must
        // not be deleted here.
        analytics_ = Engine::SceneObject::Create("Analytics")->AddComponent<Morvane::Metrics::AppAnalytics>();
    }
    void TearDown() override { Morvane::Service::Core::ViewerState::ResetForTests(); }
    // The one POST body the server saw for the operation.
    Json Sent(const std::string& operation) {
        // Stays null when nothing matches, which lets a test poll for a request that has not
        // arrived. With several matches the last one in the log wins, so the second pass of the
        // offset loop sees its own request and not the first.
        Json found;
        for (auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__log")))) {
            if (r["method"] != "POST") continue;
            // The log keeps a request body as a string, so it has to be parsed a second time. A
            // body without an operation name gives null in the comparison and is passed over.
            auto body = Json::parse(r["body"].get<std::string>());
            if (body["operationName"] == operation) found = body;
        }
        return found;
    }
    // Turns a completion handler into a return value by running frames until it is called. The
    // optional separates "not answered yet" from "answered false"; if no answer comes, the
    // expectation fails and the result is false.
    bool Answer(const std::function<void(PushNotificationService::CompletionHandler)>& call) {
        std::optional<bool> answer;
        call([&](bool ok) { answer = ok; });
        EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }

    std::unique_ptr<TestSupport::ServerProcess> server_;
    FakeStates states_;
    Morvane::Metrics::AppAnalytics* analytics_ = nullptr;
};

TEST_F(PushNotificationServiceTest, TheDocumentsAndVariablesGoAsTheServerExpects) {
    PushNotificationService service(&states_, analytics_);
    // An offset of -180 is three whole hours and -210 is three and a half, so rounding to hours
    // would show up. The service is made once, before the loop, so the second pass also proves
    // that the offset is read at the time of the call.
    for (const char* offset : {"-180", "-210"}) {
        states_.offset = offset;
        EXPECT_TRUE(Answer([&](auto done) { service.SavePushSubscriptionInput("tok-1", done); }));
        auto body = Sent("savePushSubscription");
        EXPECT_EQ(body["query"], Document({{3, "mutation savePushSubscription($input: SavePushSubscriptionInput!) {"},
                                           {4, "savePushSubscription(input: $input) {"},
                                           {5, "message"},
                                           {5, "pushSubscription {"},
                                           {6, "id"},
                                           {5, "}"},
                                           {4, "}"},
                                           {3, "}"}}));
        auto& input = body["variables"]["input"];
        EXPECT_EQ(input["tzOffset"], offset);
        EXPECT_TRUE(input["tzOffset"].is_string());
        EXPECT_EQ(input["token"], "tok-1");
        EXPECT_EQ(input["langCode"], "de");
        EXPECT_EQ(input["tzName"], "America/Sao_Paulo");
        // The model depends on the machine that runs the test, so only its type is checked.
        EXPECT_TRUE(input["deviceModel"].is_string());
        EXPECT_TRUE(input["sessionCount"].is_number_integer());
        EXPECT_EQ(input["sessionCount"], analytics_->LaunchesAfterInstall());
        // The installed apps travel as the subscription's tags, in the order the states give them.
        EXPECT_EQ(input["tags"], Json::array({"app-a", "app-b"}));
    }
    EXPECT_TRUE(Answer([&](auto done) { service.RemovePushSubscriptionPayload(done); }));
    auto removal = Sent("removePushSubscription");
    EXPECT_EQ(removal["query"], Document({{3, "mutation removePushSubscription {"},
                                          {4, "removePushSubscription {"},
                                          {5, "message"},
                                          {4, "}"},
                                          {3, "}"}}));
    // A mutation without variables still sends an empty object; a missing or null entry would not
    // compare equal.
    EXPECT_EQ(removal["variables"], Json::object());
    // Reporting takes no completion handler, so the test watches the server's log until the
    // request turns up. The id contains underscores, a colon and a hyphen and must arrive
    // unchanged.
    service.ReportPushNotificationState("n1_a_b:x-1", PushNotificationState::Converted);
    EXPECT_TRUE(FramesUntil([&] { return !Sent("reportPushNotificationState").is_null(); }));
    auto report = Sent("reportPushNotificationState");
    EXPECT_EQ(report["query"],
              Document({{3, "mutation reportPushNotificationState($input: ReportPushNotificationStateInput!) {"},
                        {4, "reportPushNotificationState(input: $input) {"},
                        {5, "message"},
                        {4, "}"},
                        {3, "}"}}));
    EXPECT_EQ(report["variables"], (Json{{"input", {{"id", "n1_a_b:x-1"}, {"state", "converted"}}}}));
}

TEST_F(PushNotificationServiceTest, GraphQLErrorsAndMissingPrerequisitesAnswerFalse) {
    // Tells the server to fail push operations before the service sends its first request.
    TestSupport::HttpFetch(server_->Url("/__control"), Json{{"set", {{"push", {{"fail", true}}}}}}.dump());
    PushNotificationService service(&states_, analytics_);
    TestSupport::LogCapture log;
    EXPECT_FALSE(Answer([&](auto done) { service.SavePushSubscriptionInput("tok", done); }));
    EXPECT_FALSE(Answer([&](auto done) { service.RemovePushSubscriptionPayload(done); }));
    EXPECT_EQ(log.CountStartingWith("PushNotificationService.LogCompletion: savePushSubscription, status: DataError"),
              1u);
    // Refused before sending: still answered, so a caller's in-flight flag clears.
    PushNotificationService bare(nullptr, nullptr);
    // No frames run between these two calls and the check, so both handlers must be called before
    // the methods return. An answer put off to a later frame would leave the list empty.
    std::vector<bool> answers;
    bare.SavePushSubscriptionInput("tok", [&](bool ok) { answers.push_back(ok); });
    bare.RemovePushSubscriptionPayload([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(log.CountStartingWith("PushNotificationService.SavePushSubscriptionInput: no Service States or App "
                                    "Analytics"),
              1u);
}

} // namespace
