#pragma once
#include <SDL2/SDL.h>

namespace Engine {

// Fills the input devices from SDL events for the desktop host: the left
// mouse button is touch 0 (the app is written for touch screens), the mouse
// and keyboard are devices of their own. Positions are pixels from the
// bottom-left corner.
class SdlInput {
public:
    // The desktop's devices: touch screen, mouse, keyboard.
    static void Attach();
    // Call once per frame before the frame's events: ages touch phases and
    // clears this-frame states.
    static void BeginFrame();
    static void Handle(const SDL_Event& event, int windowHeight);
};

} // namespace Engine
