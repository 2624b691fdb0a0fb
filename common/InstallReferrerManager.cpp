#include "common/InstallReferrerManager.h"

#include "common/Network/LogRedaction.h"
#include "platform/Core/Debug.h"

namespace Morvane {

void InstallReferrerManager::Init() {}

void InstallReferrerManager::RegisterAppOpenWithDeepLink(const std::string& link) {
    Engine::Debug::Log("InstallReferrerManager.RegisterAppOpenWithDeepLink: not reported on this system: " +
                       Network::LogRedaction::Link(link));
}

} // namespace Morvane
