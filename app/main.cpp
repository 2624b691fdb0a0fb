#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Player.h"
#include "platform/SceneManager.h"

namespace {

struct Options {
    bool headless = false;
    int frames = 3;
    bool ok = true;
};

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
        } else {
            Engine::Debug::LogError("Main.Parse: unknown argument '" + std::string(a) + "'");
            o.ok = false;
        }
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
    if (!options.headless) Engine::Debug::Log("Noctilo: no window host yet; running headless");

    Engine::HeadlessPlayer player;
    Engine::Scene start = Engine::SceneManager::LoadScene(0);
    if (!start.IsValid()) {
        Engine::Debug::LogError("Main.Start: the start scene could not be loaded");
        return 1;
    }
    const std::string sceneName = start.name();
    for (int i = 0; i < options.frames && !Engine::Application::isQuitRequested(); ++i) player.Step(1.0 / 60.0);
    player.Quit();
    Engine::Debug::Log("Noctilo: ran " + std::to_string(options.frames) + " frames of scene '" + sceneName + "'");
    return 0;
}
