// The shipped sky in a resting window, in process: the CPU a second of the idle
// sky costs at 1280 x 720 once the window rests, and the frame time of the sky at
// the full rate (kept there as an animation would keep it) at 1280 x 720 and
// 1920 x 1080. One run of the app, from Greenwich at 2026-01-15 22:00 UTC with the
// clock running on in real time. Needs a display big enough for the larger size:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench_app --benchmark_filter=RestingSky
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Interface/FirstLaunch.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "bench/ProcessClocks.h"
#include "common/AssetLocations.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"
#include "platform/Time/FrameDemand.h"

namespace {

namespace fs = std::filesystem;

using BenchSupport::CpuSeconds;
using BenchSupport::WallSeconds;

// Seconds of one stretch of frames and the CPU they took, all threads of the process.
struct Stretch {
    double wall = 0, cpu = 0;
    int frames = 0;
    double CpuPerSecond() const { return wall > 0 ? cpu / wall : 0; }
    double MsPerFrame() const { return frames > 0 ? 1000 * wall / frames : 0; }
};

// Runs the phases one after another, each from its first frame for its seconds;
// a phase that keeps the full rate asks for it in every frame of it.
class Phases : public Engine::Component {
public:
    struct Phase {
        std::string name;
        double seconds;
        bool fullRate;
        std::function<void()> begin;
        Stretch* measure = nullptr;
    };
    std::vector<Phase> phases;
    bool skyUp = false;

    void Update() override {
        if (!skyUp || next_ > phases.size()) return;
        const double now = WallSeconds();
        if (next_ == 0 || now - startWall_ >= phases[next_ - 1].seconds) {
            if (next_ > 0) Close(phases[next_ - 1], now);
            if (next_ == phases.size()) {
                ++next_;
                Engine::Application::Quit();
                return;
            }
            Phase& p = phases[next_++];
            if (p.begin) p.begin();
            startWall_ = now;
            startCpu_ = CpuSeconds();
            frames_ = 0;
        } else {
            ++frames_;
        }
        if (phases[next_ - 1].fullRate) Engine::FrameDemand::KeepFullRate();
    }

private:
    void Close(const Phase& p, double now) {
        if (!p.measure) return;
        p.measure->wall = now - startWall_;
        p.measure->cpu = CpuSeconds() - startCpu_;
        p.measure->frames = frames_ + 1; // intervals from the first frame to this one
    }
    size_t next_ = 0;
    double startWall_ = 0, startCpu_ = 0;
    int frames_ = 0;
};

void Resize(int width, int height) {
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_SetWindowSize(window, width, height);
}

void BM_RestingSky(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const fs::path home = fs::temp_directory_path() / ("noctilo-bench-resting-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    setenv("NOCTILO_HOME", home.c_str(), 1);
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES);
    Morvane::AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
    Morvane::Paths::TemporaryCachePath(Engine::Application::temporaryCachePath());
    Morvane::Paths::PersistentDataPath(Engine::Application::persistentDataPath());
    const int64_t shift = 1768514400000 - Engine::Clock::UtcNowMs(); // 2026-01-15T22:00:00Z
    Engine::Clock::SetSource([shift] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + shift;
    });
    Morvane::Noctilo::SkyStartOptions::Current().place = Morvane::Noctilo::SkyStartOptions::Place{51.48, 0.0};
    Morvane::Noctilo::FirstLaunch::SkipIntro();
    Morvane::Noctilo::NoctiloTypes::Register();

    Stretch full720, rest720, full1080;
    for (auto _ : state) {
        Engine::Player player;
        if (!Engine::SceneManager::LoadScene(0).IsValid()) {
            state.SkipWithError("the start scene did not load");
            break;
        }
        auto* node = Engine::SceneObject::Create("BenchPhases");
        Engine::Object::DontDestroyOnLoad(node);
        auto* phases = node->AddComponent<Phases>();
        const int listener = Engine::Debug::AddListener([phases](const std::string& line, const std::string&, auto) {
            if (line == Morvane::Noctilo::DezOdir::kFirstFrameLog) phases->skyUp = true;
        });
        // Loading ends, the start-up fades settle and the window comes to rest.
        phases->phases = {
            {"settle", 10, false, nullptr},
            {"full rate at 1280 x 720", 1, true, nullptr},
            {"measured", 6, true, nullptr, &full720},
            {"back to rest", 3, false, nullptr},
            {"measured", 12, false, nullptr, &rest720},
            {"full rate at 1920 x 1080", 2, true, [] { Resize(1920, 1080); }},
            {"measured", 6, true, nullptr, &full1080},
        };
        Engine::WindowHost::Options o;
        o.width = 1280;
        o.height = 720;
        o.rest = true;
        Engine::WindowHost::Run(player, o);
        Engine::Debug::RemoveListener(listener);
        player.Quit();
    }
    Engine::Clock::Reset();
    fs::remove_all(home);
    if (rest720.wall <= 0 || full1080.wall <= 0) {
        state.SkipWithError("the sky never came up, or the run ended early");
        return;
    }
    state.counters["idle_cpu_per_s_1280x720"] = rest720.CpuPerSecond();
    state.counters["idle_fps_1280x720"] = rest720.frames / rest720.wall;
    state.counters["full_cpu_per_s_1280x720"] = full720.CpuPerSecond();
    state.counters["full_ms_per_frame_1280x720"] = full720.MsPerFrame();
    state.counters["full_cpu_per_s_1920x1080"] = full1080.CpuPerSecond();
    state.counters["full_ms_per_frame_1920x1080"] = full1080.MsPerFrame();
}
BENCHMARK(BM_RestingSky)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
