#pragma once
#include <string>
#include <vector>

#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Core {

// The base states with the device's zone and the maker's installed apps.
class IServiceStates : public IBaseServiceStates {
public:
    virtual std::string TimeZoneOffset() = 0;
    virtual std::string TimeZoneName() = 0;
    virtual std::vector<std::string> InstalledApps() = 0;
    virtual Event<>& StatesUpdated() = 0;
    virtual void Update() = 0;
};

} // namespace Morvane::Service::Core
