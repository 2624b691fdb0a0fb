#include "platform/Core/Application.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(std::filesystem::is_directory(home / "data"));
    EXPECT_TRUE(std::filesystem::is_directory(home / "cache"));
    EXPECT_EQ(Application::configurationPath(), home / "config");
}

TEST(Application, FoldersFollowXdgWithoutNoctiloHome) {
    TempFolder root;
    ScopedEnv noHome("NOCTILO_HOME", "");
    ScopedEnv data("XDG_DATA_HOME", root / "share");
    ScopedEnv cache("XDG_CACHE_HOME", root / "cachedir");
    ScopedEnv config("XDG_CONFIG_HOME", root / "etc");
    EXPECT_EQ(Application::persistentDataPath(), root / "share/noctilo");
    EXPECT_EQ(Application::temporaryCachePath(), root / "cachedir/noctilo");
    EXPECT_EQ(Application::configurationPath(), root / "etc/noctilo");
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
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(Application::resourcesPath(), exeDir + "/resources");
}

TEST(Application, SettingsFileAndOverrides) {
    TempFolder res;
    ScopedEnv env("NOCTILO_RESOURCES", res.path());
    Application::ResetForTests();
    EXPECT_EQ(Application::version(), "0.0.0"); // no settings file
    {
        std::ofstream(res / "ProjectSettings.json")
            << R"({"version": "5.2.1", "identifier": "org.example.sky", "productName": 4})";
    }
    Application::ResetForTests();
    EXPECT_EQ(Application::version(), "5.2.1");
    EXPECT_EQ(Application::identifier(), "org.example.sky");
    EXPECT_EQ(Application::productName(), "Noctilo"); // wrong type keeps the default
    Application::SetVersion("9.9");
    EXPECT_EQ(Application::version(), "9.9");
    { std::ofstream(res / "ProjectSettings.json") << "{broken"; }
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
    Application::ResetForTests();
    EXPECT_FALSE(Application::isQuitRequested());
}

TEST(Application, OpenUrlAllowsOnlyWebAndMail) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {{"https://example.org/a?b=c", true}, {"HTTP://example.org", true},
                 {"mailto:a@example.org", true},      {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},      {"-help", false},
                 {"https://x\n--flag", false},        {"", false}};
    for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/a?b=c", "HTTP://example.org", "mailto:a@example.org"}));
    Application::ResetForTests();
}

} // namespace
