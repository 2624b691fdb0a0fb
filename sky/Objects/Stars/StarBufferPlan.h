#pragma once
#include "sky/Objects/Stars/StarQuad.h"

#include <optional>
#include <vector>

namespace Morvane::Sky {

// How the prepared star buffers are filled from the catalogue: the coloured stars
// (magnitude index at least 3.35) share buffers 0 and 1, the small chain fills
// buffers 2 to 8 in turn, and every buffer runs by decreasing size, so that the
// stars brighter than any magnitude are a prefix of each buffer.
class StarBufferPlan {
public:
    static constexpr int kColouredBuffers = 2;
    static constexpr int kPreparedBuffers = 9;

    // The star's size in its buffer: the magnitude index x 0.5.
    static float Size(const StarEntry& star) { return StarQuad::MagnitudeIndex(star.magnitude) * 0.5f; }

    // None (with a log line) when the stars do not fit: a buffer never holds more
    // than 16384. Equal sizes keep the order of their ids.
    static std::optional<std::vector<std::vector<StarEntry>>> Split(std::vector<StarEntry> stars);
};

} // namespace Morvane::Sky
