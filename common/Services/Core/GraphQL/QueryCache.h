#pragma once
#include <optional>
#include <string>

#include "common/Services/Core/GraphQL/QueryRequest.h"

namespace Morvane::Service::Core::GraphQL {

// The last answer to each distinct request, kept on disk with its ETag so the
// next identical request can be revalidated. Entries are grouped by request
// type, so two servers never share an entry or an ETag. Main thread, but for
// the reads of a stored answer, which the pool does on a hit.
class QueryCache {
public:
    static std::string ResponseFolderPath();
    static Json Extensions(const QueryRequest& request);
    static Json Extensions(const QueryRequest& request, const std::string& hash);
    static std::string Hash(const QueryRequest& request);
    static std::string Hash(const Json& variables);
    // H(document), or H(document) + "." + H(variables) when there are variables.
    static std::string Key(const QueryRequest& request, const Json* variables);
    static std::string ResponsePath(const QueryRequest& request, const Json* variables);
    static std::string ResponseEtagPath(const QueryRequest& request, const Json* variables);

    static bool IsResponseExists(const QueryRequest& request, const Json* variables);
    static std::optional<std::string> LoadEtag(const QueryRequest& request, const Json* variables);
    static std::optional<std::string> LoadResponse(const QueryRequest& request, const Json* variables);
    static void SaveResponse(const QueryRequest& request, const Json* variables, const std::string& answer,
                             const std::optional<std::string>& etag);
};

} // namespace Morvane::Service::Core::GraphQL
