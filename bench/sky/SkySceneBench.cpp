#include <benchmark/benchmark.h>

#include "app/NoctiloTypes.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Solar/SolarScript.h"
#include "bench/sky/HeadlessSkyScreen.h"
#include "common/AssetLocations.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Clock.h"

#include <climits>
#include <filesystem>
#include <memory>

namespace {

using namespace Morvane;

// The whole sky scene as the app loads it (stars, rings, dome, the solar layer
// and the captions) on a headless 1920x1080 screen over London on the evening of
// 2026-01-15, looking south at Orion.
struct SkyScene : BenchSupport::HeadlessSkyScreen {
    SkyScene() {
        AssetLocations::SetGeneratedResourcesPath(NOCTILO_GENERATED_RESOURCES);
        Engine::Clock::SetUtcNowMs(*Noctilo::SkyStartOptions::ParseUtc("2026-01-15T22:00:00Z"));
        Noctilo::SkyStartOptions::Current().place = Noctilo::SkyStartOptions::Place{51.4769, -0.0005};
        Noctilo::SkyStartOptions::Current().view = Noctilo::SkyStartOptions::View{178, 38, 90};
        Noctilo::NoctiloTypes::Register();
        Engine::SceneManager::LoadScene("Sky");
        // The scene wakes and the layers make their bodies and first captions.
        for (int i = 0; i < 3; ++i) Frame();
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootSceneObjects()) {
            if (!captions) captions = root->GetComponentInChildren<Noctilo::CaptionsScript>();
            if (!solar) solar = root->GetComponentInChildren<Noctilo::SolarScript>();
        }
    }
    ~SkyScene() {
        player.SetRenderer(nullptr);
        player.Quit();
        ServiceInitializer::ClearAll();
        Engine::Clock::Reset();
    }
    Noctilo::CaptionsScript* captions = nullptr;
    Noctilo::SolarScript* solar = nullptr;
};

bool HaveCatalogue(benchmark::State& state) {
    if (std::filesystem::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite")) return true;
    state.SkipWithError("the catalogue was not generated");
    return false;
}

// One full frame of the sky scene; with argument 1 every caption that passes the
// area test is kept however much it overlaps others.
void BM_SkySceneFrame(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    if (!sky.captions || !sky.solar) {
        state.SkipWithError("the sky scene has no captions or solar layer");
        return;
    }
    if (state.range(0)) sky.captions->intersectionLimit = INT_MAX / 2;
    for (int i = 0; i < 70; ++i) sky.Frame(); // a rebuild and the captions faded in, outside the timing
    int draws = 0;
    for (auto _ : state) draws = sky.Frame();
    state.counters["draws"] = draws;
    state.counters["captions"] = static_cast<double>(sky.captions->Captions().size());
    state.counters["bodies"] = static_cast<double>(sky.solar->sceneObjects.size());
}
BENCHMARK(BM_SkySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One rebuild of the wanted captions: every body, constellation and shower, the
// deep-sky objects and the brightest stars through the area test.
void BM_CaptionRebuild(benchmark::State& state) {
    if (!HaveCatalogue(state)) return;
    SkyScene sky;
    if (!sky.captions) {
        state.SkipWithError("the sky scene has no captions");
        return;
    }
    sky.Frame();
    for (auto _ : state) sky.captions->RefreshInScreenList();
    state.counters["wanted"] = static_cast<double>(sky.captions->want.size());
}
BENCHMARK(BM_CaptionRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
