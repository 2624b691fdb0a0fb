/*
 * Checks how links enter the app: static parsers split a link into a command and parameters, and
 * the singleton manager queues links until a subscriber takes one. The parsing cases need no main
 * loop, while the manager cases build a TestSupport::MainLoop before asking for Instance(). The
 * manager does its work in later frames, so these tests act, run some frames, then compare what
 * the subscribers, the server recorder or the desktop opener received. The referrer factory, app
 * query, URL opener and launch data are set through static calls and outlive a test, so tests that
 * set them also put them back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "MainLoop.h"
#include "common/InstallReferrerManager.h"
#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"

namespace {

using Morvane::OpenURLManager;
using Parsed = OpenURLManager::ParsedURL;

struct GrammarCase {
    std::string link;
    std::optional<std::string> command, parameters;
    friend void PrintTo(const GrammarCase& c, std::ostream* out) { *out << c.link; }
};

class OpenURLGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(OpenURLGrammar, ParsesToCommandAndParameters) {
    const auto& c = GetParam();
    EXPECT_EQ(OpenURLManager::ParseURL(c.link), (Parsed{c.command, c.parameters})) << c.link;
}

// In a web link everything up to "app/" is skipped, so "/x/app/show/calendar" gives "show" and
// "calendar"; without it the path is read from its start, so "/news/some-article-1" gives "news".
// A hyphen in the command, as in "select-x", yields nothing at all rather than a shortened
// command.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenURLGrammar,
    testing::Values(GrammarCase{"noctilo2://select/typeID=1&objectID=2&jd=2451545.5", "select",
                                "typeID=1&objectID=2&jd=2451545.5"},
                    GrammarCase{"noctilo2://show/calendar", "show", "calendar"},
                    GrammarCase{"noctilo2://show", "show", ""}, GrammarCase{"self://show/vuvoved", "show", "vuvoved"},
                    GrammarCase{"https://www.example.com/x/app/show/calendar", "show", "calendar"},
                    GrammarCase{"https://www.example.com/news/some-article-1", "news", "some-article-1"},
                    GrammarCase{"noctilo2://news/x1", "news", "x1"},
                    GrammarCase{"select/objectName=Moon", "select", "objectName=Moon"},
                    GrammarCase{"12345", std::nullopt, std::nullopt},
                    GrammarCase{"noctilo2://select-x/1", std::nullopt, std::nullopt},
                    // Braces make it no well-formed URI: the scheme-less form still reads it.
                    GrammarCase{"noctilo2://select/typeID={0}&objectID={1}", "select", "typeID={0}&objectID={1}"},
                    // "app/" counts only in a web link's path, not in the app's own parameters.
                    GrammarCase{"noctilo2://select/objectName=whatsapp/show", "select", "objectName=whatsapp/show"},
                    GrammarCase{"https://www.example.com/x?next=app/show/calendar", std::nullopt, std::nullopt}));

TEST(OpenURLGrammar, TheSchemeLessFormFindsTheFirstLettersBeforeASlash) {
    // Not anchored: letters followed by a digit are skipped.
    EXPECT_EQ(OpenURLManager::ParseDynamicLink("2x/a"), (Parsed{"x", "a"}));
    // With no letters before a slash the result is a default Parsed, whose optionals are both
    // empty.
    EXPECT_EQ(OpenURLManager::ParseDynamicLink("!!"), Parsed{});
}

// `shortened` is the link without its from parameter, and equals `link` when there is none; `from`
// is then nullopt, not an empty string.
struct FromCase {
    std::string link, shortened;
    std::optional<std::string> from;
    friend void PrintTo(const FromCase& c, std::ostream* out) { *out << c.link; }
};

class FromParameter : public testing::TestWithParam<FromCase> {};

TEST_P(FromParameter, IsTakenOff) {
    const auto& c = GetParam();
    auto [shortened, from] = OpenURLManager::ExtractFromParameter(c.link);
    EXPECT_EQ(shortened, c.shortened);
    EXPECT_EQ(from, c.from);
}

// The separator goes with the parameter: "?from=push" takes its question mark along, and
// "&from=widget&" leaves one ampersand behind, so the neighbours stay properly joined.
INSTANTIATE_TEST_SUITE_P(
    Table, FromParameter,
    testing::Values(FromCase{"noctilo2://show/calendar?from=push", "noctilo2://show/calendar", "push"},
                    FromCase{"noctilo2://select/typeID=2&from=widget&objectID=5",
                             "noctilo2://select/typeID=2&objectID=5", "widget"},
                    FromCase{"noctilo2://show/calendar", "noctilo2://show/calendar", std::nullopt},
                    FromCase{"", "", std::nullopt},
                    // Only the matched span goes: a later value that reads the same stays.
                    FromCase{"noctilo2://select/a=1&from=p&b=from=p&", "noctilo2://select/a=1&b=from=p&", "p"}));

TEST(OpenURLManagerChecks, CanOpenURLNeedsASchemeAndTheLinuxSettingsAreNotOffered) {
    TestSupport::MainLoop loop;
    auto* m = OpenURLManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->CanOpenURL("noctilo2-no-scheme"));
    std::vector<std::string> asked;
    OpenURLManager::SetInstalledAppQuery([&](const std::string& scheme) {
        asked.push_back(scheme);
        // A query that throws must count as "not installed"; the exception may not reach the
        // caller of CanOpenURL.
        if (scheme == "broken") throw std::runtime_error("catalogue gone");
        return scheme == "helioro";
    });
    EXPECT_TRUE(m->CanOpenURL("helioro://open"));
    EXPECT_FALSE(m->CanOpenURL("other://open"));
    EXPECT_FALSE(m->CanOpenURL("broken://open"));
    // "helioro" is installed, yet this is refused for lack of "://". Its absence from `asked`
    // shows that the query was not even consulted.
    EXPECT_FALSE(m->CanOpenURL("helioro:open"));
    EXPECT_EQ(asked, (std::vector<std::string>{"helioro", "other", "broken"}));
    // The query holds a reference to the local `asked`, so it has to be removed before the test
    // returns.
    OpenURLManager::SetInstalledAppQuery(nullptr);
    EXPECT_FALSE(m->CanOpenSettings());
    EXPECT_FALSE(m->CanOpenLanguageSettings());
}

TEST(OpenURLManagerChecks, LogsMaskTokensAndDropFragments) {
    using Morvane::Network::LogRedaction;
    // The fragment is cut off together with its "#", while "code" keeps its name and loses only
    // its value.
    EXPECT_EQ(LogRedaction::Link("noctilo2://authorize/code=abc&state=1#access_token=xyz"),
              "noctilo2://authorize/code=***&state=1");
    // Both "&" and ";" separate parameters. "x=token" stays readable because names are judged, not
    // values.
    EXPECT_EQ(LogRedaction::Link("https://h/p?token=a&refresh_token=b;access_token=c&x=token"),
              "https://h/p?token=***&refresh_token=***;access_token=***&x=token");
    // By what a name holds, not by a list: "barcode" holds "code".
    EXPECT_EQ(LogRedaction::Link("noctilo2://select/barcode=5&typeID=2"), "noctilo2://select/barcode=***&typeID=2");
    EXPECT_EQ(LogRedaction::Link("noctilo2://select/typeID=2&objectID=5"), "noctilo2://select/typeID=2&objectID=5");
}

// Records what the server is told and lets the test answer.
class ReferrerRecorder : public Morvane::InstallReferrerManager {
public:
    void RegisterAppOpenWithDeepLink(const std::string& link) override { reported->push_back(link); }
    // Points to the fixture's list, so reports remain readable whatever happens to the recorder.
    // The factory sets it before handing the recorder over.
    std::vector<std::string>* reported = nullptr;
};

// Gives each test a new main loop, a recorder in place of the real referrer and cleared settings.
class OpenURLManagerQueue : public testing::Test {
protected:
    void SetUp() override {
        // Launch data left by an earlier test would otherwise arrive as a link once the loop runs.
        Engine::Android::StandInSettings::ResetForTests();
        OpenURLManager::SetInstallReferrerFactory([this] {
            auto r = std::make_unique<ReferrerRecorder>();
            r->reported = &reported_;
            // A borrowed pointer: the returned unique_ptr owns the recorder, so this is usable
            // only while the receiver keeps it.
            referrer_ = r.get();
            return r;
        });
        loop_ = std::make_unique<TestSupport::MainLoop>();
    }
    void TearDown() override {
        // The loop goes first, while the factory, which captures this fixture, is still in place.
        loop_.reset();
        OpenURLManager::SetInstallReferrerFactory(nullptr);
        Engine::Android::StandInSettings::ResetForTests();
    }
    OpenURLManager* M() { return OpenURLManager::Instance(); }
    // A subscriber that takes links starting with `prefix`.
    int Subscribe(std::vector<std::string>& seen, std::string prefix) {
        // Every link offered is recorded, also one that is then declined, so `seen` tells what was
        // asked and not what was taken. Returning true takes the link. The vector is held by
        // reference and must outlive the frames that deliver links; an empty prefix accepts
        // everything.
        return M()->AddOpenedByURL([&seen, prefix](const std::string& link) {
            seen.push_back(link);
            return link.rfind(prefix, 0) == 0;
        });
    }
    // Runs the frames in which the manager applies additions, removals and links.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) loop_->Frame();
    }

    std::unique_ptr<TestSupport::MainLoop> loop_;
    std::vector<std::string> reported_;
    ReferrerRecorder* referrer_ = nullptr;
};

// Before anyone subscribes, only the latest link is kept, in lastURL: "show/calendar" is replaced
// by "show/search" and does not move to the waiting list. Delivery then empties lastURL.
TEST_F(OpenURLManagerQueue, OfTwoEarlyLinksOnlyTheSecondReachesTheFirstSubscriber) {
    M()->OnOpenedByURL("noctilo2://show/calendar");
    M()->OnOpenedByURL("noctilo2://show/search");
    Frames(3);
    EXPECT_EQ(M()->lastURL(), "noctilo2://show/search");
    std::vector<std::string> seen;
    Subscribe(seen, "noctilo2://");
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"noctilo2://show/search"}));
    EXPECT_TRUE(M()->lastURL().empty());
    EXPECT_TRUE(M()->WaitingURLs().empty());
}

TEST_F(OpenURLManagerQueue, ADeclinedLinkWaitsForALaterSubscriberThatTakesIt) {
    std::vector<std::string> config, launch;
    Subscribe(config, "noctilo2://config/");
    Frames();
    M()->OnOpenedByURL("noctilo2://select/typeID=2&objectID=5");
    Frames();
    // One entry means the subscriber was asked once; its prefix does not match, so the link went
    // on to the waiting list.
    EXPECT_EQ(config.size(), 1u);
    EXPECT_EQ(M()->WaitingURLs(), (std::vector<std::string>{"noctilo2://select/typeID=2&objectID=5"}));
    Subscribe(launch, "noctilo2://select/");
    Frames();
    EXPECT_EQ(launch, (std::vector<std::string>{"noctilo2://select/typeID=2&objectID=5"}));
    EXPECT_TRUE(M()->WaitingURLs().empty());
    EXPECT_EQ(config.size(), 1u) << "an old subscriber is not asked again";
}

TEST_F(OpenURLManagerQueue, AddAndRemoveWaitForTheQueueEvenOnTheMainThread) {
    std::vector<std::string> seen;
    // The id is returned at once, although the subscription itself only counts after the next
    // frame. Removal is delayed in the same way.
    int id = Subscribe(seen, "noctilo2://");
    EXPECT_EQ(M()->SubscriberCount(), 0u);
    Frames(1);
    EXPECT_EQ(M()->SubscriberCount(), 1u);
    M()->RemoveOpenedByURL(id);
    EXPECT_EQ(M()->SubscriberCount(), 1u);
    Frames(1);
    EXPECT_EQ(M()->SubscriberCount(), 0u);
}

TEST_F(OpenURLManagerQueue, AWebLinkGoesToTheServerAndOnlyItsCommandToSubscribers) {
    std::vector<std::string> seen;
    Subscribe(seen, "");
    Frames();
    M()->OnOpenedNativeByURL("https://www.example.com/x/app/show/calendar?utm=1");
    Frames();
    // The empty prefix would accept anything, so an empty list proves that the raw web link was
    // withheld from subscribers.
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(reported_, (std::vector<std::string>{"https://www.example.com/x/app/show/calendar?utm=1"}));
    // The server answers on its request thread.
    std::thread([this] { referrer_->InstalledByURL.Raise("show/calendar"); }).join();
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"show/calendar"}));
}

TEST_F(OpenURLManagerQueue, OverlongLinksAreRefusedAndTheWaitingListIsBounded) {
    TestSupport::LogCapture log;
    std::vector<std::string> seen;
    // No link here starts with "never", so each accepted one is declined and has to wait.
    Subscribe(seen, "never");
    Frames();
    // The 18 characters before the padding push the link past the limit. Since `seen` also records
    // declined links, its being empty shows the link was refused before anyone was asked.
    M()->OnOpenedByURL("noctilo2://select/" + std::string(OpenURLManager::kMaxLinkBytes, 'a'));
    Frames();
    EXPECT_TRUE(seen.empty());
    // Three links more than the list holds push out p0, p1 and p2, one log line each, which leaves
    // p3 at the front.
    for (size_t i = 0; i < OpenURLManager::kMaxWaitingLinks + 3; ++i) {
        M()->OnOpenedByURL("noctilo2://show/p" + std::to_string(i));
        Frames(1);
    }
    ASSERT_EQ(M()->WaitingURLs().size(), OpenURLManager::kMaxWaitingLinks);
    EXPECT_EQ(M()->WaitingURLs().front(), "noctilo2://show/p3");
    EXPECT_EQ(log.CountStartingWith("OpenURLManager.ProcessingNewURL: dropped the oldest waiting link"), 3u);
}

TEST_F(OpenURLManagerQueue, LogLinesCarryNoTokens) {
    TestSupport::LogCapture log;
    M()->OnOpenedByURL("noctilo2://authorize/state=1#access_token=secret");
    Frames();
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    // Compared only as far as "app: ", since what follows is not under test. The link is logged
    // once, without its fragment.
    EXPECT_EQ(log.CountStartingWith("OpenURLManager.OnOpenedByURL: url: noctilo2://authorize/state=1, app: "), 1u);
}

TEST_F(OpenURLManagerQueue, OpeningTheAppsOwnLinkBringsItBackInAndWebLinksGoToTheDesktop) {
    std::vector<std::string> opened;
    // Stands in for the desktop, so nothing is really opened. It refers to the local `opened` and
    // is therefore removed at the end.
    Engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    std::vector<std::string> seen;
    Subscribe(seen, "");
    Frames();
    M()->OpenURL("self://show/vuvoved");
    M()->OpenURL("https://example.com/page");
    M()->OpenURL("mailto:someone@example.com");
    // Goes nowhere: of the four links one returns to the subscriber and two reach the opener, but
    // a file link is in neither list.
    M()->OpenURL("file:///etc/passwd");
    Frames();
    EXPECT_EQ(seen, (std::vector<std::string>{"self://show/vuvoved"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/page", "mailto:someone@example.com"}));
    Engine::Application::SetUrlOpener(nullptr);
}

TEST(OpenURLManagerStart, ACommandLineLinkArrivesOnceAndAResumeDoesNotRepeatIt) {
    Engine::Android::StandInSettings::ResetForTests();
    // Set before the loop exists, as a link given at launch would be.
    Engine::Android::StandInSettings::SetLaunchData("noctilo2://select/typeID=2&objectID=5");
    TestSupport::MainLoop loop;
    std::vector<std::string> seen;
    auto* m = OpenURLManager::Instance();
    ASSERT_NE(m, nullptr);
    m->AddOpenedByURL([&](const std::string& link) {
        seen.push_back(link);
        return true;
    });
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"noctilo2://select/typeID=2&objectID=5"}));
    // Reading the launch data also clears it, which is why the resume below finds nothing to
    // deliver again.
    EXPECT_TRUE(Engine::Android::StandInSettings::LaunchData().empty());
    loop.player().SimulatePause(1.0);
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(seen.size(), 1u);
    // A link handed over later is read on the next resume.
    Engine::Android::StandInSettings::SetLaunchData("noctilo2://show/search");
    loop.player().SimulatePause(1.0);
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_EQ(seen.back(), "noctilo2://show/search");
    Engine::Android::StandInSettings::ResetForTests();
}

} // namespace
