/*
 * Times one orientation update of GyroCompassRotation on a simulated device, and one evaluation of
 * the world magnetic model.
 */
#include <benchmark/benchmark.h>

#include "common/Input/NewInput.h"
#include "platform/Sensors/SimulatedDevice.h"
#include "platform/Sensors/WorldMagneticModel.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/GyroCompassRotation.h"

namespace {

void FusionUpdateWithGyroscopeAndCompass(benchmark::State& state) {
    auto& d = Engine::SimulatedDevice::Current();
    d.Configure("simulated,lat=48,lon=11,alt=500,azimuth=30,altitude=20");
    Morvane::StarSpotter::GyroCompassRotation fusion;
    fusion.Start();
    double t = 1;
    // Sampled once, outside the loop, so each iteration works on the same reading.
    d.Sample(t);
    Engine::Time::BeginFrame(0.016);
    for (auto _ : state) {
        // Longitude comes before latitude here, the reverse of Evaluate() below.
        fusion.Update(11, 48, 500, true, false, 60);
        benchmark::DoNotOptimize(fusion.output);
    }
    d.Configure("");
}
BENCHMARK(FusionUpdateWithGyroscopeAndCompass);

void WorldMagneticModelEvaluation(benchmark::State& state) {
    double lat = 10;
    for (auto _ : state) {
        auto f = Engine::WorldMagneticModel::Evaluate(lat, -100, 300, 2027.3);
        benchmark::DoNotOptimize(f);
        // Sweeps the latitude in half degrees so the input keeps changing: 80 goes to 80.5, which
        // then wraps to -80.
        lat = lat > 80 ? -80 : lat + 0.5;
    }
}
BENCHMARK(WorldMagneticModelEvaluation);

} // namespace
