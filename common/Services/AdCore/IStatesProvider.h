#pragma once
#include <string>
#include <vector>

#include "common/Services/Core/IServiceStates.h"

namespace Morvane::Service::AdCore {

// The service states of the house ads: the targeting states with the ad unit
// identifiers the app asks for.
class IStatesProvider : public Core::IServiceStates {
public:
    virtual std::vector<std::string> AdUnitIds() = 0;
};

} // namespace Morvane::Service::AdCore
