#pragma once
#include <string>

#include "common/Initializer/Contracts/IBaseServiceStates.h"
#include "common/Services/Core/RequestType.h"
#include "common/Utils/VersionNumber.h"

namespace Morvane::Service::Core {

// What the GraphQL client needs to know about the installation.
class IBaseServiceStates : public Initializer::IBaseServiceStates {
public:
    // Base address (scheme and host, no path) of the server of that kind.
    virtual std::string ServerUrl(RequestType type) = 0;
    virtual std::string ViewerId() = 0;
    virtual std::string ChannelId() = 0;
    virtual VersionNumber AppVersion() = 0;
    virtual std::string Language() = 0;
};

} // namespace Morvane::Service::Core
