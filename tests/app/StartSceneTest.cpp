/*
 * Loads the shipped start scene without a window and follows it until the sky scene is active. It
 * points the process at the source tree's resources, registers the app's types, loads scene 0 and
 * then runs frames by hand. Along the way it checks that the services exist, that they outlive the
 * start scene, that no error was logged and that the crash keys were written in order. Resource
 * roots, the template cache and the environment are shared by the whole process, so they are put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "../common/Analytics/SdkFixture.h"
#include "app/NoctiloTypes.h"
#include "common/Analytics/Analytics.h"
#include "common/Analytics/AppAnalytics.h"
#include "common/AssetLocations.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/Containers/ObbInitializer.h"
#include "common/Input/InputManagers/IInputManager.h"
#include "common/Localization/Localization.h"
#include "common/NotificationScript.h"
#include "common/Service/IUpdateManager.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/Template.h"

namespace {

// The shipped start scene, headless: the registry brings the services up,
// then the runner loads the sky behind the loading screen.
TEST(StartScene, ServicesComeUpAndTheFirstSceneTakesOver) {
    const char* old = std::getenv("NOCTILO_RESOURCES");
    // Copied because setenv may invalidate the text getenv returned; afterwards the old pointer
    // only tells whether the variable was set.
    std::string kept = old ? old : "";
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    // Added after the reset, which would otherwise be free to drop this root again.
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    Engine::Template::ClearCache();
    {
        TestSupport::SdkFixture f;
        // Capturing starts before the scene loads, so errors logged while the services come up are
        // caught too.
        TestSupport::LogCapture log;
        Morvane::Noctilo::NoctiloTypes::Register();
        Engine::Scene start = Engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(start.IsValid());
        using Morvane::ServiceInitializer;
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Dispatcher>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Initializer::AnalyticsSdkInitializer>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Metrics::Analytics>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Metrics::AppAnalytics>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Service::IUpdateManager>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::InputCapture::IInputManager>(), nullptr);
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Initializer::ObbInitializer>(), nullptr);
        // At most 120 frames of 1/30 s, four seconds of game time, and fewer as soon as the sky is
        // active. Running out is reported by the check below.
        for (int i = 0; i < 120 && Engine::SceneManager::GetActiveScene().name() != "Sky"; ++i) f.loop.Frame(1.0 / 30);
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Sky");
        // The services survive the loading scene.
        f.loop.Frame();
        EXPECT_NE(ServiceInitializer::Instance<Morvane::Metrics::Analytics>(), nullptr);
        for (auto& line : log.Lines()) EXPECT_NE(line.type, Engine::LogType::Error) << line.message;
        // The app's initializers ran with the services: the language key comes before the launch's.
        EXPECT_TRUE(static_cast<bool>(Morvane::NotificationScript::ConvertJDToUTC));
        auto crash = f.CrashLines();
        auto launch = std::find_if(crash.begin(), crash.end(), [](const auto& l) { return l["key"] == "Launch"; });
        ASSERT_NE(launch, crash.end());
        EXPECT_EQ((*launch)["value"], "first");
        ASSERT_FALSE(crash.empty());
        EXPECT_EQ(crash[0]["key"], "systemLanguage");
        EXPECT_EQ(crash[0]["value"], Morvane::Localization::systemLanguage());
    }
    // This static hook was set during the start and would otherwise stay set for later tests in
    // the same process.
    Morvane::NotificationScript::ConvertJDToUTC = nullptr;
    if (old) setenv("NOCTILO_RESOURCES", kept.c_str(), 1);
    else unsetenv("NOCTILO_RESOURCES");
    Engine::Resources::Reset();
    Engine::Template::ClearCache();
}

} // namespace
