#pragma once
#include <memory>
#include <string>

#include "platform/Http/HttpOperation.h"

namespace Engine {

// The HTTP client: exchanges run on one network worker thread over libcurl's
// multi interface and complete in the main thread's completion step.
// Certificates are verified as the system's trust store says; at most ten
// redirects, to http or https only. Under NOCTILO_NET=loopback only
// 127.0.0.1 is reached and anything else fails at once, before any lookup.
class Http {
public:
    static constexpr int DefaultHostConnections = 4;

    // Any thread. The operation is done in a later completion step, never
    // inside this call.
    static std::shared_ptr<HttpOperation> Send(std::shared_ptr<HttpRequest> request);

    // Simultaneous connections per host for requests that set none.
    static void SetDefaultConnectionLimit(int perHost);
    static int DefaultConnectionLimit();

    // NOCTILO_NET=loopback, read at every request.
    static bool LoopbackOnly();
    // Whether the URL's host may be contacted under the current policy.
    static bool IsUrlAllowed(const std::string& url);
};

} // namespace Engine
