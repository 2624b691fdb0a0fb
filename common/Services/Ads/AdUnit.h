#pragma once
#include <string>

#include "common/Services/Ads/AdUnitInfo.h"

namespace Morvane::Service::Ads {

// One entry of an ad point's waterfall. Equal by unit info only: a new name
// or panel choice alone does not change the rules.
struct AdUnit {
    AdUnitInfo UnitInfo;
    std::string Name; // the rule's "unitID"; empty when absent
    bool UsePanel = false;

    friend bool operator==(const AdUnit& a, const AdUnit& b) { return a.UnitInfo == b.UnitInfo; }
};

} // namespace Morvane::Service::Ads
