/*
 * Finds a type's name by using its value as a table index.
 */
#include "sky/Data/SkyObjectType.h"

#include <array>

namespace Morvane::Sky {

std::string ToString(SkyObjectType type) {
    static constexpr std::array<const char*, 14> kNames{
        "None",     "Star",  "Planet", "Constellation", "DeepSpace", "MeteorShower",   "Satellite",
        "Asteroid", "Dwarf", "Comet",  "Mission",       "UFO",       "SatelliteGroup", "LastSkyObjectType"};
    // A negative value becomes a huge index and so is written as its number.
    auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(type));
}

} // namespace Morvane::Sky
