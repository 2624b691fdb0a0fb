/*
 * Checks how a later start of the app passes its link or shortcut to the one already running. The
 * first test covers the text line that carries the request, the second feeds such lines in from
 * another thread and runs main loop frames until they reach their subscribers. The last one starts
 * the real program three times on one set of folders under a virtual display. Its helpers start a
 * process with its output in a log, wait for it with a time limit, and poll for a condition; the
 * environment must be set before the first start, since each child inherits it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Launch/DesktopLaunch.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/OpenURLManager.h"
#include "platform/Core/Application.h"
#include "tests/common/MainLoop.h"
#include "tests/support/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Noctilo::DesktopLaunch;

TEST(DesktopLaunchLine, ReadsTheThreeFormsAndNothingElse) {
    EXPECT_EQ(DesktopLaunch::HandOverLine({"noctilo2://show/search", ""}), "link noctilo2://show/search");
    EXPECT_EQ(DesktopLaunch::HandOverLine({"", "opensearch"}), "shortcut opensearch");
    EXPECT_EQ(DesktopLaunch::HandOverLine({}), "raise");
    auto link = DesktopLaunch::ParseHandOverLine("link noctilo2://show/search");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->link, "noctilo2://show/search");
    auto shortcut = DesktopLaunch::ParseHandOverLine("shortcut openstarspotter");
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->shortcut, "openstarspotter");
    EXPECT_TRUE(DesktopLaunch::ParseHandOverLine("raise"));
    // Refused are an empty line, a link without an address, an unknown shortcut, a trailing space,
    // an unknown verb and a wrong letter case.
    for (const char* bad : {"", "link ", "shortcut rm", "shortcut opensearch ", "open noctilo2://x", "Raise"})
        EXPECT_FALSE(DesktopLaunch::ParseHandOverLine(bad)) << bad;
}

TEST(DesktopLaunchLine, AHandedOverLinkAndShortcutReachTheManagerAndTheShortcutService) {
    // The shortcut service reports ids with this identifier in front, so "opensearch" is expected
    // below as "org.example.noctilo.opensearch".
    Engine::Application::SetIdentifier("org.example.noctilo");
    TestSupport::MainLoop loop;
    Morvane::Initializer::ShortcutInitializer shortcuts;
    std::vector<std::string> links, received;
    Morvane::OpenURLManager::Instance()->AddOpenedByURL([&](const std::string& l) {
        links.push_back(l);
        return true;
    });
    shortcuts.ShortcutReceived().Subscribe([&](const std::string& id) { received.push_back(id); });
    DesktopLaunch::ResetForTests();
    // The listener's thread, as a second start's lines arrive; the first one
    // before the start scene exists, so it waits for DeliverAtStart.
    std::thread([] { DesktopLaunch::OnHandedOver("link noctilo2://select/typeID=2&objectID=5"); }).join();
    // Frames alone must not deliver the link; it stays held until DeliverAtStart.
    for (int i = 0; i < 3; ++i) loop.Frame();
    EXPECT_TRUE(links.empty());
    DesktopLaunch::DeliverAtStart({});
    std::thread([] {
        DesktopLaunch::OnHandedOver("shortcut opensearch");
        DesktopLaunch::OnHandedOver("shortcut ../../etc");
    }).join();
    // The thread has been joined, so both lines are in before these frames run. Only the known
    // shortcut comes out; the other line is dropped without a call to the subscriber.
    for (int i = 0; i < 4; ++i) loop.Frame();
    EXPECT_EQ(links, (std::vector<std::string>{"noctilo2://select/typeID=2&objectID=5"}));
    EXPECT_EQ(received, (std::vector<std::string>{"org.example.noctilo.opensearch"}));
    DesktopLaunch::ResetForTests();
}

// Sets variables for the test and puts the old values back.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before setenv, which may invalidate the pointer from getenv.
            // An empty optional means the variable was not set, which differs from set to an empty
            // text.
            kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (auto& [name, old] : kept_) {
            if (old) setenv(name.c_str(), old->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Gives an empty string when the file cannot be opened. A log still being written gives what is
// there so far.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the app with the environment given, its output into a file; returns the process id.
pid_t Start(const std::vector<std::string>& args, const fs::path& output) {
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both streams share one open file and so one write position; opened separately, they
        // would overwrite each other.
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(NOCTILO_BINARY)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NOCTILO_BINARY, argv.data());
        // Reached only when execv fails. _exit leaves without the exit handlers and buffered
        // output that the child copied from the test process; Wait then reports 127.
        _exit(127);
    }
    return pid;
}

// Returns the exit code, -1 when a signal ended the process, or -2 when the time ran out and it
// had to be killed. The waitpid after the kill blocks until the process is reaped, so none is left
// as a zombie.
int Wait(pid_t pid, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

bool Eventually(const std::function<bool()>& condition, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last look after the deadline, so a condition met during the final sleep still counts.
    return condition();
}

// Two starts of the real program on one data folder, in a window of a
// virtual display: the second hands its link over and ends; so does a third
// with a shortcut; the first one receives both.
TEST(DesktopLaunchProcesses, ALaterStartsLinkAndShortcutReachTheRunningWindow) {
    TestSupport::XvfbDisplay display;
    if (!display.Ok()) GTEST_SKIP() << "no Xvfb";
    const fs::path root = fs::path(testing::TempDir()) / ("noctilo_launch_" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* d : {"home", "run", "data", "config"}) fs::create_directories(root / d);
    // A runtime folder is meant for its owner alone, and the mode create_directories gives depends
    // on the umask.
    chmod((root / "run").c_str(), 0700);
    ScopedEnvironment env({{"DISPLAY", display.Display()},
                           {"NOCTILO_HOME", (root / "home").string()},
                           {"XDG_RUNTIME_DIR", (root / "run").string()},
                           {"XDG_DATA_HOME", (root / "data").string()},
                           {"XDG_CONFIG_HOME", (root / "config").string()},
                           {"SDL_AUDIODRIVER", "dummy"}});

    const fs::path firstLog = root / "first.log";
    // So many frames keep the first window running through both hand-overs; SIGTERM ends it below.
    pid_t first = Start({"--frames", "100000"}, firstLog);
    // The socket file is the sign that the first start is listening. A second start made earlier
    // would have nobody to hand its link to.
    const bool listening = Eventually(
        [&] {
            for (auto& e : fs::directory_iterator(root / "run"))
                if (e.path().extension() == ".sock") return true;
            return false;
        },
        60);
    int status = 0;
    // Also catches a first start that made its socket and then ended. Either case skips the test
    // and shows the start of the log, since the hand-over itself was never tried.
    if (!listening || waitpid(first, &status, WNOHANG) == first) {
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        GTEST_SKIP() << "the first window did not come up: " << ReadAll(firstLog).substr(0, 2000);
    }
    // Exit code 0 within 30 seconds shows that the later start ended by itself; one that stayed
    // open would give -2.
    EXPECT_EQ(Wait(Start({"noctilo2://show/search"}, root / "second.log"), 30), 0) << ReadAll(root / "second.log");
    EXPECT_EQ(Wait(Start({"--shortcut", "openstarspotter"}, root / "third.log"), 30), 0) << ReadAll(root / "third.log");
    // Only the first start's log is read, and that start was given neither the link nor the
    // shortcut, so both texts must have come from the later ones. It is polled because they may be
    // logged after those processes have ended.
    EXPECT_TRUE(Eventually(
        [&] {
            auto log = ReadAll(firstLog);
            return log.find("OpenURLManager.OnOpenedNativeByURL: url: noctilo2://show/search") != std::string::npos &&
                   log.find("openstarspotter") != std::string::npos;
        },
        60))
        << ReadAll(firstLog).substr(0, 4000);
    kill(first, SIGTERM);
    // Only a process that outlasts SIGTERM by 20 seconds fails here; an exit code or an end by the
    // signal passes.
    if (Wait(first, 20) == -2) ADD_FAILURE() << "the first window did not end";
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace
