#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Services/Core/RequestType.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Core::GraphQL {

// Header fields in the order they were set; setting a name again replaces it.
using HeaderMap = std::vector<std::pair<std::string, std::string>>;
void SetHeader(HeaderMap& headers, const std::string& name, const std::string& value);

// One GraphQL operation and where its answer goes.
class QueryRequest {
public:
    enum class Status { Complete = 0, ConnectionError = 1, ParseDataError = 2, DataError = 3 };
    // (tag, status, node); the node is null when absent.
    using ParseQueryDelegate = std::function<void(const std::string& tag, Status status, const Json* node)>;

    QueryRequest(std::string queryName, std::string scheme);
    QueryRequest(std::string queryName, std::string scheme, ParseQueryDelegate completion);
    QueryRequest(std::string queryName, RequestType type, std::string scheme, ParseQueryDelegate completion);
    QueryRequest(std::string queryName, RequestType type, std::string scheme, std::optional<HeaderMap> customHeader,
                 ParseQueryDelegate completion);

    std::string QueryName;
    std::string Scheme;
    RequestType Type() const { return type_; }
    std::optional<HeaderMap> Header;
    std::vector<std::string> Tags;
    ParseQueryDelegate Completion;

    // True when the document's operation is a mutation, read from the
    // document's grammar rather than a text search, so a mutation can never
    // go out as a cacheable GET.
    bool IsMutation() const;
    static bool IsMutationDocument(std::string_view document);

    // Turns one answer into completion calls: one per tag on success,
    // exactly one on failure.
    void Parse(Status status, const Json* node) const;
    void ParseErrors(const Json* node) const;

private:
    RequestType type_ = RequestType::Main;
};

std::string StatusName(QueryRequest::Status status);

} // namespace Morvane::Service::Core::GraphQL
