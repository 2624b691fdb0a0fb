#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Sky {

// One line of a constellation figure, between two stars.
struct StarsPair {
    std::int32_t constellationID = 0;
    std::int32_t star1 = 0;
    std::int32_t star2 = 0;

    std::string ToString() const {
        return "[StarsPair: constellationID=" + std::to_string(constellationID) + ", star1=" + std::to_string(star1) +
               ", star2=" + std::to_string(star2) + "]";
    }
};

} // namespace Morvane::Sky
