/*
 * Checks how the app reports its install referrer and opened web links to a server, and which of
 * the returned commands it passes on. Requests go to a server process shared by the suite, while
 * the plug-in answers on its own thread and the results surface as frames run on the main thread.
 * Each test therefore pumps frames until a condition holds, then a few more to catch anything
 * unwanted. The server's own record and the captured log are the evidence. The last part tests the
 * plug-in bridge without a server.
 */
#include "common/InstallReferrerManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/InstallReferrerPlugin.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Versions.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "tests/common/LogCapture.h"
#include "tests/common/NetFixture.h"
#include "tests/support/HttpFetch.h"
#include "tests/support/ServerProcess.h"

namespace {

using Engine::Android::StandInSettings;
using Morvane::InstallReferrerManager;
using Morvane::Json;
using Morvane::VersionNumber;
using Morvane::Versions;

// Fixed answers apart from the address, which SetUp fills in. The version equals the one given to
// Versions there.
class FakeStates : public Morvane::Service::Core::IServiceStates {
public:
    std::string url;
    std::string ServerUrl(Morvane::Service::Core::RequestType) override { return url; }
    std::string ViewerId() override { return "viewer"; }
    std::string ChannelId() override { return "channel"; }
    VersionNumber AppVersion() override { return VersionNumber(3, 2, 1); }
    std::string Language() override { return "en"; }
    std::string TimeZoneOffset() override { return "0"; }
    std::string TimeZoneName() override { return "UTC"; }
    std::vector<std::string> InstalledApps() override { return {}; }
    Morvane::Event<>& StatesUpdated() override { return updated; }
    void Update() override {}
    Morvane::Event<> updated;
};

// The commands the server answers with, by the link it was sent.
const char* kAppCommand = "noctilo2://news/42";

class InstallReferrerManagerTest : public TestSupport::NetFixture {
protected:
    // One process serves the whole suite to avoid a start per test. Ownership leaves the smart
    // pointer here and ends with the delete in TearDownTestSuite.
    static void SetUpTestSuite() { server_ = TestSupport::ServerProcess::GraphQL().release(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        StandInSettings::ResetForTests();
        Versions::Reset();
        Versions::Version(VersionNumber(3, 2, 1));
        // Filled in before the object is registered, so a manager built by a test finds the
        // server's address ready.
        states_.url = server_->Url("");
        Morvane::ServiceInitializer::RegisterInstance<Morvane::Service::Core::IServiceStates>(&states_);
        // The reset drops answers and records of earlier tests, which the shared server would
        // otherwise still hold. The table then gives two links the app's own command, one a
        // foreign address and one no command at all.
        Control(Json{{"reset", true},
                     {"set",
                      {{"referrer",
                        {{"commands",
                          {{"utm_source=news", kAppCommand},
                           {"https://noctilo.example/app/news/42?token=abc&utm_campaign=spring", kAppCommand},
                           {"https://noctilo.example/foreign", "https://elsewhere.example/run?x=1"},
                           {"https://noctilo.example/quiet", nullptr}}}}}}}});
    }
    void TearDown() override {
        Versions::Reset();
        StandInSettings::ResetForTests();
    }
    static void Control(const Json& body) { TestSupport::HttpFetch(server_->Url("/__control"), body.dump()); }
    // The operations the server answered, in order, with their variables.
    static std::vector<Json> Answered(const std::string& operation) {
        std::vector<Json> out;
        // The loop keeps the parsed temporary alive until it ends, so iterating over it directly
        // is fine.
        for (auto& a : Json::parse(TestSupport::HttpFetch(server_->Url("/__answered"))))
            if (a["operationName"] == operation) out.push_back(a["variables"]);
        return out;
    }
    // The documents the client posted for the operation.
    static std::vector<std::string> Documents(const std::string& operation) {
        std::vector<std::string> out;
        for (auto& r : Json::parse(TestSupport::HttpFetch(server_->Url("/__log")))) {
            // Skipped before parsing, since other requests need not carry a JSON body.
            if (r["method"] != "POST") continue;
            auto body = Json::parse(r["body"].get<std::string>());
            // The check for "query" comes first because a null value could not be converted to a
            // string.
            if (body["operationName"] == operation && body.contains("query")) out.push_back(body["query"]);
        }
        return out;
    }
    // Records every command, and whether it came on the main thread.
    void Listen(InstallReferrerManager& manager) {
        manager.InstalledByURL.Subscribe([this](const std::string& link) {
            commands_.push_back(link);
            // Adds 1 when the handler runs on another thread, so zero at the end means that no
            // command came from outside the main thread.
            offMain_ += std::this_thread::get_id() != mainThread_;
        });
    }

    static TestSupport::ServerProcess* server_;
    FakeStates states_;
    std::vector<std::string> commands_;
    int offMain_ = 0;
    // Taken when the fixture is built, on the thread that also runs the frames.
    std::thread::id mainThread_ = std::this_thread::get_id();
};
TestSupport::ServerProcess* InstallReferrerManagerTest::server_ = nullptr;

TEST_F(InstallReferrerManagerTest, TheFirstLaunchReportsTheReferrerOnceAndRaisesItsCommandOnTheMainThread) {
    // Set before Init, since the plug-in reads the referrer when it answers.
    StandInSettings::SetInstallReferrer("utm_source=news");
    TestSupport::LogCapture log;
    InstallReferrerManager manager;
    Listen(manager);
    manager.Init();
    EXPECT_TRUE(FramesUntil([&] { return !commands_.empty(); }));
    // Extra frames after the first command, so a second report or event would have time to show up
    // in the exact comparisons below.
    Frames(5);
    EXPECT_EQ(commands_, std::vector<std::string>{kAppCommand});
    EXPECT_EQ(offMain_, 0);
    EXPECT_EQ(Answered("registerAppFirstOpen"), (std::vector<Json>{Json{{"input", {{"link", "utm_source=news"}}}}}));
    // Compared character for character, tabs and line breaks included, so reformatting the query
    // text in the client breaks this test.
    EXPECT_EQ(Documents("registerAppFirstOpen"),
              std::vector<std::string>{"\n\t\t\tmutation registerAppFirstOpen($input: RegisterAppFirstOpenInput!) {\n"
                                       "\t\t\t\tregisterAppFirstOpen(input: $input) {\n\t\t\t\t\tcommand\n\t\t\t\t}\n"
                                       "\t\t\t}\n\t\t"});
    EXPECT_EQ(log.CountStartingWith("InstallReferrerManager.OnInstallReferrerReceived: url: utm_source=news, click: 0, "
                                    "install: 0, experience: False"),
              1u);
}

TEST_F(InstallReferrerManagerTest, AnEmptyReferrerGoesAsNullAndLaterLaunchesAndUpdatesDoNotAsk) {
    StandInSettings::SetInstallReferrer("");
    {
        InstallReferrerManager manager;
        manager.Init();
        // Waits for the server's record, because a null link brings no command to wait for. The
        // manager has to live until then.
        EXPECT_TRUE(FramesUntil([&] { return !Answered("registerAppFirstOpen").empty(); }));
    }
    EXPECT_EQ(Answered("registerAppFirstOpen"), (std::vector<Json>{Json{{"input", {{"link", nullptr}}}}}));
    EXPECT_EQ(InstallReferrerManager::Variables(""), (Json{{"input", {{"link", nullptr}}}}));

    // The next start of the same version, then the first start of an update.
    for (const char* version : {"3.2.1", "3.3"}) {
        // Stands for a restart: the current version is forgotten and set again, but the memory
        // that the first launch was reported has to survive.
        Versions::Reset();
        Versions::Version(*VersionNumber::TryParse(version));
        InstallReferrerManager manager;
        manager.Init();
        Frames(10);
        // Three stages: frames let Init do its work, the wait lets the plug-in thread finish, and
        // more frames deliver whatever it posted. Checking earlier could miss a late request.
        Engine::Android::PluginThread::WaitIdle();
        Frames(10);
        // Still the single request from the first block above.
        EXPECT_EQ(Answered("registerAppFirstOpen").size(), 1u) << version;
    }
}

TEST_F(InstallReferrerManagerTest, APlugInErrorIsLoggedByNameAndNothingIsSent) {
    TestSupport::LogCapture log;
    InstallReferrerManager manager;
    Listen(manager);
    // No referrer has been set since the reset, which the plug-in answers with APIUnavailable.
    manager.Init();
    EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("InstallReferrerManager.OnError: ") > 0; }));
    EXPECT_EQ(log.CountStartingWith("InstallReferrerManager.OnError: APIUnavailable"), 1u);
    Frames(5);
    EXPECT_TRUE(Answered("registerAppFirstOpen").empty());
    EXPECT_TRUE(commands_.empty());
    // A code without a name falls back to its number as text.
    EXPECT_EQ(Morvane::InstallReferrerPlugin::ErrorName(static_cast<Morvane::InstallReferrerPlugin::ErrorCode>(7)),
              "7");
}

TEST_F(InstallReferrerManagerTest, EveryWebLinkIsReportedAndOnlyTheAppsOwnCommandsComeOut) {
    const std::string tokenLink = "https://noctilo.example/app/news/42?token=abc&utm_campaign=spring";
    TestSupport::LogCapture log;
    InstallReferrerManager manager;
    Listen(manager);
    // The same link is sent twice to show that openings are not merged, unlike the first-launch
    // report. The literals are wrapped because a braced list in a loop needs one common element
    // type.
    for (const std::string& link : {tokenLink, tokenLink, std::string("https://noctilo.example/foreign"),
                                    std::string("https://noctilo.example/quiet")})
        manager.RegisterAppOpenWithDeepLink(link);
    // Counts log lines, not commands, since the foreign and the quiet link produce no command.
    EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("InstallReferrerManager.RegisterUrl: ") == 4; }));
    Frames(3);
    EXPECT_EQ(Answered("registerAppOpenWithDeepLink").size(), 4u);
    // Four reports but two commands: the foreign address is dropped with a message and the null
    // answer raises nothing.
    EXPECT_EQ(commands_, (std::vector<std::string>{kAppCommand, kAppCommand}));
    EXPECT_EQ(log.CountStartingWith("InstallReferrerManager.ParseResponse: url: https://noctilo.example/foreign, "
                                    "dropped a command that is no link of this app"),
              1u);
    // Logged links must come without their query part, which can hold tokens. The server still
    // gets the full link, as its table matches on it.
    for (auto& line : log.Messages()) {
        EXPECT_EQ(line.find("token=abc"), std::string::npos) << line;
        EXPECT_EQ(line.find("utm_campaign"), std::string::npos) << line;
    }
    auto documents = Documents("registerAppOpenWithDeepLink");
    // Stops here when nothing was recorded, because front() on an empty list is undefined.
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents.front(),
              "\n\t\t\tmutation registerAppOpenWithDeepLink($input: RegisterAppOpenWithDeepLinkInput!) {\n"
              "\t\t\t\tregisterAppOpenWithDeepLink(input: $input) {\n\t\t\t\t\tcommand\n\t\t\t\t}\n\t\t\t}\n\t\t");
}

TEST_F(InstallReferrerManagerTest, ARefusedRequestChangesNothingAndAnAnswerAfterTheManagerIsDropped) {
    Control(Json{{"set", {{"referrer", {{"fail", true}, {"command", kAppCommand}}}}}});
    TestSupport::LogCapture log;
    {
        InstallReferrerManager manager;
        Listen(manager);
        manager.RegisterAppOpenWithDeepLink("https://noctilo.example/a");
        // A refused request leaves this log line too, so it marks the end of the attempt. The
        // command list can then be checked for staying empty.
        EXPECT_TRUE(FramesUntil([&] { return log.CountStartingWith("InstallReferrerManager.RegisterUrl: ") == 1; }));
        EXPECT_TRUE(commands_.empty());
        Control(Json{{"set", {{"referrer", {{"command", kAppCommand}}}}}});
        // The manager goes out of scope right after this call, before any frame runs that could
        // deliver the answer.
        manager.RegisterAppOpenWithDeepLink("https://noctilo.example/b");
    }
    // The answer for the dropped manager arrives and is ignored.
    EXPECT_TRUE(FramesUntil([&] { return Answered("registerAppOpenWithDeepLink").size() == 2; }));
    Frames(5);
    EXPECT_TRUE(commands_.empty());
    // Still the one line from the refused request: the second answer reached no manager and logged
    // nothing.
    EXPECT_EQ(log.CountStartingWith("InstallReferrerManager.RegisterUrl: "), 1u);
}

// The bridge alone needs no server.
class InstallReferrerPluginTest : public TestSupport::NetFixture {
protected:
    void SetUp() override { StandInSettings::ResetForTests(); }
    void TearDown() override { StandInSettings::ResetForTests(); }
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(InstallReferrerPluginTest, AnswersArriveOnTheMainThreadAndNotAfterTheBridgeIsGone) {
    using Morvane::InstallReferrerPlugin;
    // Declared outside the block because the handlers refer to them, and they are read again after
    // the plugin is gone.
    std::vector<std::thread::id> threads;
    std::vector<std::string> links;
    std::vector<InstallReferrerPlugin::ErrorCode> errors;
    {
        InstallReferrerPlugin plugin;
        plugin.InstallReferrerReceived.Subscribe([&](const std::string& link, int64_t, int64_t, bool) {
            links.push_back(link);
            threads.push_back(std::this_thread::get_id());
        });
        plugin.Error.Subscribe([&](InstallReferrerPlugin::ErrorCode code) {
            errors.push_back(code);
            threads.push_back(std::this_thread::get_id());
        });
        // No referrer is set yet, so this request ends in an error while the next one ends in a
        // link.
        plugin.Request();
        // The stand-in reads its setting when it answers.
        Engine::Android::PluginThread::WaitIdle();
        // Must follow the wait above: set any earlier, it could be seen by the first request, and
        // the expected error would not come.
        StandInSettings::SetInstallReferrer("utm_source=a");
        plugin.Request();
        Engine::Android::PluginThread::WaitIdle();
        // Answered on the plug-in thread, raised only once the main thread runs.
        EXPECT_TRUE(threads.empty());
        // Two answers are due, one error and one link, and both handlers add to the same thread
        // list.
        EXPECT_TRUE(FramesUntil([&] { return threads.size() == 2; }));
        EXPECT_EQ(errors,
                  std::vector<InstallReferrerPlugin::ErrorCode>{InstallReferrerPlugin::ErrorCode::APIUnavailable});
        EXPECT_EQ(links, std::vector<std::string>{"utm_source=a"});
        for (auto id : threads) EXPECT_EQ(id, mainThread_);
        // Answered on the plug-in thread while the plugin still exists, but no frame runs before
        // it is destroyed. The answer is left waiting for the main thread.
        plugin.Request();
        Engine::Android::PluginThread::WaitIdle();
    }
    // These frames would deliver the waiting answer. The list staying at one link shows that it
    // was discarded instead of reaching a destroyed object.
    Frames(3);
    EXPECT_EQ(links.size(), 1u);
}

} // namespace
