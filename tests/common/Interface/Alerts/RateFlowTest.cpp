// The rating flow of the alert manager: the question, the star alert and the
// routing of an answer to the store, the feedback mail and the rate rules.
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/Alerts/ShippedStrings.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/common/AnalyticsRecorder.h"
#include "tests/common/LogCapture.h"
#include "tests/common/SettingsHome.h"

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Interface/Alerts/Rate.h"
#include "common/Market.h"
#include "common/Sharing.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/IAudio.h"
#include "common/Versions.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using Action = RateNotificationCenter::UserActionType;
namespace fs = std::filesystem;

// The rate center's answers as it logs them, in order.
std::vector<std::string> Reports(const TestSupport::LogCapture& log) {
    // Cuts out what follows the last " to: ", a separator of 5 characters: a message ending in
    // "from: A to: B" yields "B". Messages that do not start with the prefix are skipped.
    const std::string prefix = "RateNotificationCenter.ChangeState: from: ";
    std::vector<std::string> out;
    for (const auto& m : log.Messages())
        if (m.rfind(prefix, 0) == 0) out.push_back(m.substr(m.rfind(" to: ") + 5));
    return out;
}

// The cast through int relies on an action and its rule type having the same number. The result is
// a list of one, so comparing it with Reports() also fails when an answer was logged twice.
std::vector<std::string> Reported(Action action) {
    return {RateNotificationCenter::Name(static_cast<RateNotificationCenter::RuleType>(static_cast<int>(action)))};
}

// Five stars in a row at the bottom of the box, each with "on" and "off" looks.
void BuildRate(Engine::SceneObject& root) {
    auto* rate = TestSupport::BuildAlert<Rate>(root, true);
    auto* row = TestSupport::AddAlertPart("Stars", rate->boxControl->sceneObject(), {300, 40});
    for (int i = 0; i < 5; ++i) {
        auto* node = Engine::SceneObject::Create("Star" + std::to_string(i + 1), row->sceneObject());
        TestSupport::AddAlertPart("on", node, {40, 40});
        TestSupport::AddAlertPart("off", node, {40, 40});
        auto* star = node->AddComponent<CheckBox>();
        star->forcedScale = 1;
        star->DesignSize = {40, 40};
        // The order matters, because a star's index is its rating less one: a click on stars[2]
        // has to light three stars.
        rate->stars.emplace_back(star);
    }
}

class RateFlowTest : public TestSupport::InterfaceTest {
protected:
    RateFlowTest() {
        // The dispatcher and the sharing service are static state shared between tests, so they
        // are reset before this test sets them up.
        Morvane::Dispatcher::ResetForTests();
        Morvane::Dispatcher::Instance();
        Morvane::Sharing::ResetForTests();
        Morvane::Sharing::supportAddress = "support@example.org";
        // Opened addresses are swallowed and no program counts as installed, so the tests do not
        // depend on the machine they run on.
        Engine::Application::SetUrlOpener([](const std::string&) {});
        Engine::Android::StandInSettings::SetHasProgram([](const std::string&) { return false; });
        Morvane::Versions::BundleId("org.example.sky");
        // The single app in the catalogue has the same id as the bundle set above, and that id
        // ends the store address expected in the tests.
        Morvane::Market::SetAppCatalogue([] {
            return std::vector<Morvane::Market::AppRecord>{{"Sky", "org.example.sky", "org.example.sky", ""}};
        });
        // Store pages are recorded instead of opened. The lambda holds this fixture, so the
        // destructor has to reset Market while the fixture is still there.
        Morvane::Market::SetOpener([this](const std::string& url) { opened.push_back(url); });
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::AddAnalytics(recorder);
        Engine::Template::RegisterBuilder("Tests/Alerts/Rate", BuildRate);
        root = Root();
        manager = TestSupport::MakeAlertManager(root->sceneObject());
        // The template can be loaded because its builder was registered above. It and the rate
        // center are handed over before the manager's object is made active.
        manager->_rateTemplate = Engine::Template::Load("Tests/Alerts/Rate");
        manager->RateCenter(center);
        manager->sceneObject()->SetActive(true);
        Frame();
    }
    // Undoes the static setup while the members are still alive, since a destructor's body runs
    // before its members are destroyed. The inherited player is dropped here rather than in the
    // base class, so that the dispatcher's reset comes after it.
    ~RateFlowTest() override {
        Engine::Template::ClearCache();
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Market::ResetForTests();
        Morvane::Sharing::ResetForTests();
        Engine::Android::StandInSettings::ResetForTests();
        Engine::Application::ResetForTests();
        Morvane::Versions::Reset();
        player.reset();
        Morvane::Dispatcher::ResetForTests();
    }
    std::vector<nlohmann::json> Mails() {
        std::vector<nlohmann::json> out;
        const fs::path outbox = Engine::Android::StandInSettings::OutboxFolder();
        if (!fs::is_directory(outbox)) return out;
        for (auto& e : fs::directory_iterator(outbox))
            if (e.path().filename().string().rfind("shareEmail-", 0) == 0 && e.path().extension() == ".json")
                out.push_back(nlohmann::json::parse(std::ifstream(e.path())));
        return out;
    }
    // Joins each "Rate" event into one string such as "Click/Ok", so that a whole list of events
    // can be compared at once.
    std::vector<std::string> RateSources() const {
        std::vector<std::string> out;
        for (auto& e : recorder->Named("Rate")) out.push_back(e.action + "/" + e.Get("Source"));
        return out;
    }
    // The cast is unchecked and holds because the fixture's rate template is built by BuildRate,
    // which makes a Rate.
    Rate* RateView() { return static_cast<Rate*>(manager->RateView()); }
    // A new center over these rules, as a restart with them stored would make.
    void UseRules(const nlohmann::json& rules) {
        // The stream is a temporary that closes at the end of this statement, so the rules are
        // completely written before the new center is made.
        std::ofstream(RateNotificationCenter::RulesPath()) << rules.dump();
        center = std::make_shared<RateNotificationCenter>(nullptr);
        manager->RateCenter(center);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Members are built in the order of declaration and destroyed in reverse, so the strings and
    // the settings home are there for the whole life of the center below.
    TestSupport::ShippedStrings strings;
    TestSupport::SettingsHome home;
    TestSupport::ClickCounter audio;
    std::shared_ptr<TestSupport::AnalyticsRecorder> recorder = std::make_shared<TestSupport::AnalyticsRecorder>();
    std::shared_ptr<RateNotificationCenter> center = std::make_shared<RateNotificationCenter>(nullptr);
    std::vector<std::string> opened;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

TEST_F(RateFlowTest, EachRatingGoesToItsPlaceAndIsReported) {
    const std::string store = "market://details?id=org.example.sky";
    // The rules' own filtering flag wins over the argument: a rating of 2 goes to the store with
    // false and true, and to the mail with true and false. Without a flag the argument decides.
    // Ratings 4 and 5 lead to the store as Like. 0 is reported as a Cancel, while -1 and 6 lie
    // outside 1 to 5 and are ignored although their source is "Ok".
    const struct {
        int rating;
        std::optional<bool> rules;
        bool filtering;
        bool mail;
        bool store;
        Action reported;
        const char* source;
    } cases[] = {
        {2, std::nullopt, true, true, false, Action::Feedback, "Ok"},
        {3, std::nullopt, true, true, false, Action::Feedback, "Ok"},
        {2, false, true, false, true, Action::NoFeedback, "Ok"},
        {1, std::nullopt, false, false, true, Action::NoFeedback, "Ok"},
        {2, true, false, true, false, Action::Feedback, "Ok"},
        {4, std::nullopt, true, false, true, Action::Like, "Ok"},
        {5, std::nullopt, true, false, true, Action::Like, "Ok"},
        {0, std::nullopt, true, false, false, Action::Ignore, "Cancel"},
        {-1, std::nullopt, true, false, false, Action::Ignore, "Ok"},
        {6, std::nullopt, true, false, false, Action::Ignore, "Ok"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.rating);
        // Mail files, opened pages and events would otherwise pile up from case to case and spoil
        // the exact counts below.
        fs::remove_all(Engine::Android::StandInSettings::OutboxFolder());
        opened.clear();
        recorder->events.clear();
        // A fresh capture for each case, so Reports() sees the answer of this rating alone.
        TestSupport::LogCapture log;
        center->filteringEnabled(c.rules);
        manager->RateResultWithValue(c.rating, c.filtering);
        EXPECT_EQ(Mails().size(), c.mail ? 1u : 0u);
        EXPECT_EQ(opened, c.store ? std::vector<std::string>{store} : std::vector<std::string>{});
        EXPECT_EQ(Reports(log), Reported(c.reported));
        EXPECT_EQ(RateSources(), std::vector<std::string>{std::string("Click/") + c.source});
        EXPECT_FALSE(manager->WaitRateFeedback()) << "the mail's result has come";
    }
}

TEST_F(RateFlowTest, TheFeedbackMailCarriesTheRatingOutOfFive) {
    // The filtering argument is left to its default, under which a rating of 2 still goes to the
    // mail.
    manager->RateResultWithValue(2);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string subject = mails[0]["subject"], body = mails[0]["message"];
    EXPECT_NE(subject.find("2/5"), std::string::npos) << subject;
    EXPECT_EQ(subject.find("%{RT_VALUE}"), std::string::npos);
    EXPECT_EQ(mails[0]["to"], "support@example.org");
    const std::string tail = "\n\n\n" + Morvane::Device::GetDeviceDescription();
    // Stops the test when the body is shorter than the expected ending. Without it the unsigned
    // subtraction in the next check would wrap round and substr would throw.
    ASSERT_GE(body.size(), tail.size());
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail);
    EXPECT_NE(body.find("2/5"), std::string::npos) << body;
}

TEST_F(RateFlowTest, OnlyAMailResultEndsTheWaitForFeedback) {
    // A result of another share while no mail is pending is left alone.
    TestSupport::LogCapture log;
    // No rating has asked for a mail yet, so this result must not be taken for an answer.
    Morvane::Sharing::Instance().ReportResult(Morvane::Sharing::SharingMode::Email, "1");
    EXPECT_TRUE(Reports(log).empty());
    // The mail's result arrives within this call, so the answer is already logged when it returns.
    manager->RateResultWithValue(1);
    EXPECT_EQ(Reports(log), Reported(Action::Feedback));
    Morvane::Sharing::Instance().ReportResult(Morvane::Sharing::SharingMode::Email, "1");
    EXPECT_EQ(Reports(log).size(), 1u) << "a later mail result is not a second answer";
}

TEST_F(RateFlowTest, TheQuestionRoutesOkToTheRatingPageAndCancelToNoRating) {
    // Ok counts as Like although no star was chosen, and opens one store page. Cancel counts as
    // Ignore and opens none.
    const struct {
        bool ok;
        Action reported;
        size_t pages;
    } cases[] = {{true, Action::Like, 1}, {false, Action::Ignore, 0}};
    for (auto& c : cases) {
        opened.clear();
        TestSupport::LogCapture log;
        manager->ShowRate();
        Alert* question = manager->OkCancel();
        ASSERT_TRUE(question->IsOpening());
        EXPECT_EQ(question->type, "Rate");
        EXPECT_EQ(question->Title().find("%{"), std::string::npos) << "the app name is filled in";
        EXPECT_EQ(question->Text().find("%{"), std::string::npos) << "the app name is filled in";
        (c.ok ? question->buttonOk : question->buttonCancel)->OnClick({});
        EXPECT_FALSE(manager->IsAlertOpened());
        EXPECT_EQ(Reports(log), Reported(c.reported));
        EXPECT_EQ(opened.size(), c.pages);
        // Lets the closing animation end, since the next case shows the same OkCancel alert again.
        Frames(30);
    }
}

TEST_F(RateFlowTest, TriggerPointsPreferTheNativeReviewThenTheQuestionThenListeners) {
    int listened = 0;
    // The comma expression counts the call and then returns true, which is why ShowServerAlert
    // also returns true when just the listener took the trigger.
    manager->AddListener([&](const std::string&) { return ++listened, true; });
    // The two rules differ only in their place. "menu" matches the name passed to ShowServerAlert
    // below and "other" does not.
    const nlohmann::json menu = {{"whereToShow", {"menu"}}, {"conditions", {{{"LaunchAfterUpdateCount", 0}}}}};
    const nlohmann::json elsewhere = {{"whereToShow", {"other"}}, {"conditions", {{{"LaunchAfterUpdateCount", 0}}}}};
    // Both rules apply at "menu", so what appears depends on whether the platform supports the
    // native review.
    UseRules({{"Update", menu}, {"Native", menu}});
    TestSupport::LogCapture log;
    EXPECT_TRUE(manager->ShowServerAlert("menu"));
    EXPECT_TRUE(manager->OkCancel()->IsOpening()) << "no native review on the desktop: the question shows";
    EXPECT_EQ(listened, 0);
    manager->OkCancel()->CloseImmediately();
    EXPECT_EQ(Reports(log), Reported(Action::Ignore)) << "closing the question is no rating";
    Frames(30);
    // The question was answered by closing it, so this second trigger passes over the rules and
    // reaches the listener, which makes its count 1.
    EXPECT_TRUE(manager->ShowServerAlert("menu"));
    EXPECT_FALSE(manager->IsAlertOpened()) << "after an answer the rules allow nothing more in the run";
    EXPECT_EQ(listened, 1);

    // With this SDK level the native review counts as supported. The rules are stored again to get
    // a new center, because the previous one has already had its answer in this run.
    Engine::Android::StandInSettings::SetSdkInt(30);
    UseRules({{"Update", menu}, {"Native", menu}});
    TestSupport::LogCapture nativeLog;
    EXPECT_TRUE(manager->ShowServerAlert("menu"));
    EXPECT_FALSE(manager->IsAlertOpened()) << "the store's review replaces the question";
    EXPECT_EQ(Reports(nativeLog), Reported(Action::Native));
    ASSERT_FALSE(recorder->Named("Rate").empty());
    EXPECT_EQ(recorder->Named("Rate").back().action, "Native");
    EXPECT_EQ(recorder->Named("Rate").back().Get("Id"), "menu");
    // The request for the review fails during these frames and is logged once. The Native answer
    // was reported before that, at the moment of the request.
    Frames(2);
    EXPECT_EQ(nativeLog.CountStartingWith("RequestNativeGoogleReview.RequestError: "), 1u);

    // Now the native rule does not apply at "menu" but the question's rule does. The question is
    // still held back because the platform could show a native review, so the trigger goes on to
    // the listener and its count rises from 1 to 2.
    UseRules({{"Update", menu}, {"Native", elsewhere}});
    EXPECT_TRUE(manager->ShowServerAlert("menu")) << "with native review supported the question is not asked";
    EXPECT_FALSE(manager->IsAlertOpened());
    EXPECT_EQ(listened, 2);
}

TEST_F(RateFlowTest, StarsLightUpToTheClickedOneAndSubmitAsActionAndCount) {
    Rate* rate = RateView();
    ASSERT_NE(rate, nullptr);
    std::vector<Action> actions;
    // The callback's parameter type picks the overload: one taking an Action gets the mapped
    // answer, one taking an int gets the number of lit stars.
    ASSERT_TRUE(
        manager->ShowRate("Rate us", "How many stars?", "Send", "Later", [&](Action a) { actions.push_back(a); }));
    Frames(2);
    EXPECT_EQ(rate->StarsOn(), 5) << "all stars start lit";
    EXPECT_FALSE(manager->ShowRate("Again", "", "", "", [](int) {})) << "one alert at a time";
    // Index 2 is the third star, so three stars stay lit, and three submit as Feedback.
    rate->stars[2]->OnClick({});
    std::vector<bool> lit;
    for (auto& s : rate->stars) lit.push_back(s->On);
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false, false}));
    // The callback runs within the click, without waiting for the closing animation.
    rate->buttonOk->OnClick({});
    EXPECT_EQ(actions, std::vector<Action>{Action::Feedback});
    EXPECT_FALSE(manager->IsAlertOpened());
    EXPECT_EQ(audio.clicks, 0) << "the star alert plays no click";
    Frames(30);

    std::vector<int> counts;
    ASSERT_TRUE(manager->ShowRate("Rate us", "", "Send", "Later", [&](int n) { counts.push_back(n); }));
    // No frame has passed since the alert was shown, so this also checks that clicks count while
    // it is still opening.
    rate->stars[3]->OnClick({});
    rate->buttonOk->OnClick({});
    EXPECT_EQ(counts, std::vector<int>{4});
    EXPECT_EQ(actions.size(), 1u) << "the earlier caller hears nothing of this showing";
    Frames(30);

    ASSERT_TRUE(manager->ShowRate("Rate us", "", "Send", "Later", [&](int n) { counts.push_back(n); }));
    Frames(30);
    // Cancel passes 0 whatever is lit: no star was touched in this showing, yet the caller does
    // not get a count of lit stars.
    EXPECT_TRUE(manager->OnBackButtonPressed());
    EXPECT_EQ(counts, (std::vector<int>{4, 0})) << "the back key is Cancel";
    EXPECT_FALSE(manager->IsAlertOpened());
}

TEST_F(RateFlowTest, TheSubmittedActionFollowsTheStarBeforeLast) {
    Rate* rate = RateView();
    // Of five stars the one before the last is the fourth. A rating of 3 leaves it dark and gives
    // Feedback, while 4 and 5 light it and give Like. With no star lit the action is Ignore.
    const struct {
        int clicked; // 0: every star switched off
        Action action;
    } cases[] = {
        {0, Action::Ignore}, {1, Action::Feedback}, {3, Action::Feedback}, {4, Action::Like}, {5, Action::Like}};
    Frames(2);
    for (auto& c : cases) {
        // A click lights at least the clicked star, so zero can be reached only by switching the
        // stars off one by one. The branch also keeps clicked - 1 from going below zero.
        if (c.clicked == 0)
            for (auto& s : rate->stars) s->SetOn(false);
        else rate->StarClicked(rate->stars[size_t(c.clicked - 1)].get());
        EXPECT_EQ(rate->SubmittedAction(), c.action) << c.clicked;
        EXPECT_EQ(rate->StarsOn(), c.clicked);
    }
}

} // namespace
