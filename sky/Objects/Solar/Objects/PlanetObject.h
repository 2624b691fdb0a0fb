#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Sky {

// A row of the legacy objects database's planet table. Plain data; the units
// of radius and the meaning of hasModel are those of the data source.
struct PlanetObject {
    std::int32_t id = 0;
    std::string name;
    std::int32_t parentID = 0;
    float radius = 0;
    float fakeRadiusScale = 0;
    bool selectable = false;
    std::int32_t hasModel = 0;
    bool hasMissions = false;
    float albedo = 0;

    // "id:parent:name radius:R fakeRadiusScale:S", numbers in the default format.
    std::string ToString() const;
};

} // namespace Morvane::Sky
