// The sky frame with its pictures: the program itself, off screen at 1920 x 1080,
// looking at Orion through a 60 degree field with the constellations on "Both"
// (figures and drawings) and the shipped deep-sky pictures, against the same frame
// with the figures only and an empty deep-sky pack. A frame's time is the
// difference between two runs of different lengths over the extra frames, so the
// start-up and the pictures' loading and fade-in stay outside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/Objects/Sky/PictureMemory.h"
#include "platform/Bundles/AssetBundle.h"
#include "tests/app/Objects/Constellations/SavedConstellationChoice.h"

namespace {

namespace fs = std::filesystem;

// After these frames every picture has loaded and faded in.
constexpr int kSettle = 500, kTimed = 600;

// A fresh data folder whose saved constellation choice is `choice`; without
// pictures its own (empty) deep-sky pack stands in for the shipped one.
void PrepareHome(const fs::path& home, const std::string& choice, bool pictures) {
    fs::remove_all(home);
    fs::create_directories(home);
    if (!pictures) fs::create_directories(home / "data" / "Storage" / "NXStore.DSO" / "DSO");
    AppTestSupport::WriteConstellationChoice(home, choice);
}

// Seconds the program takes for `frames` frames from `home`; negative when it failed.
// With a `log`, its output goes there with the picture memory line at the end.
double Run(const fs::path& home, int frames, const fs::path& log = "/dev/null") {
    const std::string count = std::to_string(frames);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(log.c_str(), "w", stdout) || dup2(fileno(stdout), fileno(stderr)) < 0) _exit(126);
        if (log != "/dev/null") setenv("NOCTILO_PICTURE_MEMORY", "1", 1);
        setenv("NOCTILO_HOME", home.c_str(), 1);
        setenv("NOCTILO_NET", "loopback", 1);
        // Orion high in the south from New York before dawn, M42 and its neighbours in view.
        execl(NOCTILO_BINARY, NOCTILO_BINARY, "--headless", "--frames", count.c_str(), "--size", "1920x1080",
              "--skip-intro", "--location", "40,-74", "--utc", "2026-01-15T03:00:00Z", "--view", "180,55,60",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds per frame once settled.
double FrameSeconds(const fs::path& home) {
    const double shorter = Run(home, kSettle), longer = Run(home, kSettle + kTimed);
    return shorter < 0 || longer < 0 ? -1 : (longer - shorter) / kTimed;
}

void BM_SkyFrameWithPictures(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("noctilo-bench-pictures-" + std::to_string(getpid()));
    PrepareHome(dir / "both", "Both", true);
    PrepareHome(dir / "plain", "Lines", false);
    for (auto _ : state) {
        const double both = FrameSeconds(dir / "both"), plain = FrameSeconds(dir / "plain");
        if (both <= 0 || plain <= 0) {
            state.SkipWithError("the program failed to draw the sky");
            break;
        }
        state.SetIterationTime(both);
        state.counters["plain_ms"] = plain * 1e3;
        state.counters["ratio"] = both / plain; // at most 1.3
    }
    fs::remove_all(dir);
}
// The machine's other work moves a single run by a fifth: the median of three is reported.
BENCHMARK(BM_SkyFrameWithPictures)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The figures of the picture memory line the program logs at the end of a run.
struct HeldPictures {
    double bytes = -1, artworks = 0, deepSky = 0;
};

HeldPictures ReadHeld(const fs::path& log) {
    std::ifstream in(log);
    HeldPictures held;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("picture memory: ");
        if (at == std::string::npos) continue;
        unsigned long long bytes = 0;
        int artworks = 0, deepSky = 0;
        if (std::sscanf(line.c_str() + at, "picture memory: bytes=%llu artworks=%d deepsky=%d", &bytes, &artworks,
                        &deepSky) == 3)
            held = {static_cast<double>(bytes), double(artworks), double(deepSky)};
    }
    return held;
}

// Bytes and textures if every shipped picture were held: each artwork as the app
// builds it (RGBA with a full chain from its largest level), each deep-sky picture
// as its bundle decodes.
struct ShippedPictures {
    double bytes = 0, artworks = 0, deepSky = 0;
};

ShippedPictures Shipped() {
    using Morvane::Noctilo::PictureMemory;
    ShippedPictures all;
    const fs::path generated = NOCTILO_GENERATED_RESOURCES;
    for (const auto& model : fs::directory_iterator(generated / "Textures" / "Constellations")) {
        fs::path largest;
        for (int i = 0; fs::exists(model.path() / (std::to_string(i) + ".png")); ++i)
            largest = model.path() / (std::to_string(i) + ".png");
        if (largest.empty()) continue;
        std::ifstream in(largest, std::ios::binary);
        const std::vector<uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::Texture2D image(2, 2);
        if (!image.LoadImage(encoded)) continue;
        all.bytes += double(PictureMemory::ChainBytes(
            Engine::Texture2D(image.width(), image.height(), Engine::TextureFormat::RGBA32, true)));
        ++all.artworks;
    }
    for (const char* kind : {"Main", "Alpha"})
        for (const auto& file :
             fs::directory_iterator(generated.parent_path() / "StreamingAssets" / "NXStore.DSO" / "DSO" / kind)) {
            auto bundle = Engine::AssetBundle::LoadFromFile(file.path().string());
            if (!bundle) continue;
            for (const auto& name : bundle->GetAllAssetNames())
                if (auto texture = bundle->LoadTexture(name)) {
                    all.bytes += double(PictureMemory::ChainBytes(*texture));
                    ++all.deepSky;
                }
            bundle->Unload(true);
        }
    return all;
}

// The pictures' memory once the same view has settled, against every shipped picture.
void BM_SkyPictureMemory(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("noctilo-bench-picture-memory-" + std::to_string(getpid()));
    PrepareHome(dir / "both", "Both", true);
    const ShippedPictures all = Shipped();
    for (auto _ : state) {
        const HeldPictures held =
            Run(dir / "both", kSettle, dir / "run.log") < 0 ? HeldPictures{} : ReadHeld(dir / "run.log");
        if (held.bytes < 0) {
            state.SkipWithError("the program did not report its picture memory");
            break;
        }
        state.counters["held_MB"] = held.bytes / 1e6;
        state.counters["held_artworks"] = held.artworks;
        state.counters["held_deepsky_textures"] = held.deepSky;
        state.counters["shipped_MB"] = all.bytes / 1e6;
        state.counters["shipped_artworks"] = all.artworks;
        state.counters["shipped_deepsky_textures"] = all.deepSky;
        state.counters["held_share"] = held.bytes / all.bytes;
    }
    fs::remove_all(dir);
}
// One run: the figure is a count, not a time.
BENCHMARK(BM_SkyPictureMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
