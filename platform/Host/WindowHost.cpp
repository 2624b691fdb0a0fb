#include "platform/Host/WindowHost.h"

#include "platform/Audio/AudioOutput.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Host/FramePacer.h"
#include "platform/Host/Player.h"
#include "platform/Input/InputDevices.h"
#include "platform/Input/SdlInput.h"
#include "platform/Input/SensorDriver.h"
#include "platform/Rendering/DeviceFrameRenderer.h"
#include "platform/Rendering/OpenGL/GLContext.h"
#include "platform/Rendering/OpenGL/GraphicsDevice.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include <dlfcn.h>

namespace Engine {

namespace {

std::atomic<bool> raiseRequested{false};
std::atomic<bool> fullscreenToggleRequested{false};
std::atomic<bool> fullscreenOn{false};

class SdlContext final : public GLContext {
public:
    SdlContext(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {}
    ~SdlContext() override { SDL_GL_DeleteContext(context_); }
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

#if defined(__SANITIZE_ADDRESS__)
// SDL loads the X and GL libraries at run time and unloads them on quit; the leak
// checker then cannot name them, so its suppressions for them cannot match. Keep
// them loaded for the life of the process in sanitizer builds.
void PinWindowSystemLibraries() {
    for (const char* lib :
         {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libX11.so.6", "libX11-xcb.so.1", "libXext.so.6",
          "libXcursor.so.1", "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2", "libXss.so.1", "libXxf86vm.so.1",
          "libxkbcommon.so.0", "libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}
#endif

// Input and window events end a rest; the host's own wake-up only brings a frame.
std::atomic<bool> inputArrived{false};
std::atomic<bool> wakePending{false};
Uint32 wakeEvent = 0;

bool IsInput(Uint32 type) {
    return type == SDL_WINDOWEVENT || (type >= SDL_KEYDOWN && type < SDL_CLIPBOARDUPDATE) ||
           (type >= SDL_DROPFILE && type <= SDL_DROPCOMPLETE);
}

// Sees every event as it is queued, whoever queues it.
int NoteEvent(void*, SDL_Event* e) {
    if (IsInput(e->type)) inputArrived = true;
    return 1;
}

// Any thread; one queued wake-up is enough until the next pump.
void PushWake() {
    if (wakePending.exchange(true)) return;
    SDL_Event e{};
    e.type = wakeEvent;
    SDL_PushEvent(&e);
}

// Asleep until an event is queued or the time is up (a minute at the most).
void WaitForEvent(double seconds) {
    const int ms = static_cast<int>(std::ceil(std::min(seconds, 60.0) * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void ReportSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    Screen::SetSize(w, h);
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen::SetDpi(dpi);
}

} // namespace

bool WindowHost::HiddenAfter(int windowEvent, bool hidden) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: return true;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED: return false;
    default: return hidden;
    }
}

void WindowHost::KeepAwake(bool awake) {
    // SDL starts with the screen saver off; the first call always decides.
    static int inhibited = -1;
    if (int(awake) == inhibited) return;
    inhibited = int(awake);
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool WindowHost::PumpEvents(const WindowInput& input, const std::function<void(int)>& onWindow) {
    SdlInput::BeginFrame();
    auto flip = [](int y) { return static_cast<float>(Screen::height() - 1 - y); };
    // The left button is a finger while held; the devices know whether it is.
    auto pressed = [] {
        auto& mouse = InputDevices::Current().mouse;
        return mouse && mouse->left;
    };
    bool running = true;
    // The close button sends a close, then the quit SDL adds for the last window.
    bool closeHandled = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        SdlInput::Handle(e, Screen::height());
        switch (e.type) {
        case SDL_QUIT:
            if (!closeHandled) running = false;
            closeHandled = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && input.close) {
                input.close();
                closeHandled = true;
            }
            if (onWindow) onWindow(e.window.event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (input.key) input.key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && input.touch)
                input.touch(e.type == SDL_MOUSEBUTTONDOWN ? WindowInput::Phase::Began : WindowInput::Phase::Ended,
                            Vector2(static_cast<float>(e.button.x), flip(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (input.mouseMove) input.mouseMove(Vector2(static_cast<float>(e.motion.x), flip(e.motion.y)));
            if (pressed() && input.touch)
                input.touch(WindowInput::Phase::Moved, Vector2(static_cast<float>(e.motion.x), flip(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (input.wheel) input.wheel(e.wheel.preciseY);
            break;
        default: break;
        }
    }
    return running;
}

int WindowHost::Run(Player& player, const Options& o, WindowInput input) {
#if defined(__SANITIZE_ADDRESS__)
    PinWindowSystemLibraries();
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("WindowHost.Run: no video device: ") + SDL_GetError());
        return -1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext raw = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!raw || epoxy_gl_version() < 45) {
        Debug::LogError(std::string("WindowHost.Run: no OpenGL 4.5 core window: ") + SDL_GetError());
        if (raw) SDL_GL_DeleteContext(raw);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return -1;
    }
    int frames = 0;
    {
        SdlContext context(window, raw);
        SDL_GL_SetSwapInterval(1);
        Debug::Log("WindowHost: OpenGL " + GLContext::Describe());
        ReportSize(window);
        GraphicsDevice device;
        DeviceFrameRenderer renderer(device, [&context] { context.SwapBuffers(); });
        player.SetRenderer(&renderer);
        // Without a sound device the sources only keep time, as headless.
        AudioOutput::Open();
        SdlInput::Attach();
        // NOCTILO_SENSORS unset: no device, so the sensor mode stays unavailable.
        SensorDriver::Current().ConfigureFromEnvironment();
        bool running = true;
        bool hidden = false;
        // Vsync may slow frames further, but the target rate always holds.
        FramePacer pacer;
        std::optional<RestPolicy> rest;
        if (o.rest) {
            rest.emplace(o.restRule, [&pacer] { return pacer.now(); });
            wakeEvent = SDL_RegisterEvents(1);
            if (wakeEvent != static_cast<Uint32>(-1)) FrameDemand::SetWaker(&PushWake);
            SDL_AddEventWatch(&NoteEvent, nullptr);
        }
        auto onWindow = [&](int event) {
            if (event == SDL_WINDOWEVENT_SIZE_CHANGED) ReportSize(window);
            else if (event == SDL_WINDOWEVENT_FOCUS_GAINED) player.SetFocus(true);
            else if (event == SDL_WINDOWEVENT_FOCUS_LOST) player.SetFocus(false);
            hidden = HiddenAfter(event, hidden);
        };
        while (running && !player.quitRequested() && !Application::isQuitRequested() &&
               (o.maxFrames < 0 || frames < o.maxFrames)) {
            if (rest && !hidden) WaitForEvent(rest->Wait(Time::targetFrameRate()));
            // Cleared before the pump: a post from now on queues a wake-up the pump does not take.
            wakePending = false;
            running = PumpEvents(input, onWindow);
            if (!running) break;
            if (raiseRequested.exchange(false)) {
                SDL_RestoreWindow(window);
                SDL_RaiseWindow(window);
            }
            if (fullscreenToggleRequested.exchange(false)) {
                // The desktop's own size, so the mode never changes under other windows.
                const bool on = !fullscreenOn.load();
                if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreenOn = on;
                else Debug::LogWarning(std::string("WindowHost.ToggleFullScreen: ") + SDL_GetError());
                ReportSize(window);
            }
            SensorDriver::Current().Step(InputDevices::Current(), Time::realtimeSinceStartupAsDouble());
            KeepAwake(Screen::sleepTimeout() == Screen::NeverSleep);
            // Nothing to show: no frames, and the core sleeps.
            if (hidden) {
                pacer.Idle();
                continue;
            }
            if (rest && inputArrived.exchange(false)) rest->NoteInput();
            FrameDemand::SetAfterRest(rest && rest->Rested());
            const double step = pacer.BeginFrame(Time::targetFrameRate());
            if (rest) rest->FrameBegan();
            if (player.RunFrame(step)) ++frames;
            else pacer.Idle();
            const FrameDemand::Asked asked = FrameDemand::Take();
            if (rest) rest->FrameEnded(asked, Time::targetFrameRate());
        }
        if (rest) {
            SDL_DelEventWatch(&NoteEvent, nullptr);
            FrameDemand::SetWaker(nullptr);
            FrameDemand::SetAfterRest(false);
        }
        player.SetRenderer(nullptr);
        AudioOutput::Close();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return frames;
}

void WindowHost::RequestRaise() {
    raiseRequested = true;
    FrameDemand::Wake();
}

void WindowHost::RequestFullScreenToggle() {
    fullscreenToggleRequested = true;
    FrameDemand::Wake();
}

bool WindowHost::IsFullScreen() { return fullscreenOn; }

} // namespace Engine
