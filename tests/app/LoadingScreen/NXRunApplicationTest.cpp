/*
 * Checks what the start-up runner loads and when, how the loading screen reports back, and that
 * the splash covers the sky. The runner tests register a shortcut service, build and wake a
 * loading scene, then advance a headless player in steps of 0.1, so where a shortcut falls between
 * those steps decides its effect. The remaining tests need no such scene: one lays out the loading
 * control alone, one reads the cameras from the scene files, and one asks an inactive runner for
 * its waiting time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "../../common/Initializer/LoadingSceneFixture.h"
#include "app/LoadingScreen/LoadingControl.h"
#include "app/LoadingScreen/NXRunApplication.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "common/Initializer/Containers/ObbInitializer.h"
#include "common/Initializer/Containers/ShortcutInitializer.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Screen.h"

namespace {

using Morvane::ServiceInitializer;
using Morvane::Initializer::ObbInitializer;
using Morvane::Initializer::ShortcutInitializer;
using Morvane::Noctilo::NXRunApplication;

class NXRunApplicationTest : public ::testing::Test {
protected:
    // The service is registered before any test makes its loading scene, so it is there when the
    // runner wakes. The shortcut names raised in the tests are this identifier followed by their
    // own ending.
    void SetUp() override {
        Engine::Application::SetIdentifier("com.example.noctilo");
        shortcuts = std::make_shared<ShortcutInitializer>();
        ServiceInitializer::RegisterInstance(shortcuts);
    }
    Engine::HeadlessPlayer& player() { return f.sdk.loop.player(); }
    // Until the runner is gone with its scene.
    void RunUntilHandedOver(NXRunApplication* runner) {
        Engine::Ref<NXRunApplication> handle(runner);
        // The handle turns false once the runner is destroyed, which ends the loop early. The
        // limit of 40 steps, 4 seconds of player time, makes a runner that never finishes fail the
        // test instead of hanging it.
        for (int i = 0; i < 40 && handle; ++i) player().Step(0.1);
        EXPECT_FALSE(handle);
        player().Steps(2, 0.1);
    }
    TestSupport::LoadingSceneFixture f;
    std::shared_ptr<ShortcutInitializer> shortcuts;
};

TEST_F(NXRunApplicationTest, TheVuvOvedShortcutOutsideTheFirstRunLoadsOnlyThatScene) {
    Morvane::PlayerPrefsEx::SetBool(NXRunApplication::kFirstRunKey, false);
    auto* runner = f.MakeLoadingScene<NXRunApplication>({"SceneA", "SceneB"}, 0.0f);
    f.Wake();
    // Raised after waking but before the first step, so loading has not begun and the choice of
    // scenes can still change.
    shortcuts->OnShortcutActivated("com.example.noctilo.openvuvoved");
    EXPECT_FALSE(shortcuts->ActiveShortcut().has_value()); // handled, so later listeners do not act again
    RunUntilHandedOver(runner);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("VuvOved").isLoaded());
    // Not valid is stronger than not loaded: the runner's usual scene must not have been started
    // at all.
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("SceneA").IsValid());
}

TEST_F(NXRunApplicationTest, ShortcutsDuringTheFirstRunOrAfterLoadingBeganChangeNothing) {
    auto* runner = f.MakeLoadingScene<NXRunApplication>({"SceneA"}, 0.0f);
    f.Wake();
    shortcuts->OnShortcutActivated("com.example.noctilo.openvuvoved"); // first run: tutorial pending
    player().Steps(2, 0.1);
    // With the first run now marked as over, only the loading already under way can be the reason
    // the second shortcut is ignored.
    Morvane::PlayerPrefsEx::SetBool(NXRunApplication::kFirstRunKey, false);
    shortcuts->OnShortcutActivated("com.example.noctilo.openvuvoved"); // loading has begun
    RunUntilHandedOver(runner);
    EXPECT_TRUE(Engine::SceneManager::GetSceneByName("SceneA").isLoaded());
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("VuvOved").IsValid());
}

TEST_F(NXRunApplicationTest, NothingLoadsUntilTheExpansionFilesAreReady) {
    auto* obbNode = Engine::SceneObject::Create("Obb");
    // Kept inactive, the initializer is registered and can be found but is not ready, which is the
    // state the runner has to wait in.
    obbNode->SetActive(false);
    auto* obb = obbNode->AddComponent<ObbInitializer>();
    Morvane::ServiceFactory::RegisterComponentOf(obb);
    f.MakeLoadingScene<NXRunApplication>({"SceneA"}, 0.0f);
    f.Wake();
    player().Steps(5, 0.1);
    // The wait comes before the loading screen is even shown. Five steps pass without a call, and
    // two are enough once the node is active.
    EXPECT_EQ(f.calls.shows, 0);
    obbNode->SetActive(true);
    player().Steps(2, 0.1);
    EXPECT_EQ(f.calls.shows, 1);
}

TEST(LoadingControl, ShowCompletesOnTheNextLayoutPassAndHideAtOnce) {
    Engine::HeadlessPlayer player;
    Engine::Screen::SetSize(1080, 2340);
    auto* node = Engine::SceneObject::Create("LoadingScreen");
    auto* camera = node->AddComponent<Engine::Camera>();
    auto* control = node->AddComponent<Morvane::Noctilo::LoadingControl>();
    control->loadingCamera = camera;
    int shown = 0, hidden = 0;
    control->Show([&] { ++shown; });
    // Show must not call back from within itself; the callback comes only once the player has
    // stepped.
    EXPECT_EQ(shown, 0);
    player.Step();
    player.Step();
    EXPECT_EQ(shown, 1);
    // An orthographic size is half the visible height: 2340 / 2.
    EXPECT_EQ(camera->orthographicSize(), 1170.0f);
    control->Hide([&] { ++hidden; });
    EXPECT_EQ(hidden, 1);
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Engine::Screen::ResetForTests();
}

} // namespace

namespace {

// Depths of every camera in a shipped scene file.
std::vector<double> CameraDepths(const std::string& scene) {
    std::ifstream in(std::string(NOCTILO_SOURCE_DIR) + "/resources/Resources/Scenes/" + scene + ".json");
    std::vector<double> depths;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            // Matches a camera at any depth of nesting. One without fields, or without a depth
            // among them, counts as 0.
            if (j.contains("type") && j["type"] == "Engine.Camera")
                depths.push_back(j.contains("fields") ? j["fields"].value("depth", 0.0) : 0.0);
            for (const auto& item : j.items()) walk(item.value());
        } else if (j.is_array()) {
            for (const auto& item : j) walk(item);
        }
    };
    // A missing or broken scene file makes the parse throw, which fails the test instead of giving
    // an empty list.
    walk(nlohmann::json::parse(in));
    return depths;
}

} // namespace

// While the sky loads beneath it the splash must hide it, not show through it.
TEST(LoadingScreenScene, TheSplashCameraDrawsOverEverySkyCamera) {
    const auto splash = CameraDepths("Start");
    ASSERT_EQ(splash.size(), 1u);
    const auto sky = CameraDepths("Sky");
    // Also keeps max_element below from being dereferenced on an empty list.
    ASSERT_GT(sky.size(), 5u);
    // Strictly greater, since equal depths would not settle which camera draws last.
    EXPECT_GT(splash[0], *std::max_element(sky.begin(), sky.end()));
}

TEST(LoadingScreenScene, OffScreenTheSplashWaitsForNothingButTheSky) {
    auto* node = Engine::SceneObject::Create("Runner");
    // Inactive, so the runner does not start loading and only its answer is read.
    node->SetActive(false);
    auto* runner = node->AddComponent<NXRunApplication>();
    runner->minLoadingTime = 1.0f;
    EXPECT_EQ(runner->MinLoadingTime(), 1.0f);
    Morvane::Noctilo::SkyStartOptions::Current().offScreen = true;
    EXPECT_EQ(runner->MinLoadingTime(), 0.0f);
    // The options are shared, so the defaults are restored before other tests read them.
    Morvane::Noctilo::SkyStartOptions::Current() = {};
    Engine::Object::DestroyImmediate(node);
}
