/*
 * Turns a request and the installation's states into a call to the transport, and the transport's
 * outcome into calls of the request's Parse. Post finds the server by request type, collects the
 * headers and hands over a callback that leads to QueryCompletion. There a transport failure
 * becomes ConnectionError, an unreadable answer ParseDataError, an answer with errors or without
 * data DataError, and anything else Complete with the data member.
 */
#include "common/Services/Core/GraphQL/QueryPool.h"

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Core::GraphQL {

// Built on first use and shared by all posts, which works because Query keeps no state per
// request.
Query& QueryPool::GraphQuery() {
    static Query query;
    return query;
}

void QueryPool::Post(std::shared_ptr<QueryRequest> request, IBaseServiceStates* states) {
    Post(std::move(request), std::nullopt, states, false);
}

void QueryPool::Post(std::shared_ptr<QueryRequest> request, const std::optional<Json>& queryVariables,
                     IBaseServiceStates* states, bool skipCachedRequest) {
    // A null request is dropped without any completion call.
    if (!request) return;
    if (!states) {
        Engine::Debug::LogError("QueryPool.Post: no service states for " + request->QueryName);
        // Reported through the dispatcher so the completion does not run inside the caller's own
        // call to Post; the capture keeps the request alive until then.
        Dispatcher::Add([request] { request->Parse(QueryRequest::Status::ConnectionError, nullptr); });
        return;
    }
    std::string address = states->ServerUrl(request->Type());
    if (address.empty()) {
        // This build names no server of that kind: nothing to ask.
        Engine::Debug::LogWarning("QueryPool.Post: no server address for " + request->QueryName);
        Dispatcher::Add([request] { request->Parse(QueryRequest::Status::ConnectionError, nullptr); });
        return;
    }
    HeaderMap headers;
    SetHeader(headers, "X-UDTag", states->ViewerId());
    SetHeader(headers, "X-Morvane-App-Id", states->ChannelId());
    SetHeader(headers, "X-Morvane-App-Ver", states->AppVersion().ToString());
    SetHeader(headers, "X-Morvane-OS-Ver", Device::OSVersion().ToString());
    // Applied last, so a request's own header replaces a standard one of exactly the same name.
    if (request->Header) {
        for (auto& [key, value] : *request->Header) SetHeader(headers, key, value);
    }
    // The callback below holds this pointer, so the request lives until its answer even if the
    // caller lets go of it.
    std::shared_ptr<const QueryRequest> shared = request;
    GraphQuery().Post(
        shared, queryVariables, address, headers,
        [shared](Query::Status status, const std::optional<std::string>& text,
                 const std::shared_ptr<const Json>& tree) { QueryCompletion(*shared, status, text, tree); },
        skipCachedRequest);
}

namespace {
// Follows one or two keys down and returns the value as JSON text, so strings keep their quotes.
// For {"extensions":{"code":"X"}} the keys "extensions" and "code" give "X" in quotes; a missing
// step gives null.
std::string JsonText(const Json& node, const char* a, const char* b = nullptr) {
    const Json* at = &node;
    for (const char* key : {a, b}) {
        if (!key) break;
        if (!at->is_object()) return "null";
        auto it = at->find(key);
        if (it == at->end()) return "null";
        at = &*it;
    }
    return at->dump();
}
} // namespace

void QueryPool::QueryCompletion(const QueryRequest& request, Query::Status status,
                                const std::optional<std::string>& text, const std::shared_ptr<const Json>& tree) {
    using S = QueryRequest::Status;
    if (status != Query::Status::Complete) {
        request.Parse(S::ConnectionError, nullptr);
        return;
    }
    // Owns the tree when it is parsed here. The node pointer below leads into it, so it must
    // outlive the Parse calls.
    std::optional<Json> parsed;
    if (!tree && text) parsed = JsonHelper::ParseToJsonNode(*text);
    const Json* node = tree ? tree.get() : parsed ? &*parsed : nullptr;
    if (!node) {
        request.Parse(S::ParseDataError, nullptr);
        Metrics::Analytics::LogEvent("RequestParseError", {{"Id", request.QueryName}, {"Status", "null"}});
        return;
    }
    // A null errors member counts as none, so {"errors":null,"data":{"app":{}}} is Complete. Any
    // other value counts as errors, and data that came with it is not delivered as Complete.
    bool hasErrors = false, hasData = false;
    if (node->is_object()) {
        auto errors = node->find("errors");
        hasErrors = errors != node->end() && !errors->is_null();
        auto data = node->find("data");
        hasData = data != node->end() && !data->is_null();
    }
    if (hasErrors || !hasData) {
        // Called before the try block, so exceptions from the completion are not caught here; only
        // the reporting is guarded.
        request.Parse(S::DataError, node);
        try {
            if (hasErrors && node->at("errors").is_array()) {
                for (auto& error : node->at("errors")) {
                    std::string code = JsonText(error, "extensions", "code");
                    std::string message = JsonText(error, "message");
                    Metrics::Analytics::LogEvent("RequestParseError",
                                                 {{"Id", request.QueryName}, {"Status", code + ":" + message}});
                }
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("GraphQL.QueryCompletion.exception: ") + e.what());
        }
        return;
    }
    // The members handed out point into this tree and are valid only during the call, unless the
    // completion copies them.
    request.Parse(S::Complete, &node->at("data"));
}

} // namespace Morvane::Service::Core::GraphQL
