#pragma once
#include <string>
#include <vector>

#include "common/Services/Ads/AdUnit.h"

namespace Morvane::Service::Ads {

// One ad point: its id and its units in priority order.
struct AdInfo {
    std::string AdID;
    std::vector<AdUnit> AdUnits;

    // The index of the first unit with this unit info; -1 for none or an empty id.
    int GetAdUnitIndex(const AdUnitInfo& info) const {
        if (info.Id.empty()) return -1;
        for (size_t i = 0; i < AdUnits.size(); ++i)
            if (AdUnits[i].UnitInfo == info) return static_cast<int>(i);
        return -1;
    }

    friend bool operator==(const AdInfo& a, const AdInfo& b) { return a.AdID == b.AdID && a.AdUnits == b.AdUnits; }
};

} // namespace Morvane::Service::Ads
