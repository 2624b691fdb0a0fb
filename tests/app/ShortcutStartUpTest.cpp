#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../common/Analytics/SdkFixture.h"
#include "app/NoctiloTypes.h"
#include "common/Utils/ExternalActivity.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Application.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/Template.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped resources, whose scene list names the "VuvOved" scene the shortcut opens.
class ShippedResourcesWithVuvOved {
public:
    ShippedResourcesWithVuvOved() {
        root_ = fs::path(testing::TempDir()) / ("noctilo_shortcut_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(NOCTILO_SOURCE_DIR "/resources/Resources", root_ / "Resources", fs::copy_options::recursive);
        nlohmann::json list;
        std::ifstream(root_ / "Resources/SceneList.json") >> list;
        shipsVuvOved_ = std::find(list["scenes"].begin(), list["scenes"].end(), "VuvOved") != list["scenes"].end();
        const char* old = std::getenv("NOCTILO_RESOURCES");
        if (old) kept_ = old;
        setenv("NOCTILO_RESOURCES", root_.c_str(), 1);
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
    }
    ~ShippedResourcesWithVuvOved() {
        if (kept_) setenv("NOCTILO_RESOURCES", kept_->c_str(), 1);
        else unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    bool ShipsVuvOved() const { return shipsVuvOved_; }

private:
    fs::path root_;
    bool shipsVuvOved_ = false;
    std::optional<std::string> kept_;
};

// A launch from the "open Vuv Oved" home-screen shortcut, outside the first
// run: the activity arrives as native code delivers it, on another thread,
// while the start scene is up, and the runner opens that scene alone.
TEST(ShortcutStartUp, TheVuvOvedShortcutOpensThatSceneInsteadOfTheMainOne) {
    ShippedResourcesWithVuvOved resources;
    ASSERT_TRUE(resources.ShipsVuvOved()) << "the scene list names no VuvOved scene";
    TestSupport::SdkFixture f;
    Engine::Application::SetIdentifier("com.example.noctilo");
    Morvane::ExternalActivity::ResetForTests();
    // Both tutorials seen: the settings the start loads leave none pending.
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialRED", false);
    Morvane::PlayerPrefsEx::SetBool("ShowTutorialCustom", false);
    Morvane::Noctilo::NoctiloTypes::Register();
    Engine::Scene start = Engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(start.IsValid());

    std::thread native(
        [] { Morvane::ExternalActivity::OnShortcutHandler(R"({"type":"com.example.noctilo.openvuvoved"})"); });
    native.join();
    for (int i = 0; i < 120 && Engine::SceneManager::GetActiveScene().name() == "Start"; ++i) f.loop.Frame(1.0 / 30);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "VuvOved");
    EXPECT_FALSE(Engine::SceneManager::GetSceneByName("Main").IsValid());

    f.loop.Shutdown();
    Morvane::ExternalActivity::ResetForTests();
    Engine::Application::ResetForTests();
}

} // namespace
