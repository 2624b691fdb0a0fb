#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Sky {

// A kind of surface feature ("Craters"), with the positions of its features
// in the atlas's feature list once loaded.
struct Category {
    std::string name;
    int32_t index = 0; // only while building
    std::string code;  // the feature-type code ("AA")
    std::vector<int32_t> fdIndexes;
};

// By name.
struct CategoryComparer {
    bool operator()(const Category& a, const Category& b) const;
};

} // namespace Morvane::Sky
