/*
 * Drives the loading runner frame by frame in a headless player and checks when scenes activate,
 * when the loading screen hides and what is reported if loading stalls. The fixture creates the
 * runner on an inactive node, so a test can still change its fields before Wake starts it. Time
 * advances with the steps, 0.1 s at a time, so a limit of 120 s is passed by counting frames.
 */
#include <gtest/gtest.h>

#include "LoadingSceneFixture.h"
#include "platform/Time/Time.h"

namespace {

using Morvane::RunApplication;
using Morvane::Metrics::CrashReportHelper;

class RunApplicationTest : public ::testing::Test {
protected:
    TestSupport::LoadingSceneFixture f;
    Engine::HeadlessPlayer& player() { return f.sdk.loop.player(); }
};

TEST_F(RunApplicationTest, LoadsTwoScenesInParallelAndHandsOverOnceAfterTheMinimumTime) {
    auto* runner = f.MakeLoadingScene<RunApplication>({"SceneA", "SceneB"}, 2.0f);
    f.Wake();
    // While loading, the frame rate is held low and background loading gets high priority; both
    // must be back at 60 and Normal after the hand-over.
    EXPECT_EQ(Engine::Application::targetFrameRate(), 10);
    EXPECT_EQ(Engine::Application::backgroundLoadingPriority(), Engine::ThreadPriority::High);
    // The runner is destroyed with its scene. The handle then turns false, which the raw pointer
    // could not show.
    Engine::Ref<RunApplication> handle(runner);

    player().Step(0.1); // Show asked
    EXPECT_EQ(f.calls.shows, 1);
    player().Step(0.1); // the screen is up: loading starts
    // The minimum time counts from here, when the screen is up, and not from Wake.
    const double loadingStart = Engine::Time::realtimeSinceStartupAsDouble();
    // Both scenes are read, held at 0.9 until activation is allowed.
    player().Step(0.1);
    EXPECT_NEAR(f.calls.lastProgress, 0.9f, 1e-6);
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("SceneA").isLoaded());
    for (int i = 0; i < 5; ++i) player().Step(0.1);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("SceneA").isLoaded());
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("SceneB").isLoaded());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "SceneA"); // the first to complete
    EXPECT_EQ(f.calls.hides, 0);                                        // the minimum time has not passed
    EXPECT_EQ(Engine::Application::targetFrameRate(), 10);

    // Six steps, or 0.6 s, have passed since loading began, so about 14 more reach the 2 s
    // minimum. The bound of 20 leaves some room and still ends the loop if the runner never goes
    // away.
    for (int i = 0; i < 20 && handle; ++i) player().Step(0.1);
    EXPECT_FALSE(handle); // runner, screen and loading scene are gone
    EXPECT_EQ(f.calls.hides, 1);
    // The small tolerance covers the error of adding up 0.1 s steps; the upper bound leaves about
    // two frames for the hide.
    EXPECT_GE(f.calls.hiddenAt - loadingStart, 2.0 - 1e-6);
    EXPECT_LT(f.calls.hiddenAt - loadingStart, 2.0 + 0.25);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Application::backgroundLoadingPriority(), Engine::ThreadPriority::Normal);
    player().Steps(3);
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Loading").IsValid());
}

TEST_F(RunApplicationTest, LoadingLongerThanTheMinimumHandsOverInTheFrameAfterTheLastScene) {
    auto* runner = f.MakeLoadingScene<RunApplication>({"SceneA", "SceneB"}, 0.0f);
    f.Wake();
    Engine::Ref<RunApplication> handle(runner);
    int frames = 0;
    // The cap keeps a runner that never hides its screen from hanging the test.
    while (f.calls.hides == 0 && frames < 20) {
        player().Step(0.1);
        ++frames;
    }
    // Show; screen up and loads begun; scenes read and held, activation
    // allowed; activated, and the runner sees them done in that frame.
    EXPECT_EQ(frames, 4);
    player().Steps(5, 0.1);
    EXPECT_EQ(f.calls.hides, 1);
    EXPECT_FALSE(handle);
}

TEST_F(RunApplicationTest, LaunchKindIsTheCrashKeyLaunch) {
    struct Case {
        const char* stored;
        const char* kind;
    };
    // The packaged version is 7.3.1. Nothing stored counts as a first launch, and so does the very
    // old 0.0.5; 7.3.0 is an update and an equal version a regular launch.
    std::vector<Case> cases = {{nullptr, "first"}, {"0.0.5", "first"}, {"7.3.0", "update"}, {"7.3.1", "regular"}};
    for (auto& c : cases) {
        // Settings and versions start afresh here, so that a case is judged by its own stored
        // value and not by the one before.
        TestSupport::SettingsHome::Reopen();
        Morvane::Versions::Reset();
        if (c.stored) Engine::KeyValueStore::Default().SetString("Version", c.stored);
        else Engine::KeyValueStore::Default().DeleteKey("Version");
        EXPECT_EQ(RunApplication::LaunchKind(), c.kind) << (c.stored ? c.stored : "none");
    }
}

TEST_F(RunApplicationTest, AnEmptySceneListIsAnErrorAndIsReportedOnce) {
    TestSupport::LogCapture log;
    f.MakeLoadingScene<RunApplication>({}, 0.0f);
    f.Wake();
    player().Steps(3, 0.1);
    EXPECT_EQ(log.CountStartingWith("RunApplication.LoadScenes: no scene to load"), 1u);
    // 1300 steps of 0.1 s make 130 s. The 10 s beyond the limit are about 100 more frames in which
    // the report must not be repeated.
    player().Steps(1300, 0.1);
    EXPECT_EQ(log.CountStartingWith("RunApplication: loading has not finished after 120 s: no scenes"), 1u);
    EXPECT_EQ(CrashReportHelper::QueuedExceptions(), 1u);
}

TEST_F(RunApplicationTest, ASceneThatNeverLoadsIsReportedWithItsProgress) {
    TestSupport::LogCapture log;
    f.MakeLoadingScene<RunApplication>({"SceneA", "Missing"}, 0.0f);
    f.Wake();
    player().Steps(1300, 0.1);
    // SceneA is complete but the other scene never moves from 0, so the hand-over does not happen
    // and the loading scene stays. Missing is listed first although it was asked for second.
    EXPECT_EQ(log.CountStartingWith("RunApplication: loading has not finished after 120 s: Missing=0.000000 "
                                    "SceneA=1.000000"),
              1u);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Loading").IsValid());
}

TEST_F(RunApplicationTest, NoLoadingScreenIsLoggedEachTimeItIsAskedFor) {
    TestSupport::LogCapture log;
    auto* runner = f.MakeLoadingScene<RunApplication>({"SceneA"}, 0.0f);
    runner->loadingControlSceneObject = nullptr;
    f.Wake();
    player().Steps(3, 0.1);
    // One message for each of the three frames: the runner looks for the screen again every frame
    // and does not begin loading without it.
    EXPECT_EQ(log.CountStartingWith("No implementation of ILoadingControl"), 3u);
    EXPECT_FALSE(runner->IsLoading());
}

} // namespace
