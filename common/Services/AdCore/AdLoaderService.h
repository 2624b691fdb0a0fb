#pragma once
#include <memory>
#include <optional>
#include <string>

#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::AdCore {

// Sends the ad units query to the ad server and splits its answer: the units
// go to the caller, the country code is kept here for whoever targets by it.
// One instance in the service registry. Main thread.
class AdLoaderService {
public:
    using Completion = Core::GraphQL::QueryRequest::ParseQueryDelegate;

    // The caller's completion hears only the "adUnits" field, with Complete.
    void SendRequest(const Json& variables, Core::IBaseServiceStates* states, Completion completion);

    const std::optional<std::string>& CountryCode() const { return countryCode_; }
    // Raised at every answer that carries a code, changed or not.
    Event<const std::string&> CountryCodeUpdated;

private:
    void OnCountryCode(const Json& node);

    std::optional<std::string> countryCode_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::AdCore
