#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Sky {

// One named surface feature: where its label sits on the unit sphere (Y up,
// longitude from X toward Z), its size and its category. Equal features share
// category and name.
struct FeatureData {
    Engine::Vector3 loc;
    std::string name;
    float drawSize = -1;    // label size over the body's radius, set when the atlas loads
    float lat = 0, lon = 0; // degrees
    int32_t kind = 0;       // category index
    float realSize = 0;     // km

    bool operator==(const FeatureData& o) const { return kind == o.kind && name == o.name; }
    size_t Hash() const { return static_cast<size_t>(kind) + 31 * std::hash<std::string>()(name); }
};

// Category, then name.
struct FeatureComparer {
    bool operator()(const FeatureData& a, const FeatureData& b) const;
};

} // namespace Morvane::Sky
