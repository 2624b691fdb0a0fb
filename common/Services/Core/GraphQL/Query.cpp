/*
 * Sends one GraphQL request over HTTP and reports the outcome through a single completion call.
 * Post first tries a GET that names the document only by its hash, and repeats it as a POST with
 * the full text when the server does not know that hash. Each attempt is an Exchange coroutine
 * that adds the stored ETag, waits for the response and then delivers the body, an error or the
 * answer kept on disk. The variables and the request must be the same in both attempts, since they
 * also select the cache entry.
 */
#include "common/Services/Core/GraphQL/Query.h"
#include "platform/Core/JsonReader.h"

#include "common/Analytics/Analytics.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/Network/LogRedaction.h"
#include "common/Services/Core/GraphQL/QueryCache.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/NativeLog.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"
#include "platform/Http/HttpUrl.h"

#include <atomic>

namespace Morvane::Service::Core::GraphQL {
namespace {

// Atomic, so the value may be set on one thread while another reads it. Exchange reads it while
// setting up, so a change does not touch an exchange already sent.
std::atomic<double> requestTimeoutSeconds{60};

// The stored answer read and parsed on the pool; the completion gets both on the main thread.
// A text that does not parse goes on alone, so the main thread reports it as it reports any.
void ServeFromCache(std::string path, Query::QueryCompletion completion) {
    // The job owns its path and completion because the coroutine that started it may be gone when
    // it runs; mutable allows both to be moved out again.
    ThreadPool::QueueUserWorkItem([path = std::move(path), completion = std::move(completion)]() mutable {
        auto text = Utils::ReadAllTextSafe(path);
        std::shared_ptr<const Json> tree;
        if (text && !text->empty()) {
            std::string error;
            if (auto node = Engine::JsonReader::Parse<Json>(*text, "the answer", &error))
                tree = std::make_shared<const Json>(std::move(*node));
        }
        Dispatcher::Add([text = std::move(text), tree = std::move(tree), completion = std::move(completion)] {
            // An absent text becomes Error, while an empty one goes out as Complete with a null
            // tree.
            completion(text ? Query::Status::Complete : Query::Status::Error, text, tree);
        });
    });
}

// A header the request refuses is logged and reported, and the exchange then goes on without it;
// the caller is not told.
void AddHeader(Engine::HttpRequest& http, const std::string& key, const std::string& value,
               const std::string& queryName) {
    if (http.SetRequestHeader(key, value)) return;
    // The value may be a credential: only its length and the offending bytes are reported.
    std::string message = "Query.AddHeader: bad header: key:" + key + " valueBytes(" + std::to_string(value.size()) +
                          "):" + Network::LogRedaction::MaskedBytes(value) +
                          " value.Length:" + std::to_string(Network::LogRedaction::Utf16Length(value)) +
                          " QueryName:" + queryName;
    Engine::Debug::LogError(message);
    Metrics::CrashReportHelper::Log(message);
    Metrics::CrashReportHelper::LogException("ArgumentException", message);
}

// The parameters are taken by value because the coroutine goes on after Post has returned, when
// references to the caller's objects could dangle.
Engine::Routine Exchange(std::shared_ptr<const QueryRequest> request, std::optional<Json> variables, std::string url,
                         bool post, std::string body, HeaderMap header, Query::QueryCompletion completion) {
    // Points into the coroutine's own copy of the variables, so it stays valid across the
    // co_await.
    const Json* vars = variables ? &*variables : nullptr;
    auto http = std::make_shared<Engine::HttpRequest>(url, post ? Engine::HttpMethod::Post : Engine::HttpMethod::Get);
    AddHeader(*http, "Content-Type", "application/json", request->QueryName);
    // The ETag is sent only when an answer is stored beside it, because a 304 reply is useful only
    // if there is a body on disk to serve.
    if (QueryCache::IsResponseExists(*request, vars)) {
        if (auto etag = QueryCache::LoadEtag(*request, vars))
            AddHeader(*http, "If-None-Match", *etag, request->QueryName);
    }
    for (auto& [key, value] : header) AddHeader(*http, key, value, request->QueryName);
    if (post) http->SetBody(std::move(body));
    http->SetTimeout(Query::RequestTimeout());
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(http);
    co_await std::static_pointer_cast<Engine::AsyncOperation>(op);
    const auto& response = op->response();
    // A 304 has no body, so the answer comes from the file whose ETag was sent.
    if (response.status == 304) {
        ServeFromCache(QueryCache::ResponsePath(*request, vars), std::move(completion));
        co_return;
    }
    if (response.Failed()) {
        Engine::Debug::LogError("GraphQL.WaitForRequest: There was an error sending request: " + response.error);
        completion(Query::Status::Error, response.error, nullptr);
        // The address's query holds the variables and the body may hold personal data:
        // the report names the address without its query and the failure, not the body.
        Metrics::Analytics::LogEvent("RequestError", {{"URL", Engine::HttpUrl::Authority(url).value_or("")},
                                                      {"Source", Network::LogRedaction::Address(url)},
                                                      {"Status", std::to_string(response.status)},
                                                      {"Info", response.error},
                                                      {"Type", std::string(http->MethodName())},
                                                      {"Id", request->QueryName}});
        co_return;
    }
    // A substring test, so a value with parameters such as "application/json; charset=utf-8"
    // passes. Any other type, or none, ends below as Error without text.
    auto type = response.GetResponseHeader("Content-Type");
    if (type && type->find("application/json") != std::string::npos) {
        // Cache-Control decides only whether the answer is stored; it is delivered either way.
        if (Query::NeedCache(response.GetResponseHeader("Cache-Control")))
            QueryCache::SaveResponse(*request, vars, response.body, response.GetResponseHeader("Etag"));
        completion(Query::Status::Complete, response.body, nullptr);
        co_return;
    }
    completion(Query::Status::Error, std::nullopt, nullptr);
}

// Moves the coroutine into shared ownership that the dispatcher takes, so its life is not tied to
// the caller's scope.
void Start(Engine::Routine routine) { Dispatcher::Add(std::make_shared<Engine::Routine>(std::move(routine))); }

} // namespace

Query::Query() { NativeLog::RegisterTagColor("graphql", {1, 0, 1, 1}); }

double Query::RequestTimeout() { return requestTimeoutSeconds.load(); }

void Query::SetRequestTimeout(double seconds) { requestTimeoutSeconds.store(seconds); }

// A missing or empty value counts as a refusal. The search is by substring: "private, max-age=0"
// gives false, while "public, max-age=600" gives true because "max-age=0" does not occur in it.
bool Query::NeedCache(const std::optional<std::string>& cacheControl) {
    if (!cacheControl || cacheControl->empty()) return false;
    for (const char* refusal : {"max-age=0", "no-cache", "no-store"}) {
        if (cacheControl->find(refusal) != std::string::npos) return false;
    }
    return true;
}

// The document itself is not in the address, only its hash inside the extensions. The name is
// inserted as it stands, so it must need no escaping, and the address must not carry a query
// string of its own.
std::string Query::GetUrl(const std::string& address, const QueryRequest& request, const Json& extensions,
                          const Json* variables) {
    std::string url =
        address + "/?operationName=" + request.QueryName + "&extensions=" + Engine::HttpUrl::Encode(extensions.dump());
    if (variables) url += "&variables=" + Engine::HttpUrl::Encode(variables->dump());
    return url;
}

// Carries the full document together with its hash, which lets a server that supports persisted
// queries remember the pair for later GETs. Absent variables are written as an explicit null.
std::string Query::PostBody(const QueryRequest& request, const Json& extensions, const Json* variables) {
    Json body = Json::object();
    body["operationName"] = request.QueryName;
    body["query"] = request.Scheme;
    body["variables"] = variables ? *variables : Json(nullptr);
    body["extensions"] = extensions;
    // Compact output; the replace handler substitutes invalid UTF-8 bytes, where the default
    // handler would throw.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Text that is not JSON gives false, so it passes on to the completion unchanged.
bool Query::IsPersistedQueryNotFound(const std::string& text) {
    auto node = Engine::JsonReader::ParseOrDiscarded<Json>(text, "the answer");
    return !node.is_discarded() && IsPersistedQueryNotFound(node);
}

// True when any entry of the errors array has exactly this message, as in
// {"errors":[{"message":"PersistedQueryNotFound"}]}. Unexpected shapes give false instead of
// throwing.
bool Query::IsPersistedQueryNotFound(const Json& node) {
    if (!node.is_object()) return false;
    auto errors = node.find("errors");
    if (errors == node.end() || !errors->is_array()) return false;
    for (auto& e : *errors) {
        if (!e.is_object()) continue;
        auto message = e.find("message");
        if (message != e.end() && message->is_string() && *message == "PersistedQueryNotFound") return true;
    }
    return false;
}

void Query::Post(std::shared_ptr<const QueryRequest> request, const std::optional<Json>& variables,
                 const std::string& address, const HeaderMap& header, QueryCompletion completion,
                 bool skipCachedRequest) {
    Json extensions = QueryCache::Extensions(*request);
    const Json* vars = variables ? &*variables : nullptr;
    // Built before the branch because both the direct POST and the fallback need it.
    std::string body = PostBody(*request, extensions, vars);
    // Mutations change data, and GET is meant for requests without such effects. Both cases go
    // straight to POST, with no attempt by hash first.
    if (request->IsMutation() || skipCachedRequest) {
        Start(Exchange(request, variables, address, true, std::move(body), header, std::move(completion)));
        return;
    }
    // Captures copies, since it runs after Post has returned.
    auto fallback = [request, variables, address, header, body, completion](Status status,
                                                                            const std::optional<std::string>& text,
                                                                            const std::shared_ptr<const Json>& tree) {
        const bool unknown = tree ? IsPersistedQueryNotFound(*tree) : text && IsPersistedQueryNotFound(*text);
        // The first answer is swallowed and the request repeated with its full text. The second
        // exchange gets the caller's completion instead of this fallback, so there is at most one
        // repeat.
        if (status == Status::Complete && unknown) {
            Start(Exchange(request, variables, address, true, body, header, completion));
            return;
        }
        completion(status, text, tree);
    };
    Start(Exchange(request, variables, GetUrl(address, *request, extensions, vars), false, {}, header,
                   std::move(fallback)));
}

} // namespace Morvane::Service::Core::GraphQL
