#pragma once
// What the virtual display shows of the test's window, read back from the X server:
// the real window's picture as a user sees it, for window tests to check and keep.
#include <string>
#include <vector>

#include "platform/Core/Geometry/Color.h"

namespace TestSupport {

struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<Engine::Color32> pixels; // bottom row first, as render targets read back
    Engine::Color32 At(int x, int yFromBottom) const { return pixels[static_cast<size_t>(yFromBottom) * width + x]; }
};

// The current SDL window's picture; empty without a display or window.
ScreenPicture CaptureWindow();
// Kept in the build tree's test-pictures folder as `name`.png, to be looked at after the run.
std::string KeepPicture(const ScreenPicture& picture, const std::string& name);

} // namespace TestSupport
