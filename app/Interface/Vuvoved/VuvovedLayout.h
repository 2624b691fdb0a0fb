#pragma once
#include <array>

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo::Vuvoved {

// Where the earlier Vuv Oved screen puts its pictures and blocks, in points
// from the content's lower-left corner: the four planets around the Sun's
// block, the Moon's block beside the arrow that carries the Moon roll.
// Positions are lower-left corners rounded to whole pixels. Stateless.
struct VuvovedLayout {
    enum Planet { Venus = 0, Mars = 1, Jupiter = 2, Saturn = 3 };

    struct Input {
        float width = 0, height = 0; // the content less its left and bottom borders
        float barHeight = 0;
        bool portrait = true;
        float venusInitialWidth = 1;   // the Venus picture's design width
        Engine::Vector2 block;         // a planet's (and the Moon's) block size
        Engine::Vector2 sunBlock;      // the Sun's block size
        Engine::Vector2 portraitArrow; // the arrows' design sizes
        Engine::Vector2 landscapeArrow;
        float pixelScale = 1;
    };

    float sunSide = 0;    // the Sun picture's side
    float planetSide = 0; // each planet picture's side
    float ringsScale = 1; // Saturn's rings against their design size
    std::array<Engine::Vector2, 4> sprite{}, info{};
    Engine::Vector2 sunInfo, moonInfo;
    Engine::Vector2 arrowSize, arrowPosition;
    float moonOffset = 0, moonCoef = 0;

    static VuvovedLayout Compute(const Input& in);
};

} // namespace Morvane::Noctilo::Vuvoved
