/*
 * Tests the application's process-wide settings: its folders, project settings, run flags and the
 * opening of URLs. Folder lookups are driven through environment variables and temporary folders,
 * URL opening through an injected opener or a fake xdg-open on PATH. State outlives a single test,
 * so the tests that touch it call ResetForTests around their changes.
 */
#include "platform/Core/Application.h"

#include "EngineTestUtil.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

using Engine::Application;

namespace {

TEST(Application, FoldersUnderNoctiloHome) {
    TempFolder home;
    ScopedEnv env("NOCTILO_HOME", home.path());
    EXPECT_EQ(Application::persistentDataPath(), home / "data");
    EXPECT_EQ(Application::temporaryCachePath(), home / "cache");
    // The test makes neither folder itself, so both must exist as a result of the two path calls
    // above.
    EXPECT_TRUE(std::filesystem::is_directory(home / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "cache"));
    EXPECT_EQ(Application::configurationPath(), home / "config");
}

TEST(Application, FoldersFollowXdgWithoutNoctiloHome) {
    TempFolder root;
    // An empty variable counts as unset, so the lookup moves on to the XDG variables.
    ScopedEnv noHome("NOCTILO_HOME", "");
    ScopedEnv data("XDG_DATA_HOME", root / "share");
    ScopedEnv cache("XDG_CACHE_HOME", root / "cachedir");
    ScopedEnv config("XDG_CONFIG_HOME", root / "etc");
    EXPECT_EQ(Application::persistentDataPath(), root / "share/noctilo");
    EXPECT_EQ(Application::temporaryCachePath(), root / "cachedir/noctilo");
    EXPECT_EQ(Application::configurationPath(), root / "etc/noctilo");
    // With the XDG variables empty as well, the paths come from HOME and the usual .local/share,
    // .cache and .config below it.
    ScopedEnv noData("XDG_DATA_HOME", "");
    ScopedEnv noCache("XDG_CACHE_HOME", "");
    ScopedEnv noConfig("XDG_CONFIG_HOME", "");
    ScopedEnv user("HOME", root / "user");
    EXPECT_EQ(Application::persistentDataPath(), root / "user/.local/share/noctilo");
    EXPECT_EQ(Application::temporaryCachePath(), root / "user/.cache/noctilo");
    EXPECT_EQ(Application::configurationPath(), root / "user/.config/noctilo");
}

TEST(Application, StreamingAssetsFromResourcesVariable) {
    TempFolder res;
    ScopedEnv env("NOCTILO_RESOURCES", res.path());
    EXPECT_EQ(Application::streamingAssetsPath(), res / "StreamingAssets");
    ScopedEnv none("NOCTILO_RESOURCES", "");
    // /proc/self/exe links to the running test binary, so the fallback is found beside the
    // executable and not from the working directory.
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(Application::resourcesPath(), exeDir + "/resources");
}

TEST(Application, SettingsFileAndOverrides) {
    TempFolder res;
    ScopedEnv env("NOCTILO_RESOURCES", res.path());
    // The reset comes after the variable is set, so the settings are looked for in this folder.
    // Each later change of the file is followed by a reset too, so no check can see values from an
    // earlier read.
    Application::ResetForTests();
    EXPECT_EQ(Application::version(), "0.0.0"); // no settings file
    {
        // The inner block destroys the stream, which flushes and closes the file before it is
        // read.
        std::ofstream(res / "ProjectSettings.json")
            << R"({"version": "5.2.1", "identifier": "org.example.sky", "productName": 4})";
    }
    Application::ResetForTests();
    EXPECT_EQ(Application::version(), "5.2.1");
    EXPECT_EQ(Application::identifier(), "org.example.sky");
    EXPECT_EQ(Application::productName(), "Noctilo"); // wrong type keeps the default
    // A version set in code wins over the 5.2.1 from the file.
    Application::SetVersion("9.9");
    EXPECT_EQ(Application::version(), "9.9");
    { std::ofstream(res / "ProjectSettings.json") << "{broken"; }
    // Broken JSON counts like a missing file: the identifier falls back to its default instead of
    // keeping org.example.sky.
    Application::ResetForTests();
    EXPECT_EQ(Application::identifier(), "org.noctilo.app");
    Application::ResetForTests();
}

TEST(Application, FlagsAndPlatform) {
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(10);
    EXPECT_EQ(Application::targetFrameRate(), 10);
    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    Application::SetRunInBackground(true);
    EXPECT_TRUE(Application::runInBackground());
    Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Low);
    EXPECT_EQ(Application::backgroundLoadingPriority(), Engine::ThreadPriority::Low);
    // Without this the quit request would still stand for later tests in the same process.
    Application::ResetForTests();
    EXPECT_FALSE(Application::isQuitRequested());
}

TEST(Application, OpenUrlAllowsOnlyWebAndMail) {
    std::vector<std::string> opened;
    // The opener holds a reference to a local vector, so it must not be called once this test has
    // ended.
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    // The scheme is matched without regard to case. "-help" could be read as an option by a
    // launcher, and the line break makes an otherwise valid https address fail.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.org/a?b=c", true}, {"HTTP://example.org", true},
                 {"mailto:a@example.org", true},      {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},      {"-help", false},
                 {"https://x\n--flag", false},        {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    // Allowed addresses arrive unchanged and in order, with "HTTP" still in capitals; refused ones
    // never reach the opener.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/a?b=c", "HTTP://example.org", "mailto:a@example.org"}));
    Application::ResetForTests();
}

// The desktop launcher's answer is the result: a stand-in xdg-open on PATH
// ends with the status asked of it, and the kernel refuses an argument over
// its limit of 128 KiB before any launcher runs.
TEST(Application, OpenUrlReportsTheLaunchersFailure) {
    // Starts from a clean state, so the call goes to the launcher and not to an opener set by
    // another test.
    Application::ResetForTests();
    TempFolder bin;
    const auto launcher = [&bin](int status) {
        // The temporary stream closes at the end of this statement. That matters because the
        // kernel will not run a script still open for writing.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
        // A file made by ofstream has no execute bit, so it has to be added before the script can
        // be started.
        chmod((bin / "xdg-open").c_str(), 0700);
    };
    // PATH holds this one folder, so an xdg-open installed on the machine cannot be found. The
    // script still runs, since it names /bin/sh in full and exit is built into the shell.
    ScopedEnv path("PATH", bin.path());
    struct Case {
        const char* what;
        int status; // of the stand-in; -1 for none on PATH
        std::size_t length;
        bool opened;
        const char* error;
    } cases[] = {
        {"handed on", 0, 40, true, nullptr},
        {"no handler for the scheme", 3, 40, false, "Application.OpenURL: xdg-open failed with status 3"},
        {"over the argument limit", 0, 200 * 1024, false,
         "Application.OpenURL: cannot start xdg-open: Argument list too long"},
        {"no launcher", -1, 40, false, "Application.OpenURL: cannot start xdg-open: No such file or directory"},
    };
    for (const Case& c : cases) {
        // Clears the script of the previous case, or the "no launcher" case would find it.
        // Removing a missing file is no error.
        std::filesystem::remove(bin / "xdg-open");
        if (c.status >= 0) launcher(c.status);
        std::string url = "https://example.org/?q=";
        // Pads to the exact length: the start has 23 characters, so 40 adds 17 letters, while 200
        // * 1024 = 204800 is well over the limit of 131072.
        url.resize(c.length, 'a');
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(url), c.opened) << c.what;
        if (c.error) EXPECT_EQ(log.errors, std::vector<std::string>{c.error}) << c.what;
        else EXPECT_TRUE(log.errors.empty()) << c.what;
    }
}

} // namespace
