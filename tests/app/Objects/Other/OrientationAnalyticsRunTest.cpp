// The shipped sky scene in process: its orientation record reports how long
// the window kept its shape once the shape changes, as the event "Orientation".
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Objects/Other/OrientationAnalytics.h"
#include "common/Analytics/Analytics.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "tests/common/AnalyticsRecorder.h"

namespace {

class OrientationAnalyticsRun : public AppTestSupport::InProcessAppTest {
protected:
    OrientationAnalyticsRun() : InProcessAppTest("noctilo-orientation-run") {}
    // The run's home directory goes with the fixture, so a later run does not start from files
    // this one left.
    ~OrientationAnalyticsRun() override { std::filesystem::remove_all(home_); }
};

TEST_F(OrientationAnalyticsRun, TurningTheWindowUprightReportsTheLandscapePeriodBefore) {
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto recorder = std::make_shared<TestSupport::AnalyticsRecorder>();
    // Scene 0 is only where the app starts. Frames run until the active scene is named Sky,
    // because the orientation component is looked up there.
    ASSERT_TRUE(RunUntil(
        player, 960, 540, 30, [] { return Engine::SceneManager::GetActiveScene().name() == "Sky"; }, "landscape.png"));
    EXPECT_NE(Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::OrientationAnalytics>(), nullptr)
        << "the sky scene has no orientation record";
    // Added once the sky scene is up, so sent[0] is the first orientation event after this point
    // and not one from loading.
    Morvane::Metrics::Analytics::AddAnalytics(recorder);
    // Some seconds in landscape, then upright.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(960, 540, 240, "landscape.png")));
    // Swapping width and height ends the landscape period. The long run before it matters, since a
    // period under one second is not reported.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(540, 960, 30, "portrait.png")));
    player.Quit();
    const auto sent = recorder->Named("Orientation");
    ASSERT_GE(sent.size(), 1u) << "no orientation period went out when the window turned";
    // Type names the shape that has ended while Status already holds the new size, so the two
    // describe different shapes.
    EXPECT_EQ(sent[0].Get("Type"), "Landscape");
    EXPECT_EQ(sent[0].Get("Status"), "(540, 960)") << "the shape the window has now";
    EXPECT_NE(sent[0].Get("Duration"), "<absent>");
}

} // namespace
