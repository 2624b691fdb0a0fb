#pragma once
#include <memory>
#include <optional>

#include "common/Services/Core/GraphQL/Query.h"
#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Services/Core/IBaseServiceStates.h"

namespace Morvane::Service::Core::GraphQL {

// Where every GraphQL request is posted: adds the identity headers, picks the
// server and splits the answer into the request's completion calls. Main thread;
// completions run on it in a later turn.
class QueryPool {
public:
    static Query& GraphQuery();
    static void Post(std::shared_ptr<QueryRequest> request, IBaseServiceStates* states);
    static void Post(std::shared_ptr<QueryRequest> request, const std::optional<Json>& queryVariables,
                     IBaseServiceStates* states, bool skipCachedRequest = false);
    // With a tree the text was parsed already (off the main thread) and is not read again.
    static void QueryCompletion(const QueryRequest& request, Query::Status status,
                                const std::optional<std::string>& text,
                                const std::shared_ptr<const Json>& tree = nullptr);
};

} // namespace Morvane::Service::Core::GraphQL
