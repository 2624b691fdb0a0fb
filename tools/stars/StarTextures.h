#pragma once
#include "platform/Core/Geometry/Color.h"

#include <array>
#include <cstdint>
#include <vector>

// The star sprites as PNG mip images, smallest first: the 2 x 4 colour atlas of
// the coloured stars (a cell per 16 colour indices of the B-V table) and the one
// white disc of the small chain. A disc is bright in the middle and ends at the
// cell's edge, so the drawn radius is the sprite's half size.
class StarTextures {
public:
    // 128 colours by B-V colour index: pale blue to white to orange.
    static const std::array<Engine::Color, 128>& ColorTableBV();
    // Brightness of a disc at r (0 centre, 1 edge).
    static float Disc(float r);
    static std::vector<std::vector<uint8_t>> MainAtlas();
    static std::vector<std::vector<uint8_t>> SecondDisc();
};
