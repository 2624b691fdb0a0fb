#pragma once

namespace Engine {

// The screen (or window, or off-screen target) in pixels. The host sets the
// size as it changes; tests set it directly.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

} // namespace Engine
