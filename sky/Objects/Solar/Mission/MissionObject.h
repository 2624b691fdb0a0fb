#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Sky {

// What every mission record carries; the kinds below add where the craft is.
struct MissionObject {
    std::int32_t id = 0;
    std::int32_t parent = 0; // id of the planet-kind body the mission belongs to
    std::string name;
    std::string modelTag;

    virtual ~MissionObject() = default;
};

} // namespace Morvane::Sky
