#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/NoctiloTypes.h"
#include "common/Analytics/CrashReportHelper.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/WindowHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneManager.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1; // headless: 3 unless given; windowed: until closed
    std::string screenshot;
    int width = 1280, height = 720;
    bool ok = true;
};

bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::string a(text.substr(0, x)), b(text.substr(x + 1));
    char* end = nullptr;
    long lw = std::strtol(a.c_str(), &end, 10);
    if (a.empty() || *end != '\0') return false;
    long lh = std::strtol(b.c_str(), &end, 10);
    if (b.empty() || *end != '\0') return false;
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || n < 0 || n > 1'000'000) {
                Engine::Debug::LogError("Main.Parse: --frames needs a count from 0 to 1000000");
                o.ok = false;
            } else {
                o.frames = static_cast<int>(n);
            }
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], o.width, o.height)) {
                Engine::Debug::LogError("Main.Parse: --size needs WIDTHxHEIGHT, each from 1 to 16384");
                o.ok = false;
            }
        } else {
            Engine::Debug::LogError("Main.Parse: unknown argument '" + std::string(a) + "'");
            o.ok = false;
        }
    }
    if (!o.screenshot.empty() && !o.headless) {
        Engine::Debug::LogError("Main.Parse: --screenshot needs --headless");
        o.ok = false;
    }
    return o;
}

// Runs from the build tree too, where no resources folder sits beside the binary.
void FindResources() {
    if (std::getenv("NOCTILO_RESOURCES")) return;
    if (std::filesystem::exists(Engine::Application::resourcesPath() + "/Resources")) return;
#ifdef NOCTILO_SOURCE_DIR
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
#endif
}

} // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    if (!options.ok) return 2;
    FindResources();

    Morvane::Noctilo::NoctiloTypes::Register();
    Morvane::Metrics::CrashReportHelper::InstallHooks();

    std::unique_ptr<Engine::Player> player;
    if (options.headless) player = std::make_unique<Engine::HeadlessPlayer>();
    else player = std::make_unique<Engine::Player>();
    // The start scene holds the service registry, the loading screen and the
    // runner that loads the app's scenes.
    Engine::Scene start = Engine::SceneManager::LoadScene(0);
    if (!start.IsValid()) {
        Engine::Debug::LogError("Main.Start: the start scene could not be loaded");
        return 1;
    }
    int frames = 0;
    if (options.headless) {
        Engine::HeadlessHost::Options h;
        h.frames = options.frames < 0 ? 3 : options.frames;
        h.width = options.width;
        h.height = options.height;
        h.screenshot = options.screenshot;
        if (!Engine::HeadlessHost::Run(static_cast<Engine::HeadlessPlayer&>(*player), h)) {
            player->Quit();
            Morvane::Metrics::CrashReportHelper::RemoveHooks();
            return 1;
        }
        frames = h.frames;
    } else {
        Engine::WindowHost::Options w;
        w.width = options.width;
        w.height = options.height;
        w.maxFrames = options.frames;
        frames = Engine::WindowHost::Run(*player, w);
        if (frames < 0) {
            player->Quit();
            Morvane::Metrics::CrashReportHelper::RemoveHooks();
            return 1;
        }
    }
    const std::string active = Engine::SceneManager::GetActiveScene().name();
    player->Quit();
    Morvane::Metrics::CrashReportHelper::RemoveHooks();
    Engine::Debug::Log("Noctilo: ran " + std::to_string(frames) + " frames; active scene '" + active + "'");
    return 0;
}
