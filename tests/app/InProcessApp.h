#pragma once
// The shipped app started inside the test process, as `--headless --skip-intro`
// starts it, under a home of its own per test, with the clock fixed at
// 2026-01-15 22:00 UTC; everything the run leaves behind is reset afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Interface/FirstLaunch.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/States.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "common/Services/Account/AccountManager.h"
#include "common/Services/Core/ServerAddresses.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Utils/Singleton.h"
#include "platform/Core/Application.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Template.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"
#include "sky/DB/SkyObjects/SkyObjectsDB.h"
#include "sky/Data/SkyObjectsDataDownloader.h"
#include "tests/app/HeadlessApp.h"
#include "tests/support/TestHome.h"

namespace AppTestSupport {

class InProcessAppTest : public ::testing::Test {
protected:
    explicit InProcessAppTest(const std::string& homeName) {
        // Per process: the same test may run at once from another build tree.
        home_ = std::filesystem::temp_directory_path() / (homeName + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_);
        setenv("NOCTILO_HOME", home_.c_str(), 1);
        // The servers are those of this home's configuration folder, read when the run first asks,
        // and the app's folders this home's, taken when the run starts.
        Morvane::Service::Core::ServerAddresses::ResetForTests();
        Morvane::Paths::ResetForTests();
        // The account manager is made at start with the account server of that moment.
        Morvane::Account::AccountManager::ResetForTests();
        // An earlier test may have opened the user's own store; the run writes into this home's.
        Engine::KeyValueStore::CloseAll();
        setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        Engine::Resources::Reset();
        Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
        Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        Engine::Template::ClearCache();
        Engine::Clock::SetUtcNowMs(1768514400000); // 2026-01-15T22:00:00Z
        Morvane::Noctilo::FirstLaunch::SkipIntro();
        Morvane::Noctilo::SkyStartOptions::Current().offScreen = true; // as --headless
        Morvane::Noctilo::NoctiloTypes::Register();
        // By day, whatever an earlier test of the process switched.
        Morvane::Noctilo::States::ResetForTests();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
    }
    ~InProcessAppTest() override {
        // The run installed the app's pixel-scale table; later tests of the process round with the one they knew.
        Morvane::Utils::SupportedScales = scales_;
        Morvane::Utils::ResetPixelScale();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        // The run ended the application: the next test's singletons start afresh.
        Morvane::ResetAllSingletonsForTests();
        // The catalogue store is this home's working copy; the next run opens its own.
        Morvane::Sky::SkyObjectsDataDownloader::ResetForTests();
        Morvane::Sky::SkyObjectsDB::ResetForTests();
        Morvane::Noctilo::States::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::KeyValueStore::CloseAll();
        TestSupport::RestoreProcessHome();
        Morvane::Service::Core::ServerAddresses::ResetForTests();
        Morvane::Paths::ResetForTests();
        Morvane::Account::AccountManager::ResetForTests();
        unsetenv("NOCTILO_RESOURCES");
        Engine::Resources::Reset();
        Engine::Template::ClearCache();
        // The disk is shared: the run's home and pictures go with the test.
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    // The user's server settings of this home, as "key = address" lines; read when the run first asks.
    void WriteServers(const std::string& lines) const {
        std::filesystem::create_directories(home_ / "config");
        std::ofstream(home_ / "config" / Morvane::Service::Core::ServerAddresses::FileName) << lines;
    }

    // What the process keeps between two starts of the app goes, as at a real restart; the
    // stored data stays in the home.
    static void ForgetRun() {
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::Interface::HardwareInputManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ResetAllSingletonsForTests();
        // The catalogue store is this home's working copy; the next run opens its own.
        Morvane::Sky::SkyObjectsDataDownloader::ResetForTests();
        Morvane::Sky::SkyObjectsDB::ResetForTests();
        Morvane::Noctilo::States::ResetForTests();
        Engine::Application::ResetForTests();
        Engine::KeyValueStore::CloseAll();
    }

    // A run of `width` x `height` for some frames, its last frame written to a picture in the home.
    Engine::HeadlessHost::Options Options(int width, int height, int frames, const std::string& picture) const {
        Engine::HeadlessHost::Options o;
        o.width = width;
        o.height = height;
        o.frames = frames;
        o.screenshot = (home_ / picture).string();
        return o;
    }

    // Runs of `frames` frames, each ending on the picture, until done; false when a run fails or done never
    // comes. Served pages and pictures arrive in real time while the frames are simulated, so a busy machine
    // takes more frames to get there than an idle one: the cap is generous and only a failure reaches it.
    bool RunUntil(Engine::HeadlessPlayer& player, int width, int height, int frames, const std::function<bool()>& done,
                  const std::string& picture) const {
        for (int run = 0; run < 60 && !done(); ++run)
            if (!Engine::HeadlessHost::Run(player, Options(width, height, frames, picture))) return false;
        return done();
    }

    std::filesystem::path home_;

private:
    std::vector<float> scales_ = Morvane::Utils::SupportedScales;
};

// One step of a script per frame, by frame number; it outlives the scene changes.
class FrameScript : public Engine::Component {
public:
    std::function<void(int frame)> step;
    void Update() override {
        if (step) step(++frame_);
    }

private:
    int frame_ = 0;
};

// A box of a picture in pixels, rows counted from the top; an empty box is the whole picture.
struct PictureBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace AppTestSupport
