/*
 * Runs a HeadlessPlayer for a set number of frames with a fixed step of 1/60 s, drawing into a
 * render texture that stands in for the window. Run sets up the GL context, device and renderer,
 * steps the player, lets Settle add frames while background work goes on, and then reads the
 * texture back and passes the PNG to WriteFile. Time here is the player's stepped clock, so the
 * waits count simulated seconds.
 */
#include "platform/Host/HeadlessHost.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SensorDriver.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Rendering/RenderTexture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Time/Time.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Engine {

bool HeadlessHost::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".part";
    {
        // The block closes the stream before the rename, so the file is moved with its buffered
        // bytes written out.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            Debug::LogError("HeadlessHost.Screenshot: cannot write " + path);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // This reuses ec, so the reason for the failed rename is lost by the time the line is
        // logged.
        std::filesystem::remove(temporary, ec);
        Debug::LogError("HeadlessHost.Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

// Calls o.busy without testing it, so the caller must have set it. idleFrames carries on from Run:
// after three idle frames and settleFrames of 120, 117 more are enough, while one busy answer sets
// the count back to 0.
void HeadlessHost::Settle(const Options& o, int idleFrames, const std::function<bool()>& running,
                          const std::function<void()>& step) {
    // The player's clock moves by 1/60 s per step, so the default 30 seconds allow about 1800
    // extra frames, however long they really take.
    const double until = Time::realtimeSinceStartupAsDouble() + o.settleSeconds;
    int extra = 0;
    while (idleFrames < o.settleFrames && running()) {
        if (Time::realtimeSinceStartupAsDouble() > until) {
            Debug::LogWarning("HeadlessHost.Settle: background work still running after " + std::to_string(extra) +
                              " more frames; the picture is taken as it is");
            return;
        }
        step();
        ++extra;
        idleFrames = o.busy() ? 0 : idleFrames + 1;
    }
    if (extra) Debug::Log("HeadlessHost.Settle: " + std::to_string(extra) + " more frames");
}

bool HeadlessHost::Run(HeadlessPlayer& player, const Options& o) {
    // Declared outside the block below, so that the device, the screen texture and the renderer
    // are destroyed while the context still exists.
    auto context = HeadlessGLContext::Create();
    if (!context) return false;
    Debug::Log("HeadlessHost: OpenGL " + GLContext::Describe());
    bool ok = true;
    {
        GraphicsDevice device;
        Screen::SetSize(o.width, o.height);
        auto screen = std::make_shared<RenderTexture>(o.width, o.height, 24);
        screen->name = "Screen";
        device.SetScreenTarget(screen);
        DeviceFrameRenderer renderer(device);
        player.SetRenderer(&renderer);
        // As in the window: NOCTILO_SENSORS and a NOCTILO_SENSOR_TRACE script the device.
        SensorDriver::Current().ConfigureFromEnvironment();
        const auto running = [&] { return !Application::isQuitRequested() && !player.quitRequested(); };
        // The sensors are stepped first, so the frame sees their new values; they get the time
        // from before player.Step advances the clock.
        const auto step = [&] {
            SensorDriver::Current().Step(InputDevices::Current(), Time::realtimeSinceStartupAsDouble());
            player.Step(1.0 / 60.0);
        };
        int idleFrames = 0;
        // A quit request ends the loop early, but the screenshot is still taken from what has been
        // drawn.
        for (int i = 0; i < o.frames && running(); ++i) {
            step();
            idleFrames = o.busy && o.busy() ? 0 : idleFrames + 1;
        }
        if (o.busy) Settle(o, idleFrames, running, step);
        if (!o.screenshot.empty()) {
            std::vector<Color32> pixels = device.ReadPixels(screen, 0, 0, o.width, o.height);
            Texture2D image(o.width, o.height, TextureFormat::RGBA32, false);
            for (Color32& c : pixels) c.a = 255; // a screenshot is opaque, as the window shows it
            // Each part runs only if the one before it succeeded, so a failed read-back never
            // replaces an existing picture.
            ok = !pixels.empty() && image.SetPixels32(pixels) && WriteFile(o.screenshot, image.EncodeToPNG());
            if (ok) Debug::Log("HeadlessHost: wrote " + o.screenshot);
        }
        // The renderer is a local of this block and the player outlives it, so the pointer must be
        // cleared here.
        player.SetRenderer(nullptr);
    }
    return ok;
}

} // namespace Engine
