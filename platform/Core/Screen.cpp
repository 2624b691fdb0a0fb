/*
 * Holds the screen's properties in one process-wide record behind one mutex. Each getter copies a
 * value out under the lock and each setter stores one, so calls may come from different threads.
 * Nothing here touches a real window; values change only through the setters.
 */
#include "platform/Core/Screen.h"

#include <mutex>
#include <optional>

namespace Engine {

namespace {

struct ScreenState {
    std::mutex mutex;
    int width = 1280;
    int height = 720;
    float dpi = 0.0f;
    // Empty means the whole screen, so the area follows later size changes until SetSafeArea
    // stores one.
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool fullScreen = false;
    int sleepTimeout = Screen::SystemSetting;
    bool autorotate[5] = {};
};

// Built on the first call, which the language makes thread-safe, so it also works from other
// static initialisers.
ScreenState& S() {
    static ScreenState s;
    return s;
}

} // namespace

int Screen::width() {
    std::lock_guard lock(S().mutex);
    return S().width;
}

int Screen::height() {
    std::lock_guard lock(S().mutex);
    return S().height;
}

float Screen::dpi() {
    std::lock_guard lock(S().mutex);
    return S().dpi;
}

Rect Screen::safeArea() {
    std::lock_guard lock(S().mutex);
    // Width and height are read under one lock, so they come from the same SetSize.
    return S().safeArea.value_or(Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height)));
}

ScreenOrientation Screen::orientation() {
    std::lock_guard lock(S().mutex);
    return S().orientation;
}

bool Screen::fullScreen() {
    std::lock_guard lock(S().mutex);
    return S().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // This must come before the lock: SetSize takes the same mutex, which is not recursive. A size
    // it refuses still lets the flag below be stored.
    SetSize(width, height);
    std::lock_guard lock(S().mutex);
    S().fullScreen = fullScreen;
}

void Screen::SetSize(int width, int height) {
    // One bad side rejects the pair: (0, 600) leaves both width and height as they were.
    if (width <= 0 || height <= 0) return;
    std::lock_guard lock(S().mutex);
    S().width = width;
    S().height = height;
}

void Screen::SetDpi(float dpi) {
    std::lock_guard lock(S().mutex);
    S().dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    std::lock_guard lock(S().mutex);
    S().safeArea = area;
}

void Screen::SetOrientation(ScreenOrientation o) {
    std::lock_guard lock(S().mutex);
    S().orientation = o;
}

bool Screen::IsAutorotateAllowed(ScreenOrientation o) {
    // Orientations count from 1 and slots from 0: Portrait (1) uses slot 0 and LandscapeRight (4)
    // slot 3. AutoRotation gives 4, which is refused as it is no direction to turn to.
    int i = static_cast<int>(o) - 1;
    std::lock_guard lock(S().mutex);
    return i >= 0 && i < 4 && S().autorotate[i];
}

void Screen::SetAutorotateAllowed(ScreenOrientation o, bool allowed) {
    int i = static_cast<int>(o) - 1;
    if (i < 0 || i >= 4) return;
    std::lock_guard lock(S().mutex);
    S().autorotate[i] = allowed;
}

int Screen::sleepTimeout() {
    std::lock_guard lock(S().mutex);
    return S().sleepTimeout;
}

void Screen::SetSleepTimeout(int timeout) {
    std::lock_guard lock(S().mutex);
    S().sleepTimeout = timeout;
}

// Repeats the initial values of ScreenState, so a default changed there must be changed here too.
void Screen::ResetForTests() {
    std::lock_guard lock(S().mutex);
    for (bool& a : S().autorotate) a = false;
    S().width = 1280;
    S().height = 720;
    S().dpi = 0.0f;
    S().safeArea.reset();
    S().orientation = ScreenOrientation::LandscapeLeft;
    S().fullScreen = false;
    S().sleepTimeout = SystemSetting;
}

} // namespace Engine
