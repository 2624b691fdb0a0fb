#pragma once
#include <memory>

#include "common/Services/Ads/AdUnitInfo.h"
#include "common/Services/Ads/IInterstitialAd.h"

namespace Morvane::Service::Ads {

// Makes the adapter of a unit's network: mobile ads, video ads, the audience
// network and mediation; none for the other types.
class NetworkAdFactory {
public:
    static std::shared_ptr<IInterstitialAd> Create(const AdUnitInfo& unit);
};

} // namespace Morvane::Service::Ads
