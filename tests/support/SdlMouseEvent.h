#pragma once
// The left mouse button going down or up at a pixel, as the window's event pump receives it.
#include <SDL.h>

namespace TestSupport {

inline SDL_Event LeftButtonEvent(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = 1;
    return e;
}

} // namespace TestSupport
