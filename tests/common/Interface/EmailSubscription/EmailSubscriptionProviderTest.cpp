/*
 * Tests the provider that signs an address up for the newsletter, first in parts and then against
 * a local GraphQL server process. The address check, the request's variables and the reading of an
 * answer are plain functions, tried on given inputs. The server tests send a request, play frames
 * until ResponseReceived is raised, and then ask the server itself what it was sent. FakeStates
 * supplies the language, zone offset and server address; the last test does without it and still
 * expects an answer.
 */
#include <gtest/gtest.h>

#include "common/Interface/EmailSubscription/EmailSubscriptionProvider.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Json;
using Morvane::EmailSubscription::EmailSubscriptionProvider;
using Status = EmailSubscriptionProvider::Status;

// Language, offset and address are open fields, so a test can change them between calls; the
// server fixture points the address at its own process. The remaining answers are fixed.
class FakeStates : public Morvane::Service::Core::IServiceStates {
public:
    std::string language = "de", offset = "180";
    std::string url = "http://127.0.0.1:9";
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return "viewer"; }
    std::string ChannelId() override { return "channel"; }
    Morvane::VersionNumber AppVersion() override { return Morvane::VersionNumber(); }
    std::string Language() override { return language; }
    std::string TimeZoneOffset() override { return offset; }
    std::string TimeZoneName() override { return "Europe/Moscow"; }
    std::vector<std::string> InstalledApps() override { return {}; }
    Morvane::Event<>& StatesUpdated() override { return updated; }
    void Update() override {}
    Morvane::Event<> updated;
};

TEST(EmailSubscriptionProvider, AddressesMatchTheWholePatternAfterTrimming) {
    // Only blanks and line ends around the address are forgiven. What is left must match from end
    // to end, so a trailing dot or a second word fails even after a valid address. The last part
    // of a domain name needs more than one letter, and a number in a bracketed address may not
    // have four digits, as in 1922.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"ada@example.com", true},
        {"  Ada.Lovelace@Example.CO.UK \n", true},
        {"first.last+tag@sub-domain.example.org", true},
        {"\"quoted name\"@example.com", true},
        {"user@[192.168.0.1]", true},
        {"user@[1922.168.0.1]", false},
        {"", false},
        {"   ", false},
        {"ada", false},
        {"ada@", false},
        {"@example.com", false},
        {"ada..lovelace@example.com", false},
        {".ada@example.com", false},
        {"ada@example", false},
        {"ada@example.c", false},
        {"ada@exam_ple.com", false},
        {"ada lovelace@example.com", false},
        {"ada@example.com.", false},
        {"a<b@example.com", false},
        {"ada@example.com extra", false},
    };
    for (const Case& c : cases) EXPECT_EQ(EmailSubscriptionProvider::IsEmailCorrect(c.text), c.ok) << c.text;
}

TEST(EmailSubscriptionProvider, TheMutationCarriesTheAddressNamesLanguageAndZoneOffset) {
    FakeStates states;
    // The offset travels as the same string the states give, sign included, and is not turned into
    // a number.
    for (const char* offset : {"180", "-300"}) {
        states.offset = offset;
        Json v = EmailSubscriptionProvider::Variables("ada@example.com", "Ada", "Lovelace", states);
        EXPECT_EQ(v, (Json{{"input",
                            {{"email", "ada@example.com"},
                             {"firstName", "Ada"},
                             {"lastName", "Lovelace"},
                             {"langCode", "de"},
                             {"tzOffset", offset}}}}));
    }
    std::string document = EmailSubscriptionProvider::SubscribeToNewsletterDetails;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix. Tabs and line breaks count in both checks.
    EXPECT_EQ(document.rfind("mutation subscribeToNewsletter($input: SubscribeToNewsletterInput!) {\n", 0), 0u);
    EXPECT_NE(document.find("\tsubscribeToNewsletter(input: $input) {\n\t\tsuccess\n\t\tmessage\n\t}"),
              std::string::npos);
}

TEST(EmailSubscriptionProvider, AnswersBecomeAStatusAndAnOptionalMessage) {
    // Only a completed request whose "success" is the JSON value true is confirmed; the string
    // "true" is an error. A request that did not complete is an error whatever its object says,
    // and its message is dropped. A null or absent message becomes an empty optional, while a
    // refusal keeps the text that came with it.
    struct Case {
        bool completed;
        const char* node; // nullptr: no object
        Status status;
        std::optional<std::string> message;
    } cases[] = {
        {true, R"({"success": true, "message": "Welcome"})", Status::Confirmed, "Welcome"},
        {true, R"({"success": true, "message": null})", Status::Confirmed, std::nullopt},
        {true, R"({"success": "true"})", Status::Error, std::nullopt},
        {true, R"({"success": false, "message": "Already subscribed"})", Status::Error, "Already subscribed"},
        {true, nullptr, Status::Error, std::nullopt},
        {false, R"({"success": true, "message": "Welcome"})", Status::Error, std::nullopt},
    };
    for (const Case& c : cases) {
        // The parsed value lives through the round, since Interpret() gets a pointer to it. A
        // missing object is passed as a null pointer, not as a JSON null.
        Json node = c.node ? Json::parse(c.node) : Json();
        auto [status, message] = EmailSubscriptionProvider::Interpret(c.completed, c.node ? &node : nullptr);
        EXPECT_EQ(status, c.status) << (c.node ? c.node : "none");
        EXPECT_EQ(message, c.message) << (c.node ? c.node : "none");
    }
}

TEST(EmailSubscriptionProvider, NothingIsSentForAnEmptyAddress) {
    FakeStates states;
    EmailSubscriptionProvider provider(&states);
    provider.Subscribe("", "Ada", "Lovelace");
    // With no address the provider does not even become busy, so a caller must not wait for an
    // answer.
    EXPECT_FALSE(provider.IsBusy());
}

// Each test gets a server process of its own, and the states are pointed at it before the test
// body runs.
class EmailSubscriptionServerTest : public TestSupport::NetFixture {
protected:
    void SetUp() override {
        server_ = TestSupport::ServerProcess::GraphQL();
        states_.url = server_->Url("");
    }
    // Tells the server how to answer the requests that follow, so it has to be called before
    // Subscribe().
    void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    std::unique_ptr<TestSupport::ServerProcess> server_;
    FakeStates states_;
};

TEST_F(EmailSubscriptionServerTest, TheServerGetsTheInputAndItsAnswerComesBackOnce) {
    Control(Json{{"reset", true}, {"set", {{"newsletter", {{"success", true}, {"message", "Welcome"}}}}}});
    EmailSubscriptionProvider provider(&states_);
    std::vector<std::pair<Status, std::optional<std::string>>> answers;
    provider.ResponseReceived.Subscribe(
        [&](Status status, std::optional<std::string> message) { answers.emplace_back(status, message); });
    provider.Subscribe("ada@example.com", "Ada", "Lovelace");
    // The provider is busy as soon as Subscribe() returns, and that is what makes it ignore the
    // second call.
    EXPECT_TRUE(provider.IsBusy());
    // A second press while the first is under way sends nothing.
    provider.Subscribe("ada@example.com", "Ada", "Lovelace");
    EXPECT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    // Three more frames give a second answer time to arrive, had the ignored call been sent after
    // all.
    Frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, Status::Confirmed);
    EXPECT_EQ(answers[0].second, std::optional<std::string>("Welcome"));
    EXPECT_FALSE(provider.IsBusy());
    auto answered = Json::parse(TestSupport::HttpFetch(server_->Url("/__answered")));
    // The server's own record confirms it: one request came in, with the same variables that
    // Variables() builds.
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["operationName"], "subscribeToNewsletter");
    EXPECT_EQ(answered[0]["variables"],
              EmailSubscriptionProvider::Variables("ada@example.com", "Ada", "Lovelace", states_));

    // A refusal by the server is an error without a message, and the form may try again.
    Control(Json{{"set", {{"newsletter", {{"fail", true}}}}}});
    // The same provider is used again, which works only because the first answer ended its busy
    // state. The list still holds that answer, so the wait is for a size of 2.
    provider.Subscribe("ada@example.com", "Ada", "Lovelace");
    EXPECT_TRUE(FramesUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1].first, Status::Error);
    EXPECT_FALSE(provider.IsBusy());
}

// This fixture starts no server; the test below needs only the frame loop.
class EmailSubscriptionLoopTest : public TestSupport::NetFixture {};

TEST_F(EmailSubscriptionLoopTest, WithoutServiceStatesTheFormStillGetsAnError) {
    EmailSubscriptionProvider provider(nullptr);
    std::vector<Status> answers;
    provider.ResponseReceived.Subscribe([&](Status status, std::optional<std::string>) { answers.push_back(status); });
    // Without states there is no address to send to, yet the caller sees the usual course: busy at
    // first, then one error while frames run, then ready again.
    provider.Subscribe("ada@example.com", "Ada", "Lovelace");
    EXPECT_TRUE(provider.IsBusy());
    EXPECT_TRUE(FramesUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<Status>{Status::Error});
    EXPECT_FALSE(provider.IsBusy());
}

} // namespace
