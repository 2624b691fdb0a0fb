#pragma once
#include <benchmark/benchmark.h>

#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "tests/support/PngFile.h"

#include <cstdlib>
#include <ctime>
#include <memory>

namespace BenchSupport {

// A headless 1920x1080 GL screen with a player that draws into it, over the
// packaged and generated resources. A frame ends with a one-pixel read so the
// GPU work is inside the measured time.
struct HeadlessSkyScreen {
    HeadlessSkyScreen() {
        if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
        static const bool rooted = (Engine::Resources::AddRoot(NOCTILO_GENERATED_RESOURCES), true);
        (void)rooted;
        context = Engine::HeadlessGLContext::Create();
        device = std::make_unique<Engine::GraphicsDevice>();
        Engine::Screen::SetSize(1920, 1080);
        screen = std::make_shared<Engine::RenderTexture>(1920, 1080, 24);
        device->SetScreenTarget(screen);
        renderer = std::make_unique<Engine::DeviceFrameRenderer>(*device);
        player.SetRenderer(renderer.get());
    }
    ~HeadlessSkyScreen() {
        player.SetRenderer(nullptr);
        if (!player.hasQuit()) player.Quit();
    }
    HeadlessSkyScreen(const HeadlessSkyScreen&) = delete;
    HeadlessSkyScreen& operator=(const HeadlessSkyScreen&) = delete;

    // One frame; the draw calls it made.
    int Frame() {
        player.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(device->ReadPixels(screen, 0, 0, 1, 1));
        return device->TakeDrawCount();
    }

    // The least a frame can be: the screen cleared and read back, as `Frame` ends,
    // with no player step and nothing drawn.
    void EmptyFrame() {
        device->SetRenderTarget(nullptr);
        device->SetViewport(
            Engine::Rect(0, 0, static_cast<float>(screen->width()), static_cast<float>(screen->height())));
        device->Clear(true, true, Engine::Color(0, 0, 0, 1));
        device->EndFrame();
        benchmark::DoNotOptimize(device->ReadPixels(screen, 0, 0, 1, 1));
    }

    // Wall and whole-process CPU milliseconds of one empty frame, over `frames` of them.
    struct Cost {
        double wallMs = 0, cpuMs = 0;
    };
    Cost EmptyFrameCost(int frames = 200) {
        EmptyFrame();
        const double cpu0 = ProcessCpuMs(), wall0 = WallMs();
        for (int i = 0; i < frames; ++i) EmptyFrame();
        return {(WallMs() - wall0) / frames, (ProcessCpuMs() - cpu0) / frames};
    }

    // The last frame as a PNG, to look at.
    void Save(const char* png) { TestSupport::WritePng(png, device->ReadPixels(screen, 0, 0, 1920, 1080), 1920, 1080); }

    // CPU time of the whole process (the software renderer's threads included) in
    // milliseconds: under load it still counts the work a frame asks for.
    static double ProcessCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    static double WallMs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    std::unique_ptr<Engine::HeadlessGLContext> context;
    std::unique_ptr<Engine::GraphicsDevice> device;
    std::shared_ptr<Engine::RenderTexture> screen;
    std::unique_ptr<Engine::DeviceFrameRenderer> renderer;
    Engine::HeadlessPlayer player;
};

} // namespace BenchSupport
