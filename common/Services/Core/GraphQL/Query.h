#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Services/Core/GraphQL/QueryRequest.h"

namespace Morvane::Service::Core::GraphQL {

// The GraphQL transport: persisted-query GET with a POST fallback, ETag
// revalidation through the response cache, one routine per exchange on the
// main thread. A revalidated answer is read and parsed on the pool and comes
// back as a tree, so a cache hit costs the main thread no parse. Holds no
// per-request state.
class Query {
public:
    enum class Status { Complete = 0, Error = 1, PersistedQueryNotFound = 2 };
    // The tree is the text already parsed, when that was done off the main thread; else null.
    using QueryCompletion = std::function<void(Status status, const std::optional<std::string>& text,
                                               const std::shared_ptr<const Json>& tree)>;
    // Seconds one exchange may take before it fails (60); tests shorten it.
    static double RequestTimeout();
    static void SetRequestTimeout(double seconds);

    Query();

    void Post(std::shared_ptr<const QueryRequest> request, const std::optional<Json>& variables,
              const std::string& address, const HeaderMap& header, QueryCompletion completion, bool skipCachedRequest);

    // Whether an answer with this Cache-Control value may be stored.
    static bool NeedCache(const std::optional<std::string>& cacheControl);
    static std::string GetUrl(const std::string& address, const QueryRequest& request, const Json& extensions,
                              const Json* variables);
    static std::string PostBody(const QueryRequest& request, const Json& extensions, const Json* variables);
    static bool IsPersistedQueryNotFound(const std::string& text);
    static bool IsPersistedQueryNotFound(const Json& node);
};

} // namespace Morvane::Service::Core::GraphQL
