/*
 * Tests the manager that shows one alert at a time and reports the outcome to the caller through a
 * reply handler. Requests go in through the various show calls; replies come back from button
 * presses, the back key, forced closing or a refusal. The fixture records clicks and analytics
 * events, so a test can check side effects and their order as well as the reply. Frames are run
 * only where an animation or a delayed destruction has to finish.
 */
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Analytics/Analytics.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;
using Strings = std::vector<std::string>;

using TestSupport::ClickCounter;

class EventRecorder : public Morvane::Metrics::IAnalyticsComponent {
public:
    // Flattens an event to category/action/value with the first parameter's value, such as
    // "Alert/Open/First", so that a whole sequence compares as a list of strings. An event without
    // parameters ends in a bare slash.
    void LogEvent(const std::string& c, const std::string& a, Morvane::Metrics::AnalyticsParameters p) override {
        events.push_back(c + "/" + a + "/" + (p.empty() ? "" : p[0].second));
    }
    void LogError(const std::exception&, bool) override {}
    void LogError(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationQuit() override {}
    Morvane::Metrics::AnalyticsComponentType ComponentType() const override {
        return Morvane::Metrics::AnalyticsComponentType::Debug;
    }
    Strings events;
};

using TestSupport::BuildAlert;

class AlertManagerTest : public TestSupport::InterfaceTest {
protected:
    AlertManagerTest() {
        Morvane::ServiceInitializer::RegisterInstance<Morvane::IAudio>(&audio);
        Morvane::Metrics::Analytics::ResetForTests();
        Morvane::Metrics::Analytics::AddAnalytics(recorder);
        // Registered under the full path, folder included, while ShowCustomAlert is given only the
        // part after the folder.
        Engine::Template::RegisterBuilder(std::string(AlertManager::kTemplateFolder) + "Tests/Custom",
                                          [](Engine::SceneObject& r) { BuildAlert(r, true); });
        root = Root();
        manager = TestSupport::MakeAlertManager(root->sceneObject());
        manager->sceneObject()->SetActive(true);
        Frame();
    }
    ~AlertManagerTest() override {
        Engine::Template::ClearCache();
        Morvane::Metrics::Analytics::ResetForTests();
    }
    // The handler keeps a reference to the string, so the string has to live until the alert has
    // answered.
    AlertManager::Reply Into(std::string& reply) {
        return [&reply](const std::string& r) { reply = r; };
    }
    void Press(Engine::Ref<Button>& b) { b->OnClick({}); }

    ClickCounter audio;
    std::shared_ptr<EventRecorder> recorder = std::make_shared<EventRecorder>();
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

// The first handler shows another alert from inside its own reply, which can work only if the
// manager has cleared its open flag before calling it. The second request comes while the first
// alert is up: it returns false, is answered at once and leaves the shown texts alone.
TEST_F(AlertManagerTest, OneAlertAtATimeAndTheReplyComesAfterTheFlagIsClear) {
    std::string first, second;
    bool nextShown = false;
    ASSERT_TRUE(manager->ShowAlert("First", "Title", "Text", "Yes", std::nullopt, [&](const std::string& r) {
        first = r;
        nextShown = manager->ShowAlertOkCancel("Next", "T", "X", nullptr);
    }));
    EXPECT_TRUE(manager->IsAlertOpened());
    EXPECT_FALSE(manager->ShowAlert("Second", "Other", "Other", "Fine", std::nullopt, Into(second)));
    EXPECT_EQ(second, AlertManager::kRefused) << "a refused request still hears an answer";
    EXPECT_EQ(manager->Ok()->Title(), "Title");
    EXPECT_EQ(manager->Ok()->OkTitle(), "Yes");
    Press(manager->Ok()->buttonOk);
    EXPECT_EQ(first, Alert::kButtonOk);
    EXPECT_TRUE(nextShown) << "the handler may show the next alert";
    EXPECT_EQ(audio.clicks, 1);
    // The close is logged before the handler runs, hence before the next open, and the refused
    // alert leaves no event.
    EXPECT_EQ(recorder->events, (Strings{"Alert/Open/First", "Alert/Close/First", "Alert/Open/Next"}));
}

// Only a missing caption selects the one-button alert. An empty string still counts as a caption,
// so it gives two buttons, one with an empty title.
TEST_F(AlertManagerTest, TheCancelCaptionPicksTheTwoButtonAlertEvenWhenEmpty) {
    const struct {
        std::optional<std::string> cancel;
        bool twoButtons;
    } cases[] = {{std::nullopt, false}, {std::string(), true}, {std::string("No"), true}};
    for (auto& c : cases) {
        std::string reply;
        ASSERT_TRUE(manager->ShowAlert("T", "Title", "Text", "OK", c.cancel, Into(reply)));
        Alert* shown = c.twoButtons ? manager->OkCancel() : manager->Ok();
        EXPECT_TRUE(shown->IsOpening());
        if (c.twoButtons) {
            EXPECT_EQ(shown->CancelTitle(), *c.cancel);
        }
        shown->CloseImmediately();
        EXPECT_FALSE(manager->IsAlertOpened());
    }
}

// Back acts as a press on Cancel if there is one, otherwise on OK, and clicks like a press. With
// reportBack set the reply is the back constant instead, without a click.
TEST_F(AlertManagerTest, TheBackKeyRepliesByTheAlertsButtonsOrBack) {
    const struct {
        bool cancel, reportBack;
        const char* reply;
        int clicks;
    } cases[] = {{true, false, Alert::kButtonCancel, 1},
                 {false, false, Alert::kButtonOk, 1},
                 {true, true, Alert::kButtonBack, 0}};
    for (auto& c : cases) {
        std::string reply;
        audio.clicks = 0;
        ASSERT_TRUE(manager->ShowAlert("T", "Title", "Text", "OK",
                                       c.cancel ? std::optional<std::string>("Cancel") : std::nullopt, c.reportBack,
                                       Into(reply)));
        EXPECT_FALSE(manager->OnBackButtonPressed()) << "an opening alert does not get the key";
        // Twenty frames are enough for the opening animation to end, after which the alert accepts
        // the key. The reply then comes with the key press itself, before the closing animation
        // has run.
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_TRUE(manager->OnBackButtonPressed());
        EXPECT_EQ(reply, c.reply);
        EXPECT_EQ(audio.clicks, c.clicks);
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_FALSE(manager->IsAnyOpened());
        EXPECT_FALSE(manager->IsAnyAnimating());
    }
}

// The settings alert does not get refused like an ordinary request but closes the one in its way.
// If settings cannot be opened it uses the one-button alert with the common OK title in place of
// "Go", and pressing that opens nothing.
TEST_F(AlertManagerTest, TheSettingsAlertClosesTheOpenOneAndFallsBackToOkWithoutSettings) {
    int opened = 0;
    manager->OpenSettings = [&] { ++opened; };
    std::string first, settings;
    manager->ShowAlert("First", "T", "X", "OK", std::string("Cancel"), Into(first));
    manager->CanOpenSettings = [] { return false; };
    ASSERT_TRUE(manager->ShowSettingsAlert("Settings", "T", "X", "Go", "Stay", Into(settings)));
    EXPECT_EQ(first, Alert::kButtonCancel) << "the open alert's caller hears its back-key reply";
    EXPECT_TRUE(manager->OkCancel()->IsClosed()) << "closed without animation";
    EXPECT_TRUE(manager->Ok()->IsOpening());
    EXPECT_EQ(manager->Ok()->OkTitle(), Morvane::Localization::Localize("COMMON_OK", "common"));
    Press(manager->Ok()->buttonOk);
    EXPECT_EQ(settings, Alert::kButtonOk);
    EXPECT_EQ(opened, 0);

    manager->CanOpenSettings = [] { return true; };
    // The pressed alert may still be animating its closing, so it is finished here before the next
    // one is shown.
    manager->Ok()->CloseImmediately();
    ASSERT_TRUE(manager->ShowSettingsAlert("Settings", "T", "X", "Go", "Stay", Into(settings)));
    EXPECT_EQ(manager->OkCancel()->OkTitle(), "Go");
    Press(manager->OkCancel()->buttonOk);
    EXPECT_EQ(opened, 1);
}

// The first listener accepts only "menu", so "menu" stops there while "search" goes on to the
// second. Once the second is removed by the id AddListener returned, nobody takes "search" and the
// call returns false.
TEST_F(AlertManagerTest, TriggerListenersAreAskedInOrderUntilOneShowsUnlessIgnored) {
    Strings asked;
    manager->AddListener([&](const std::string& tag) {
        asked.push_back("first " + tag);
        return tag == "menu";
    });
    int second = manager->AddListener([&](const std::string& tag) {
        asked.push_back("second " + tag);
        return true;
    });
    EXPECT_TRUE(manager->ShowServerAlert("menu"));
    EXPECT_TRUE(manager->ShowServerAlert("search"));
    EXPECT_EQ(asked, (Strings{"first menu", "first search", "second search"}));
    manager->IgnoreAlert = [](const std::string&) { return true; };
    EXPECT_FALSE(manager->ShowServerAlert("menu"));
    EXPECT_EQ(asked.size(), 3u) << "no listener is asked";
    manager->IgnoreAlert = nullptr;
    manager->RemoveListener(second);
    EXPECT_FALSE(manager->ShowServerAlert("search"));
}

// Borders of 95 on both sides leave the button 300 - 190 = 110 points in the middle of the row.
TEST_F(AlertManagerTest, ALoneOkButtonIsCentredAtItsShareOfTheBox) {
    manager->ShowAlertOk("T", "Title", "Text", nullptr);
    Alert* ok = manager->Ok();
    EXPECT_FLOAT_EQ(ok->buttonOk->BorderMin.x, 95);
    EXPECT_FLOAT_EQ(ok->buttonOk->BorderMax.x, 95);
    ok->CloseImmediately();
    manager->ShowAlertOkCancel("T", "Title", "Text", nullptr);
    EXPECT_FLOAT_EQ(manager->OkCancel()->buttonOk->BorderMin.x, 0) << "two buttons are left alone";
}

TEST_F(AlertManagerTest, ACustomAlertIsMadeForOneShowingAndDestroyedAfterClosing) {
    std::string reply;
    Alert* custom = manager->ShowCustomAlert("Custom", "Tests/Custom", "T", "X", "OK", "Cancel", Into(reply));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->sceneObject()->parent(), root->sceneObject());
    EXPECT_EQ(manager->ShowCustomAlert("Other", "Tests/Custom", nullptr), nullptr);
    int alerts = 0;
    // Counts the alerts under the root: the manager's two standing ones and the custom one. A
    // fourth would mean that the refused request had still created an instance.
    for (int i = 0; i < root->sceneObject()->childCount(); ++i)
        if (root->transform()->GetChild(i)->sceneObject()->GetComponent<Alert>()) ++alerts;
    EXPECT_EQ(alerts, 3) << "no instance is made while one is open";
    // The reference turns false once its object is destroyed, so it can be tested where the raw
    // pointer could not. A frame is run first to let the destruction happen.
    Engine::Ref<Alert> ref(custom);
    custom->CloseImmediately();
    EXPECT_EQ(reply, Alert::kButtonCancel);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(manager->ShowCustomAlert("Missing", "Tests/Nothing", Into(reply)), nullptr);
    EXPECT_EQ(reply, AlertManager::kRefused);
}

} // namespace
