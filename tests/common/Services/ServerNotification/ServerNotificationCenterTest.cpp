/*
 * Tests a center that downloads a list of message ids, fetches the messages it does not hold yet,
 * and shows one when its trigger has been hit often enough. The first tests check the naming and
 * parsing helpers alone; the rest run a center against a local file server. A test serves
 * documents, lists their ids and calls Start, which builds a new center as a new run of the app
 * would. The cache folder lasts between those runs, so stored messages, hit counts and seen ids
 * carry over. Hit then fires a trigger and returns the alert, whose answer the test gives itself.
 */
#include "common/Services/ServerNotification/ServerNotificationCenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/Market.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Apps/AppInfo.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Morvane::Json;
using Center = Morvane::Service::ServerNotificationCenter;
namespace fs = std::filesystem;

// Names the served list file and is also passed to the center, so the two have to agree for the
// list to be found.
constexpr const char* kApp = "org.example.sky";

// A message as the server sends it. A braced list such as {"x_3"} becomes a JSON array of
// triggers, where the number after the last underscore is the count of hits needed.
Json Message(const std::string& id, const Json& appearAfter, const std::string& link = "https://example.org/a") {
    return {{"_id", id},
            {"appear_after", appearAfter},
            {"ok_button", {{"title", "Open"}, {"action", link}}},
            {"cancel_button", {{"title", "Later"}}},
            {"title", "Title " + id},
            {"text", "Text " + id}};
}

// Letters, digits, dot, dash and underscore stay as they are, and the other characters here are
// percent-encoded, even a zero byte in the middle. Encoding the slash keeps an id such as ../up a
// single file name. An id that is empty or consists of one or two dots gets no name at all.
TEST(ServerMessageNames, IdsBecomeEncodedFileNamesAndEscapedSegments) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> files = {
        {"x.y-z_1", "action-x.y-z_1"},
        {"a/b", "action-a%2Fb"},
        {"../up", "action-..%2Fup"},
        {"a b~\\", "action-a%20b%7E%5C"},
        {std::string("n\0l", 3), "action-n%00l"},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [id, name] : files) EXPECT_EQ(Center::ActionFileName(id), name) << id;
    // Unlike a file name, an address segment keeps the tilde; the slash, space, question mark and
    // hash are encoded.
    EXPECT_EQ(Center::EscapePathSegment("a/b c?d#e~f.g"), "a%2Fb%20c%3Fd%23e~f.g");
}

// A trigger is split at its last underscore, and only if a number follows: menu_close_2 gives
// menu_close with 2, while x_y stays whole with count 0.
TEST(ServerMessageParsing, TriggersAndRequiredMembers) {
    const struct {
        Json appearAfter;
        std::vector<std::pair<std::string, int>> actions;
    } cases[] = {{{"x_3"}, {{"x", 3}}},
                 {{"x"}, {{"x", 0}}},
                 {{"x_y"}, {{"x_y", 0}}},
                 {{"menu_close_2", "launch"}, {{"menu_close", 2}, {"launch", 0}}}};
    for (const auto& c : cases) {
        const auto parsed = Center::ParseNotification(Message("m", c.appearAfter), {}, nullptr);
        ASSERT_TRUE(parsed.notification.has_value()) << c.appearAfter.dump();
        std::vector<std::pair<std::string, int>> got;
        for (const auto& a : parsed.notification->actions) got.emplace_back(a.name, a.attemptCount);
        EXPECT_EQ(got, c.actions);
    }
    // The stored form counts on; a bad count zeroes it and the one after it.
    Json stored = Message("s", nullptr);
    stored.erase("appear_after");
    stored["actions"] = Json::array({{{"name", "a"}, {"launchCount", 4}, {"currentLaunchCount", 2}},
                                     {{"name", "b"}, {"launchCount", "x"}, {"currentLaunchCount", 3}},
                                     7});
    const auto parsed = Center::ParseNotification(stored, {}, nullptr);
    ASSERT_TRUE(parsed.notification.has_value());
    // The bare 7 in the list is not an object and is skipped without spoiling the other two.
    ASSERT_EQ(parsed.notification->actions.size(), 2u);
    EXPECT_EQ(parsed.notification->actions[0].currentAttemptCount, 2);
    EXPECT_EQ(parsed.notification->actions[1].attemptCount, 0);
    EXPECT_EQ(parsed.notification->actions[1].currentAttemptCount, 0);

    // The second argument holds the ids already seen. A seen message gives no notification, and
    // neither does one without triggers.
    EXPECT_FALSE(Center::ParseNotification(Message("seen", {"x"}), {"seen"}, nullptr).notification);
    EXPECT_FALSE(Center::ParseNotification(Message("none", Json::array()), {}, nullptr).notification);
    // Each of these members is required, and leaving out any one of them gives an error.
    for (const char* member : {"_id", "ok_button", "cancel_button", "title", "text"}) {
        Json broken = Message("b", {"x"});
        broken.erase(member);
        EXPECT_TRUE(Center::ParseNotification(broken, {}, nullptr).error.has_value()) << member;
    }
    // A member that is present but null is not the same as an absent one: the text becomes empty
    // and the message is kept.
    Json nullText = Message("n", {"x"});
    nullText["text"] = nullptr;
    EXPECT_EQ(Center::ParseNotification(nullText, {}, nullptr).notification->text, "");
}

// The center against the loopback file server: documents under served/, the
// server's address ".../f", the cache folder fresh per test.
class ServerMessages : public TestSupport::NetFixture {
protected:
    // Both openers only record the address, so a test can check what would have been opened
    // without leaving the process.
    ServerMessages() {
        served_ = home_.Path() / "served";
        fs::create_directories(served_);
        server_ = TestSupport::ServerProcess::Files(served_.string());
        Engine::Application::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); });
        Morvane::Market::SetOpener([this](const std::string& url) { market_.push_back(url); });
    }
    ~ServerMessages() override {
        // The center goes first, while the settings and openers it works with are still in place.
        // The openers capture this fixture, so they must be reset before it is gone.
        center_.reset();
        Morvane::Market::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Morvane::Apps::AppInfo::ResetInstalledForTests();
    }
    void Serve(const std::string& name, const Json& document) { std::ofstream(served_ / name) << document.dump(); }
    // Replaces the whole list, so a test that adds a message has to name the earlier ids again.
    void List(const std::vector<std::string>& ids) {
        Serve(std::string("active-message-") + kApp, {{"current_ids", ids}});
    }
    // Counts what the server has logged since it started, over all runs of a test, so callers
    // compare it with an earlier count.
    int Requests() {
        return static_cast<int>(Json::parse(TestSupport::HttpFetch(server_->Url("/__log")), nullptr, false).size());
    }
    // The paths in the order the server logged them, still encoded as they were sent.
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__log")), nullptr, false))
            out.push_back(r.value("path", ""));
        return out;
    }
    // A new run's center, once its list and the listed messages it fetches have come.
    // With a count of messages, until the center holds that many.
    Center& Start(int expectedRequests, std::optional<std::size_t> messages = std::nullopt) {
        // The previous center is destroyed before the new one is made, so two centers never share
        // the cache folder.
        center_.reset();
        const int before = Requests();
        center_ = std::make_unique<Center>(kApp, server_->Url("/f"));
        // A request in the log shows only that it arrived, not that its answer has been handled,
        // hence the separate wait for messages below.
        EXPECT_TRUE(FramesUntil([&] { return Requests() >= before + expectedRequests; }));
        if (messages) {
            EXPECT_TRUE(FramesUntil([&] { return center_->Notifications().size() >= *messages; }));
        }
        // A few more frames let a request beyond the expected number show up in the log.
        Frames(5);
        return *center_;
    }
    struct Shown {
        std::string title, text, ok, cancel;
        Center::Answer answer;
    };
    // Fires one trigger and returns the alert, or nothing if no message was due. The answer is
    // handed back uncalled, so a test can look at the state between showing and answering.
    std::optional<Shown> Hit(const std::string& trigger) {
        std::optional<Shown> shown;
        const bool handed = center_->TryShowAlert(trigger, [&](const std::string& id, const std::string& title,
                                                               const std::string& text, const std::string& ok,
                                                               const std::string& cancel, Center::Answer answer) {
            // The first argument of the alert is the trigger that was hit, not the id of the
            // message.
            EXPECT_EQ(id, trigger);
            shown = Shown{title, text, ok, cancel, std::move(answer)};
        });
        // The return value has to agree with whether the alert was really called.
        EXPECT_EQ(handed, shown.has_value());
        return shown;
    }
    // Reads the stored messages from disk, which shows what the next run will find. Parsing is set
    // not to throw on malformed text.
    static Json Stored() {
        std::ifstream in(Morvane::Paths::TemporaryCachePath() + "/" + Center::notificationsFileName);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str(), nullptr, false);
    }

    fs::path served_;
    std::unique_ptr<TestSupport::ServerProcess> server_;
    std::unique_ptr<Center> center_;
    // Addresses passed to the system opener and to the market opener, kept apart.
    std::vector<std::string> opened_, market_;
};

TEST_F(ServerMessages, HitsCountPerTriggerAndTheFirstDueMessageShows) {
    // One new message per run keeps the stored order known.
    Serve("three", Message("three", {"x_3"}));
    Serve("plain", Message("plain", {"x"}));
    Serve("odd", Message("odd", {"x_y"}));
    List({"three"});
    // Two requests, the list and the one new message. The runs below also need two, since messages
    // stored earlier are not fetched again.
    Start(2, 1);
    List({"three", "plain"});
    Start(2, 2);
    List({"three", "plain", "odd"});
    Center& center = Start(2, 3);
    ASSERT_EQ(center.Notifications().size(), 3u);

    // This hit raises "three" to 1 of 3, so it is passed over, and "plain", which needs no count,
    // is shown. "odd" waits for x_y and is not touched.
    auto first = Hit("x");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->title, "Title plain") << "the first message waiting for x is not yet due";
    EXPECT_EQ(first->ok, "Open");
    EXPECT_EQ(first->cancel, "Later");
    // The message is marked as seen when it is shown, before any answer is given.
    EXPECT_EQ(center.AlreadySeenNotifications(), std::vector<std::string>{"plain"});
    const Json stored = Stored();
    EXPECT_EQ(stored["notifications"][0]["actions"][0]["currentLaunchCount"], 1) << "every waiting message counts";
    EXPECT_EQ(stored["notifications"][0]["actions"][0]["launchCount"], 3);
    first->answer("ButtonCancel");
    EXPECT_FALSE(Hit("x_y")) << "one answered message per run";
    EXPECT_TRUE(opened_.empty()) << "cancel opens nothing";
    // The shown message has left the list; "three" and "odd" remain.
    EXPECT_EQ(center.Notifications().size(), 2u);

    // Next run: three has two of its three hits; odd waits for its whole text.
    Start(1);
    EXPECT_EQ(center_->Notifications().size(), 2u);
    // The count goes from 1 to 2, still short of 3, which proves that the first run's hit was
    // kept.
    EXPECT_FALSE(Hit("x"));
    auto second = Hit("x_y");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->title, "Title odd");
    // The back button is an answer as well. A new run follows because an answered message blocks
    // further ones.
    second->answer("ButtonBack");
    Start(1);
    // The third hit over three runs reaches the required count.
    auto third = Hit("x");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->title, "Title three");
}

TEST_F(ServerMessages, ListedMessagesAlreadyStoredOrSeenAreNotFetchedAgain) {
    Serve("a", Message("a", {"x"}));
    Serve("b", Message("b", {"x"}));
    Serve("c", Message("c", {"x"}));
    List({"a", "", "b"});
    // Three requests, the list and the messages a and b; the empty id in the list is skipped.
    Start(3, 2);
    // Marks b as seen by writing the file directly. The next center reads it at its start, so this
    // has to happen before Start.
    std::ofstream(Morvane::Paths::TemporaryCachePath() + "/" + Center::alreadySeenNotificationsFileName) << "[\"b\"]";
    const auto before = Paths().size();
    List({"a", "b", "c"});
    Center& center = Start(2, 2);
    const auto all = Paths();
    // Compares only the paths added by the second run: the list, then c.
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<std::string>{std::string("/f/active-message-") + kApp, "/f/c"}));
    std::vector<std::string> ids;
    for (const auto& n : center.Notifications()) ids.push_back(n.identifier);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "c"})) << "b is seen: dropped from the stored list too";
}

// A store link to an app that is already installed is pointless to show, so that message is
// dropped. A link with the app's own scheme is kept, though the same app is installed.
TEST_F(ServerMessages, StoreLinksToInstalledAppsAreDroppedAndDirectLinksKept) {
    Engine::Android::StandInSettings::SetInstalledPackages({"com.morvane.moon"});
    auto apps = std::make_shared<Morvane::Apps::AppIds>();
    auto app = [](const std::string& name) {
        return Json{{"name", name},          {"title", "The " + name}, {"bundleId", "com.morvane." + name},
                    {"platform", "android"}, {"scheme", name + "app"}, {"marketId", "com.morvane." + name}};
    };
    ASSERT_TRUE(apps->LoadAppsInfo(nlohmann::json::array({app("moon"), app("mars")}), false));
    // Registered before Start, because the messages are judged against the known apps as they are
    // read.
    Morvane::ServiceInitializer::RegisterInstance(apps);
    Serve("store", Message("store", {"x"}, "https://play.google.com/store/apps/details?id=com.morvane.moon"));
    Serve("direct", Message("direct", {"x"}, "moonapp://sky"));
    Serve("other", Message("other", {"x"}, "https://play.google.com/store/apps/details?id=com.morvane.mars"));
    List({"store", "direct", "other"});
    // Four requests, the list and three messages, but two messages kept.
    Center& center = Start(4, 2);
    // The map orders by id, so the result does not depend on which download ended first.
    std::map<std::string, std::optional<std::string>> advertised;
    for (const auto& n : center.Notifications()) advertised[n.identifier] = n.appTitle;
    // The title is filled for the store link to mars, which is known but not installed. The direct
    // link names no advertised app.
    EXPECT_EQ(advertised, (std::map<std::string, std::optional<std::string>>{{"direct", std::nullopt},
                                                                             {"other", std::string("The mars")}}));
}

TEST_F(ServerMessages, OkLogsTheLinkAndOpensOnlyAllowedSchemes) {
    Serve("web", Message("web", {"x"}, "https://example.org/news"));
    // A different trigger for each message lets the test choose which one is shown, whatever order
    // they were stored in.
    Serve("file", Message("file", {"y"}, "file:///etc/passwd"));
    List({"web", "file"});
    Start(3, 2);
    auto web = Hit("x");
    ASSERT_TRUE(web);
    web->answer("ButtonOk");
    EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/news"});
    const auto events = analytics_->Named("ServerNotification");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "OpenURL");
    EXPECT_EQ(events[0].Get("URL"), "https://example.org/news");
    // Set once a message has been answered, which is why the file link is tried in a new run.
    EXPECT_TRUE(center_->AlreadyShow());

    Start(1);
    auto file = Hit("y");
    ASSERT_TRUE(file);
    file->answer("ButtonOk");
    // The count still includes the web address from the first run, so 1 means that nothing was
    // added.
    EXPECT_EQ(opened_.size(), 1u) << "a file link is not opened";
    // The message is used up even though its link was not opened, so it will not come back.
    EXPECT_TRUE(center_->Notifications().empty());
}

// A message document is read with the depth limit, and no line prints what a
// document holds: 200,000 levels and a message without its button each give
// one line naming the file and the reason, and the good message beside them stays.
TEST_F(ServerMessages, ADeepOrBrokenMessageIsRefusedWithoutItsText) {
    const int levels = 200000;
    // Written as plain text, so the test itself does not have to build and print a value nested
    // this deep.
    std::ofstream(served_ / "deep") << R"({"_id": "deep", "title": )" << std::string(levels, '[')
                                    << std::string(levels, ']') << "}";
    Json broken = Message("broken", {"x"});
    broken.erase("ok_button");
    // A marker that must not turn up in any log line, checked at the end.
    broken["text"] = "s3cr3t";
    Serve("broken", broken);
    Serve("good", Message("good", {"x"}));
    List({"deep", "broken", "good"});
    TestSupport::LogCapture log;
    // Four requests for the list and three messages, but only the good one is ever held.
    Center& center = Start(4, 1);
    const std::string deep =
        "ServerNotificationCenter: can't parse notifications json: " + (cache_ / "action-deep").string() +
        ": nested deeper than 512 levels";
    const std::string missing = "ServerNotificationCenter: can't parse notification missing ok_button in " +
                                (cache_ / "action-broken").string();
    // The three downloads end in any order.
    EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith(deep) + log.CountStartingWith(missing) == 2; }));
    // The sum of 2 would also be reached by one line printed twice, so each is counted alone.
    EXPECT_EQ(log.CountStartingWith(deep), 1u);
    EXPECT_EQ(log.CountStartingWith(missing), 1u);
    ASSERT_EQ(center.Notifications().size(), 1u);
    EXPECT_EQ(center.Notifications()[0].identifier, "good");
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(ServerMessages, UnsafeIdsStayInsideTheCacheAndANotModifiedListKeepsTheFiles) {
    // The id a/b is served from a real folder, because the server turns the encoded slash back
    // into a path.
    fs::create_directories(served_ / "a");
    Serve("a/b", Message("a/b", {"x"}));
    List({"a/b", ".."});
    TestSupport::LogCapture log;
    // Two requests, the list and a/b; the id of two dots is refused before anything is asked for.
    Center& center = Start(2, 1);
    EXPECT_EQ(Paths().back(), "/f/a%2Fb") << "the id is one segment of the address";
    const auto stored = cache_ / "action-a%2Fb";
    EXPECT_TRUE(fs::exists(stored));
    // Had the slash been left as it is, the cache would contain a folder named action-a.
    EXPECT_FALSE(fs::exists(cache_ / "action-a"));
    EXPECT_EQ(log.CountStartingWith("ServerNotificationCenter: refused notification id \"..\""), 1u);
    ASSERT_EQ(center.Notifications().size(), 1u);

    const auto list = cache_ / (std::string("active-message-") + kApp);
    // The times are taken before the second run; a rewrite of either file would change them.
    const auto listTime = fs::last_write_time(list);
    const auto messageTime = fs::last_write_time(stored);
    // One request, for the list alone, as the message is already stored.
    Start(1);
    EXPECT_EQ(fs::last_write_time(list), listTime) << "a 304 keeps the list";
    EXPECT_EQ(fs::last_write_time(stored), messageTime);
    EXPECT_EQ(center_->Notifications().size(), 1u) << "the stored message, not fetched again";
}

} // namespace
