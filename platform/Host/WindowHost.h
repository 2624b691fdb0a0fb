#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Host/RestPolicy.h"

#include <functional>
#include <string>

namespace Engine {

class Player;

// What the window reports, for the input layer. Positions are pixels from the
// bottom-left, as screen points are.
struct WindowInput {
    enum class Phase { Began, Moved, Ended };
    // The left mouse button acts as one finger (touch id 0).
    std::function<void(Phase, Vector2 position)> touch;
    std::function<void(Vector2 position)> mouseMove;
    std::function<void(float delta)> wheel;
    // SDL key codes; `down` false on release. Escape is an ordinary key here:
    // the app's hardware-key reader decides what the back key does.
    std::function<void(int key, bool down)> key;
    // The window's close button. Without it the window closes at once; with it the
    // window stays until the app quits. A quit from outside (a signal) always closes.
    std::function<void()> close;
};

// A resizable SDL2 window with an OpenGL 4.5 core context: runs the player's
// frames, reports input and the window size (Screen), quits on close unless
// the input says who decides.
class WindowHost {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Noctilo";
        int maxFrames = -1; // -1 = until closed
        // Off, every pass draws a frame at the target rate. On, the window rests
        // by `restRule` while nothing moves, asleep until input or the next frame due.
        bool rest = false;
        RestPolicy::Options restRule;
    };
    // Frames run, or -1 (with a log line) when no window or context can be made.
    static int Run(Player& player, const Options& options, WindowInput input = {});
    // One frame's events: ages the input devices, then hands every pending SDL
    // event to them and to `input`; window events (SDL ids) go to `onWindow`.
    // False once the window should close. Needs SDL's event subsystem.
    static bool PumpEvents(const WindowInput& input, const std::function<void(int windowEvent)>& onWindow = {});
    // Whether the window is hidden or minimised after this window event (an
    // SDL id), given whether it was before.
    static bool HiddenAfter(int windowEvent, bool hidden);
    // Inhibits the screen saver while awake (the screen's never-sleep setting).
    static void KeepAwake(bool awake);
    // Brings the window to the front (restored when minimised) at the next
    // event pump; any thread. A later start of the app asks for this.
    static void RequestRaise();
    // Switches the window between full screen and a window at the next event pump; any thread.
    static void RequestFullScreenToggle();
    static bool IsFullScreen();
};

} // namespace Engine
