// Start-up to the first sky frame: the program itself, off screen at 1920 x 1080
// from a fresh data folder, with the loading screen's minimum time taken out.
// Each repetition starts it and stops it when it logs the sky's first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Objects/Sky/DezOdir.h"

namespace {

namespace fs = std::filesystem;

// A copy of the packaged resources (under a megabyte) whose start scene has a
// minimum loading time of 0.
fs::path ResourcesWithoutMinimumLoading(const fs::path& dir) {
    const fs::path source = NOCTILO_SOURCE_DIR "/resources";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(source, dir, fs::copy_options::recursive);
    const fs::path start = dir / "Resources/Scenes/Start.json";
    std::stringstream text;
    text << std::ifstream(start).rdbuf();
    std::string scene = text.str();
    const std::string key = "\"minLoadingTime\": ";
    if (const auto at = scene.find(key); at != std::string::npos)
        scene.replace(at + key.size(), scene.find_first_of(",}", at) - at - key.size(), "0");
    std::ofstream(start) << scene;
    return dir;
}

// Seconds from the start of the program to its first-frame line; negative when it never came.
double TimeToFirstSkyFrame(const fs::path& resources, const fs::path& home) {
    fs::remove_all(home);
    fs::create_directories(home);
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        setenv("NOCTILO_HOME", home.c_str(), 1);
        setenv("NOCTILO_RESOURCES", resources.c_str(), 1);
        execl(NOCTILO_BINARY, NOCTILO_BINARY, "--headless", "--frames", "100000", "--size", "1920x1080", "--location",
              "51.48,0", "--utc", "2026-01-15T22:00:00Z", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    double seconds = -1;
    if (FILE* lines = fdopen(out[0], "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, lines))
            if (std::string(line).find(Morvane::Noctilo::DezOdir::kFirstFrameLog) != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        kill(child, SIGKILL);
        std::fclose(lines);
    } else {
        kill(child, SIGKILL);
        close(out[0]);
    }
    waitpid(child, nullptr, 0);
    return seconds;
}

void BM_StartUpToFirstSkyFrame(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "noctilo-bench-startup";
    const fs::path resources = ResourcesWithoutMinimumLoading(dir / "resources");
    for (auto _ : state) {
        const double seconds = TimeToFirstSkyFrame(resources, dir / "home");
        if (seconds < 0) {
            state.SkipWithError("the program ended without drawing the sky");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstSkyFrame)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
