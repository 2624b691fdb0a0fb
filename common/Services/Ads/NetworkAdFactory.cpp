#include "common/Services/Ads/NetworkAdFactory.h"

#include "platform/Core/Debug.h"

namespace Morvane::Service::Ads {

std::shared_ptr<IInterstitialAd> NetworkAdFactory::Create(const AdUnitInfo& unit) {
    Engine::Debug::LogWarning("NetworkAdFactory.Create: no adapter for " + AdUnitTypeName(unit.Type) +
                              " in this build");
    return nullptr;
}

} // namespace Morvane::Service::Ads
