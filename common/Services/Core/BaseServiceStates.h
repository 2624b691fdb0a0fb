#pragma once
#include "common/Services/Core/IBaseServiceStates.h"

namespace Morvane::Service::Core {

// The installation's states as the registry hands them to the services.
class BaseServiceStates : public IBaseServiceStates {
public:
    std::string ServerUrl(RequestType type) override;
    std::string ViewerId() override;
    std::string ChannelId() override;
    VersionNumber AppVersion() override;
    std::string Language() override;
};

} // namespace Morvane::Service::Core
