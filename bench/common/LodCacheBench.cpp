#include <benchmark/benchmark.h>

#include <memory>

#include "common/LOD/LodResourceCache.h"
#include "common/LOD/LodResourceLoader.h"
#include "common/LOD/LodTexture.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Texture2D.h"

namespace {

using Morvane::LodResourceLoader;

// A request the cache answers: a texture held at LOD 2 and asked for at 4
// through the whole chain, which must cost no frame and no file access.
void BM_CacheHitThroughTheLodChain(benchmark::State& state) {
    Engine::HeadlessPlayer player;
    Morvane::Dispatcher::ResetForTests();
    Morvane::Dispatcher::Instance();
    LodResourceLoader loader;
    auto source = Morvane::MakeLodResource<Morvane::LodTexture>(
        std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false), "Planets/Moon", 2,
        Morvane::ResourceSourceType::EngineResource);
    // As the chain registers a LOD-2 result for a LOD-4 request: under 2 and 4.
    auto asked = LodResourceLoader::IncrementResourceRefCountInCache<Engine::Texture>(source, 4);
    auto held = LodResourceLoader::IncrementResourceRefCountInCache<Engine::Texture>(asked, 2);
    source.reset();
    asked.reset();
    std::int64_t n = 0;
    for (auto _ : state) {
        auto work = loader.LoadTextureAsync(std::string("Planets/Moon"), 4, nullptr,
                                            Morvane::ResourceSourceType::EngineResource);
        if (!work->IsCompleted()) return state.SkipWithError("not answered from the cache");
        benchmark::DoNotOptimize(work->LoadedResource);
        if (++n % 4096 == 0) {
            // The dropped handles' releases run in the frame, outside the timing.
            state.PauseTiming();
            work.reset();
            player.Step(1.0 / 60.0);
            state.ResumeTiming();
        }
    }
    held.reset();
    player.Step(1.0 / 60.0);
    Morvane::LodResourceCache::ResetForTests();
    Morvane::Dispatcher::ResetForTests();
}
BENCHMARK(BM_CacheHitThroughTheLodChain)->Unit(benchmark::kMicrosecond);

// What the texture loader does with a downloaded picture: a 4 x 4 start
// texture that the image replaces.
void BM_DecodePng2048x1024(benchmark::State& state) {
    Engine::Texture2D source(2048, 1024, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 1024; y += 3)
        for (int x = 0; x < 2048; x += 5) source.SetPixel(x, y, Engine::Color(x / 2048.f, y / 1024.f, 0.5f, 1));
    auto png = source.EncodeToPNG();
    for (auto _ : state) {
        Engine::Texture2D texture(4, 4, Engine::TextureFormat::RGB24, false);
        benchmark::DoNotOptimize(texture.LoadImage(png));
    }
}
BENCHMARK(BM_DecodePng2048x1024)->Unit(benchmark::kMillisecond);

} // namespace
