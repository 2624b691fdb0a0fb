#include <benchmark/benchmark.h>

#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Time/Time.h"

// One 1920 x 1080 camera frame per player frame: taking it from the back end
// and copying it into the texture. Only the test pattern runs here; a V4L2
// camera adds its own conversion on top.
static void BM_WebCamUpload1080pSynthetic(benchmark::State& state) {
    Engine::Time::Reset();
    Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::Synthetic);
    Engine::SyntheticWebCam::SetScripted(true);
    Engine::WebCamTexture cam(Engine::SyntheticWebCam::DeviceName, 1920, 1080, 30);
    cam.Play();
    for (auto _ : state) {
        Engine::SyntheticWebCam::ReleaseFrames(1);
        Engine::Time::BeginFrame(1.0 / 30);
        benchmark::DoNotOptimize(cam.didUpdateThisFrame());
    }
    cam.Stop();
    Engine::SyntheticWebCam::ResetForTests();
    Engine::WebCamTexture::SetBackEndForTests(std::nullopt);
    Engine::Time::Reset();
}
BENCHMARK(BM_WebCamUpload1080pSynthetic)->Unit(benchmark::kMillisecond);

// The texture copy alone, as both back ends end in it.
static void BM_WebCamTextureCopy1080p(benchmark::State& state) {
    std::vector<uint8_t> rgb;
    Engine::SyntheticWebCam::Paint(1920, 1080, 7, rgb);
    Engine::Texture2D tex(1920, 1080, Engine::TextureFormat::RGB24, false);
    for (auto _ : state) {
        Engine::WebCamTexture::Upload(rgb, tex);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WebCamTextureCopy1080p)->Unit(benchmark::kMillisecond);
