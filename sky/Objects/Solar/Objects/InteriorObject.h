#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Sky {

// One layer of a body's cut-away view; a body's layers go by ascending number.
struct InteriorObject {
    std::string name;
    std::int32_t parentID = 0;
    std::int32_t layer = 0;
    float radius = 0;
    float angle = 0;
};

} // namespace Morvane::Sky
