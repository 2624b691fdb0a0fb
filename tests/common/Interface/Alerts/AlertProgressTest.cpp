/*
 * Tests two special alerts that are shown as custom templates: one with a progress bar fed by a
 * provider, and one that waits for the compass to become accurate. Both take their input from the
 * test, through a scripted provider or through function fields that read local variables, so a
 * test changes a value and runs frames to see the alert react. The manager gets no standard
 * templates here, only a parent node.
 */
#include "tests/common/Interface/Alerts/AlertBuilder.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include "common/Interface/Alerts/AlertCalibration.h"
#include "common/Interface/Alerts/AlertManager.h"
#include "common/Interface/Alerts/AlertProgress.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/FontScripts/FixedAdvanceMeasurer.h"
#include "common/Localization/Localization.h"

namespace {

using namespace Morvane::Interface;
using namespace Morvane::Interface::Alerts;

// Answers from plain fields, which a test may change between frames while the alert keeps its
// pointer to this object.
class ScriptedProgress : public IAlertProgressProvider {
public:
    float progress = 0;
    std::string caption = "0 of 10";
    bool need = true;
    float Progress() override { return progress; }
    std::string ProgressCaption() override { return caption; }
    bool NeedProgress() override { return need; }
};

using TestSupport::AddAlertLabel;
using TestSupport::AddAlertPart;
using TestSupport::BuildAlert;

// A progress area under the message: a 200-point track holding a bar whose
// picture is 8 points wide, and a caption below.
void BuildProgress(Engine::SceneObject& root) {
    auto* alert = BuildAlert<AlertProgress>(root, false);
    auto* area = AddAlertPart("Progress", alert->boxControl->sceneObject(), {300, 40});
    // This 12, the track's lower border of 6 and the caption's two borders of 4 are the numbers
    // the hiding test calculates with.
    area->BorderMin.y = 12;
    auto* track = AddAlertPart("Track", area->sceneObject(), {200, 8});
    track->BorderMax.y = 6;
    auto* bar = Engine::SceneObject::Create("Bar", track->sceneObject())->AddComponent<Sprite>();
    bar->forcedScale = 1;
    bar->DesignSize = {8, 8};
    // The picture's width is also the least width of the bar, as a progress of 0 shows.
    bar->uv_width = 8;
    alert->_progressControl = area;
    alert->_progressBackground = track;
    alert->_progressBar = bar;
    alert->_progressText = AddAlertLabel("ProgressCaption", area->sceneObject());
    alert->_progressText->BorderMin.y = alert->_progressText->BorderMax.y = 4;
}

class AlertProgressTest : public TestSupport::InterfaceTest {
protected:
    AlertProgressTest() {
        Engine::Template::RegisterBuilder(std::string(AlertManager::kTemplateFolder) + "Tests/Progress",
                                          [](Engine::SceneObject& r) { BuildProgress(r); });
        Engine::Template::RegisterBuilder(std::string(AlertManager::kTemplateFolder) + "Tests/Calibration",
                                          [](Engine::SceneObject& r) { BuildAlert<AlertCalibration>(r, false); });
        root = Root();
        auto* node = Engine::SceneObject::Create("Alerts");
        manager = node->AddComponent<AlertManager>();
        manager->_parentTransform = root->sceneObject();
        Frame();
    }
    ~AlertProgressTest() override { Engine::Template::ClearCache(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    AlertManager* manager = nullptr;
};

// The width is the whole percent, rounded down, of the 200-point track: 0.456 counts as 45% and
// gives 90, 0.999 as 99% and gives 198. At 3% the result of 6 is raised to the picture's 8, and
// 1.7 is held at the full 200.
TEST_F(AlertProgressTest, TheBarGrowsByWholePercentsWithinItsPictureAndTrack) {
    auto* alert = dynamic_cast<AlertProgress*>(manager->ShowCustomAlert("AlertProgress", "Tests/Progress", nullptr));
    ASSERT_NE(alert, nullptr);
    ScriptedProgress provider;
    alert->AlertProgressProvider = &provider;
    const struct {
        float progress, width;
    } cases[] = {{0.456f, 90}, {0.0f, 8}, {0.03f, 8}, {0.999f, 198}, {1.0f, 200}, {1.7f, 200}};
    for (auto& c : cases) {
        provider.progress = c.progress;
        provider.caption = std::to_string(c.progress);
        Frame();
        EXPECT_FLOAT_EQ(alert->ProgressBarWidth(c.progress), c.width) << "progress " << c.progress;
        EXPECT_FLOAT_EQ(alert->_progressBar->DesignSize.x, alert->EvenSize(c.width)) << "then sized evenly";
        EXPECT_EQ(alert->_progressText->Text(), provider.caption);
    }
}

// Thirty frames are half of the fade, so the bar is at about half alpha and not yet hidden; forty
// more take it past the end. Only then does the layout change, with the track's border of 6 taken
// off the area's upper border and the caption's 4 + 4 off the box.
TEST_F(AlertProgressTest, WithoutABarWantedTheBarFadesOverASecondAndTheBoxShrinksOnce) {
    auto* alert = dynamic_cast<AlertProgress*>(manager->ShowCustomAlert("AlertProgress", "Tests/Progress", nullptr));
    ASSERT_NE(alert, nullptr);
    ScriptedProgress provider;
    alert->AlertProgressProvider = &provider;
    Frame();
    const float tall = alert->boxControl->DesignSize.y;
    provider.need = false;
    Frames(30);
    EXPECT_TRUE(alert->IsHidingProgress());
    EXPECT_NEAR(alert->_progressBar->alpha, 0.5f, 0.05f) << "linear over one second";
    EXPECT_FALSE(alert->IsProgressHidden());
    Frames(40);
    EXPECT_TRUE(alert->IsProgressHidden());
    EXPECT_FALSE(alert->_progressBar->sceneObject()->activeSelf());
    EXPECT_FALSE(alert->_progressBackground->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(alert->_progressControl->BorderMin.y, 12 - 6);
    EXPECT_FLOAT_EQ(alert->boxControl->DesignSize.y, tall - 8) << "the caption's borders are gone";
    // Subtracting again in later frames would keep shrinking the layout, so the values are checked
    // once more after a long wait.
    Frames(90);
    EXPECT_FLOAT_EQ(alert->_progressControl->BorderMin.y, 6) << "hidden once, not again every frame";
}

// Closing needs both conditions. An accuracy of 3 does nothing while the spotter is unavailable,
// then 1 is too low once it is available, and 2 is the lowest value here that closes the alert.
// Replies are collected in a list so that a second answer would show up.
TEST_F(AlertProgressTest, TheCalibrationAlertClosesOnceTheCompassIsAccurateAndFreesTheManager) {
    std::vector<std::string> replies;
    auto* alert = dynamic_cast<AlertCalibration*>(manager->ShowCustomAlert(
        "SpotterError", "Tests/Calibration", [&](const std::string& r) { replies.push_back(r); }));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Text(), Morvane::Localization::Localize("NeedCalibration"));
    EXPECT_EQ(alert->OkTitle(), Morvane::Localization::Localize("COMMON_CANCEL", "common"));
    bool available = false;
    int accuracy = 3;
    alert->IsSpotterAvailable = [&] { return available; };
    alert->CompassAccuracy = [&] { return accuracy; };
    Frames(60);
    ASSERT_TRUE(alert->IsOpened());
    EXPECT_TRUE(replies.empty()) << "no pointing mode, no closing";
    available = true;
    accuracy = 1;
    Frames(5);
    EXPECT_TRUE(replies.empty()) << "low accuracy keeps it open";
    accuracy = 2;
    Frame();
    EXPECT_EQ(replies, std::vector<std::string>{Alert::kButtonOk});
    EXPECT_FALSE(manager->IsAlertOpened());
    // Runs through the closing animation with the accuracy still good, which must not produce
    // another reply.
    Frames(60);
    EXPECT_EQ(replies.size(), 1u) << "answers once";
    replies.clear();
    auto* next = dynamic_cast<AlertCalibration*>(
        manager->ShowCustomAlert("Next", "Tests/Calibration", [&](const std::string& r) { replies.push_back(r); }));
    ASSERT_NE(next, nullptr) << "another alert may show";
    // The only button is the OK button under a cancel title, and it replies with Cancel; the OK
    // reply is left to the closing by accuracy, so a caller can tell the two apart.
    next->buttonOk->OnClick({});
    EXPECT_EQ(replies, std::vector<std::string>{Alert::kButtonCancel}) << "its one button cancels";
}

} // namespace
