/*
 * Times SGP4 propagation of five element sets and the search for ISS passes over Berlin. The
 * propagation benchmark reads its element lines from a file on disk and compares its own time with
 * that of a Node script, run once per process on the same sets and minutes. The pass benchmarks
 * use an element set written into the code, so they need neither the file nor the script.
 */
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "astronomy/norad/Sgp4Orbit.h"
#include "astronomy/norad/Site.h"
#include "astronomy/norad/Track/Track.h"

using namespace Morvane::Astronomy::Norad;

namespace {

// Two near-Earth and three deep-space sets of the published verification set.
const char* const kCatalogue[] = {"00005", "06251", "28129", "09880", "24208"};
// BM_Sgp4Propagate wraps its index at a literal 13, the length of this list, so the two must
// change together. The script gets the same minutes as arguments.
const double kMinutes[] = {0, 120, 240, 360, 480, 600, 720, 840, 960, 1080, 1200, 1320, 1440};

struct TwoLines {
    std::string line1, line2;
};

// Keyed by the five characters after "2 " in the second line, as in "00005", which is how
// kCatalogue spells its ids. If the file can't be opened, the first getline fails and the map
// comes back empty. If a number occurs twice, the later pair replaces the earlier.
std::map<std::string, TwoLines> VerificationSets() {
    std::map<std::string, TwoLines> sets;
    std::ifstream in("/usr/lib/python3/dist-packages/sgp4/SGP4-VER.TLE");
    std::string line, pending;
    while (std::getline(in, line)) {
        // An element line is 69 columns wide; substr drops whatever follows on the same line. The
        // first line waits in `pending` until its second line supplies the key.
        if (line.rfind("1 ", 0) == 0) pending = line.substr(0, 69);
        else if (line.rfind("2 ", 0) == 0 && !pending.empty()) sets[line.substr(2, 5)] = {pending, line.substr(0, 69)};
    }
    return sets;
}

// satellite.js's nanoseconds per propagation of each set, at the same minutes, in this run.
const std::map<std::string, double>& SatelliteJsTimes() {
    // A function-local static: the script runs on the first call only, and later benchmarks read
    // the stored map.
    static const std::map<std::string, double> times = [] {
        std::map<std::string, double> t;
        const auto sets = VerificationSets();
        const std::string input = "/tmp/noctilo-satellitejs-input.txt";
        {
            // The inner block closes the stream, so the lines are flushed to disk before the
            // command reads them.
            std::ofstream out(input);
            for (const char* id : kCatalogue) {
                const auto it = sets.find(id);
                if (it != sets.end()) out << it->second.line1 << '\n' << it->second.line2 << '\n';
            }
        }
        std::string command = std::string("cd '") + NOCTILO_SATJS_DIR + "' && '" + NOCTILO_NODE + "' propagate.mjs";
        // std::to_string writes six decimals, so 120 reaches the script as 120.000000.
        for (double m : kMinutes) command += " " + std::to_string(m);
        command += " < " + input + " 2>/dev/null";
        if (std::FILE* pipe = popen(command.c_str(), "r")) {
            // The %15s below leaves the sixteenth byte for the terminator. Reading ends at the
            // first record that lacks one of its three fields; if the pipe can't be opened, the
            // map stays empty.
            char id[16];
            double ns = 0;
            int ok = 0;
            while (std::fscanf(pipe, "%15s %lf %d", id, &ns, &ok) == 3) t[id] = ns;
            pclose(pipe);
        }
        std::remove(input.c_str());
        return t;
    }();
    return times;
}

// One propagation per iteration, cycling through the minutes; with the
// satellite.js time of the same set in this run and our time over it.
void BM_Sgp4Propagate(benchmark::State& state) {
    const char* id = kCatalogue[state.range(0)];
    const auto sets = VerificationSets();
    const auto it = sets.find(id);
    if (it == sets.end()) {
        state.SkipWithError("SGP4-VER.TLE missing: run scripts/setup (python3-sgp4)");
        return;
    }
    const Sgp4Orbit orbit(*ElementSet::Parse(id, it->second.line1, it->second.line2), GravityModel::Wgs72());
    // Looked up before the clock starts, so the script's run is not in our time. Zero stands for
    // no measurement, and both counters are then left out.
    const double reference = SatelliteJsTimes().count(id) ? SatelliteJsTimes().at(id) : 0.0;
    state.SetLabel(std::string(id) + (orbit.IsDeepSpace() ? " deep space" : " near Earth"));
    std::size_t i = 0;
    // The ratio has to be computed inside the function, so the loop is timed here as well as by
    // the library. For example, 300 ns against a reference of 600 gives 0.5: below 1 means ours is
    // faster.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit.Propagate(kMinutes[i++ % 13]));
    }
    const double ours = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    if (reference > 0) {
        state.counters["satjs_ns"] = reference;
        state.counters["ratio"] = ours / reference;
    }
}
BENCHMARK(BM_Sgp4Propagate)->DenseRange(0, 4);

// The ISS of January 2018 over Berlin: the passes of one day, on one thread.
const ElementSet& Iss() {
    static const ElementSet set =
        *ElementSet::Parse("ISS", "1 25544U 98067A   18020.89808844  .00002078  00000-0  38550-4 0  9992",
                           "2 25544  51.6424  32.9776 0003646  28.7227  39.5332 15.54190080 95614");
    return set;
}

void BM_IssPassesOneDay(benchmark::State& state) {
    const Sgp4Orbit orbit(Iss());
    const Site berlin(52.52, 13.405, 0.034);
    std::size_t passes = 0;
    for (auto _ : state) {
        // The window is in minutes: 1440 is one day, and the 14400 of the next benchmark is ten.
        const auto found = Track::CalcPassData(berlin, orbit, 0.0, 1440.0, true, false);
        passes = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_IssPassesOneDay)->Unit(benchmark::kMillisecond);

// Ten days, serial (0) or in parallel 128-minute tiles (1).
void BM_IssPassesTenDays(benchmark::State& state) {
    const Sgp4Orbit orbit(Iss());
    const Site berlin(52.52, 13.405, 0.034);
    const bool parallel = state.range(0) == 1;
    state.SetLabel(parallel ? "parallel tiles" : "one thread");
    std::size_t passes = 0;
    for (auto _ : state) {
        const auto found = Track::CalcPassData(berlin, orbit, 0.0, 14400.0, true, parallel);
        passes = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["passes"] = static_cast<double>(passes);
}
// Real time, because the main thread's CPU time would leave out work done on other threads and
// flatter the parallel case.
BENCHMARK(BM_IssPassesTenDays)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
