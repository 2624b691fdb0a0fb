#pragma once
#include "common/Services/Core/IServiceStates.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Core::GraphQL {

class QueryRequestHelper {
public:
    // The maker's installed apps as a JSON array of strings, for a query variable.
    static Json InstalledApps(IServiceStates& states);
};

} // namespace Morvane::Service::Core::GraphQL
