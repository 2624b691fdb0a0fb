#pragma once
#include <string>

#include "common/Services/Ads/AdUnitType.h"

namespace Morvane::Service::Ads {

// One ad unit as its network's SDK knows it. Equal by type and id.
struct AdUnitInfo {
    std::string Id;
    AdUnitType Type = AdUnitType::MOBILEADS;

    friend bool operator==(const AdUnitInfo& a, const AdUnitInfo& b) { return a.Type == b.Type && a.Id == b.Id; }
};

} // namespace Morvane::Service::Ads
