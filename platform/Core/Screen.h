#pragma once
#include "platform/Core/Geometry/Rect.h"

namespace Engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The drawing surface as the application sees it. The window host (or a test)
// reports the size; headless it is 1280 x 720 until set.
class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 0 when unknown.
    static float dpi();
    // Whole screen unless the host reports insets; origin bottom-left.
    static Rect safeArea();
    static ScreenOrientation orientation();
    // Which orientations automatic rotation may turn to (none until allowed).
    static bool IsAutorotateAllowed(ScreenOrientation o);
    static void SetAutorotateAllowed(ScreenOrientation o, bool allowed);
    static bool fullScreen();

    // Sleep after inactivity: never, or as the system is set (the default).
    // The window host inhibits the screen saver while it is never.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Asks for a size; the host applies it (headless: at once). Never forces full
    // screen on the desktop: the flag is only stored.
    static void SetResolution(int width, int height, bool fullScreen);

    // Host and test hooks.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    static void SetOrientation(ScreenOrientation o);
    static void ResetForTests();
};

} // namespace Engine
