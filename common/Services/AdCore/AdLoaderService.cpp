/*
 * Posts the units query and takes its answer apart by tag: one callback either hands the node to
 * the caller or stores the country code and raises the event.
 */
#include "common/Services/AdCore/AdLoaderService.h"

#include "common/Services/AdCore/QueryDetails.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "platform/Core/Debug.h"

#include <memory>

namespace Morvane::Service::AdCore {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

void AdLoaderService::SendRequest(const Json& variables, Core::IBaseServiceStates* states, Completion completion) {
    // An answer that arrives after the service went stores nothing.
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<QueryRequest>(
        QueryDetails::QueryName, Core::RequestType::Ads, QueryDetails::ChannelDetails(),
        [this, alive, completion = std::move(completion)](const std::string& tag, QueryRequest::Status status,
                                                          const Json* node) {
            // Any other status ends here with a log line, so a caller waiting for units hears
            // nothing of a failure.
            if (status != QueryRequest::Status::Complete) {
                Engine::Debug::LogError("AdLoader.FillAdUnits: " + Core::GraphQL::StatusName(status) + ", tag: " + tag);
                return;
            }
            if (tag == QueryDetails::AdUnitsTag) {
                // Needs no alive check, because the lambda owns the completion and no member is
                // touched.
                if (completion) completion(tag, status, node);
            } else if (tag == QueryDetails::CountryCodeTag && node && !alive.expired()) {
                OnCountryCode(*node);
            }
        });
    request->Tags = {QueryDetails::AdUnitsTag, QueryDetails::CountryCodeTag};
    QueryPool::Post(request, variables, states, false);
}

void AdLoaderService::OnCountryCode(const Json& node) {
    // Text is taken without its JSON quotes; any other kind is kept as its JSON text, so a number
    // 7 becomes "7".
    countryCode_ = node.is_string() ? node.get<std::string>() : node.dump();
    CountryCodeUpdated.Raise(*countryCode_);
}

} // namespace Morvane::Service::AdCore
