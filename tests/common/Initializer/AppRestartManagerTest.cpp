/*
 * Checks that a requested restart waits for the player to quit and then starts the stored command
 * line. Restart tells its subscribers and requests the quit; RunPendingRestart, called after the
 * quit, does the start. One test puts a recorder in place of the real start, while another forks a
 * child that truly becomes this test program again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "../TempDir.h"
#include "common/Initializer/AppRestartManager.h"
#include "common/Initializer/CustomCultureInfoSettings.h"
#include "platform/Core/Application.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneObject.h"

namespace {

using Morvane::Initializer::AppRestartManager;

// Global because the scene creates the probe without arguments. It points at a test's local
// vector, so Fresh sets it back to null.
std::vector<std::string>* gOrder = nullptr;

class QuitProbe : public Engine::Component {
public:
    void OnApplicationQuit() override {
        if (gOrder) gOrder->push_back("quit hook");
    }
};

struct Fresh {
    Fresh() {
        AppRestartManager::ResetRestartForTests();
        Engine::Application::ResetForTests();
    }
    ~Fresh() {
        AppRestartManager::ResetRestartForTests();
        Engine::Application::ResetForTests();
        gOrder = nullptr;
    }
};

TEST(AppRestartManager, StartsAgainWithTheSameArgumentsAfterTheQuitHooks) {
    Fresh fresh;
    std::vector<std::string> order, ran;
    gOrder = &order;
    const std::vector<std::string> argv = {"/opt/noctilo/noctilo", "--size", "800x600", "--frames", "10"};
    AppRestartManager::SetCommandLine(argv);
    // The recorder returns, which a successful exec would not do, so the test can go on and look
    // at the order of events.
    AppRestartManager::SetExecutor([&](const std::vector<std::string>& a) {
        order.push_back("exec");
        ran = a;
    });
    int told = 0;
    int id = AppRestartManager::SubscribeRestarting([&] { ++told; });
    {
        Engine::HeadlessPlayer player;
        Engine::SceneObject::Create("probe")->AddComponent<QuitProbe>();
        player.Step();
        AppRestartManager::RunPendingRestart(); // nothing asked yet
        AppRestartManager::Restart();
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(Engine::Application::isQuitRequested());
        EXPECT_TRUE(AppRestartManager::RestartPending());
        EXPECT_TRUE(order.empty()); // nothing runs before the host has quit
        player.Quit();
    }
    AppRestartManager::RunPendingRestart();
    // The executor has returned by now, so only the cleared pending state keeps a second "exec"
    // out of the list.
    AppRestartManager::RunPendingRestart(); // once only
    EXPECT_EQ(order, (std::vector<std::string>{"quit hook", "exec"}));
    EXPECT_EQ(ran, argv);
    EXPECT_FALSE(AppRestartManager::RestartPending());
    AppRestartManager::UnsubscribeRestarting(id);
}

// Run by the restarted copy of this test program only.
TEST(AppRestartManagerReexec, RestartedCopy) {
    // The environment is carried into the restarted program, so the path set by the forked child
    // arrives here.
    const char* marker = std::getenv("NOCTILO_RESTART_MARKER");
    if (!marker) GTEST_SKIP() << "only inside the restarted program";
    std::ofstream(marker) << "restarted";
}

TEST(AppRestartManager, ReplacesTheProcessWithTheSameProgram) {
    Fresh fresh;
    TestSupport::TempDir dir;
    const std::string marker = (dir.Path() / "marker").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child becomes this test program again, running one test that
        // leaves a mark; returning here means the restart failed.
        setenv("NOCTILO_RESTART_MARKER", marker.c_str(), 1);
        // The filter limits the new program to the marker test; without it the whole suite would
        // run again, this forking test included.
        AppRestartManager::SetCommandLine({"test_common", "--gtest_filter=AppRestartManagerReexec.RestartedCopy"});
        AppRestartManager::Restart();
        AppRestartManager::RunPendingRestart();
        // Leaves the child at once, without going back into the parent's test run. Code 3 cannot
        // be taken for the 0 of a passing run.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // An exit code of 0 is not enough, since a skipped test gives 0 as well; the text in the
    // marker file proves that the test body ran.
    std::string text;
    std::ifstream(marker) >> text;
    EXPECT_EQ(text, "restarted");
}

TEST(CustomCultureInfoSettings, KeepsWhatItWasGiven) {
    Morvane::Initializer::CustomCultureInfoSettings s("pt", "BR", false);
    EXPECT_EQ(s.Language, "pt");
    EXPECT_EQ(s.Region, "BR");
    EXPECT_FALSE(s.Is12HourFormat);
}

} // namespace
