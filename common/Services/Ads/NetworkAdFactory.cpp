/*
 * Maps a unit's type to its network adapter and returns a new one, with its own copy of the unit,
 * on each call.
 */
#include "common/Services/Ads/NetworkAdFactory.h"

#include "common/Services/Ads/MediationInterstitialAd.h"
#include "common/Services/Ads/MobileAdsInterstitialAd.h"
#include "common/Services/Ads/SocialAudienceInterstitialAd.h"
#include "common/Services/Ads/VideoNetworkInterstitialAd.h"

namespace Morvane::Service::Ads {

// Creation can already have effects: the video adapter starts its SDK in the constructor.
std::shared_ptr<IInterstitialAd> NetworkAdFactory::Create(const AdUnitInfo& unit) {
    switch (unit.Type) {
    case AdUnitType::MOBILEADS: return std::make_shared<MobileAdsInterstitialAd>(unit);
    case AdUnitType::VIDEONETWORK: return std::make_shared<VideoNetworkInterstitialAd>(unit);
    case AdUnitType::SOCIALAUDIENCE: return std::make_shared<SocialAudienceInterstitialAd>(unit);
    case AdUnitType::MEDIATION: return std::make_shared<MediationInterstitialAd>(unit);
    // Callers must be ready for null, the answer for a type without an adapter here.
    default: return nullptr;
    }
}

} // namespace Morvane::Service::Ads
