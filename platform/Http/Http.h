#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Http/HttpOperation.h"

namespace Engine {

// The HTTP client: exchanges run on one network worker thread over libcurl's
// multi interface and complete in the main thread's completion step.
// Certificates are verified as the system's trust store says; at most ten
// redirects, to http or https only, and never from https to http. A body
// compressed at the caller's request (Accept-Encoding) is decoded here. Under NOCTILO_NET=loopback only
// 127.0.0.1 is reached and anything else fails at once, before any lookup.
class Http {
public:
    static constexpr int DefaultHostConnections = 4;
    static constexpr double DefaultIdleSeconds = 60.0;
    static constexpr std::uint64_t DefaultBodyBytes = 256ull << 20;

    // Any thread. The operation is done in a later completion step, never
    // inside this call.
    static std::shared_ptr<HttpOperation> Send(std::shared_ptr<HttpRequest> request);

    // Simultaneous connections per host for requests that set none.
    static void SetDefaultConnectionLimit(int perHost);
    static int DefaultConnectionLimit();
    // Idle limit for requests that set none (see HttpRequest::SetIdleTimeout).
    static void SetDefaultIdleTimeout(double seconds);
    static double DefaultIdleTimeout();
    // Decoded body limit for requests that set none.
    static void SetDefaultBodyLimit(std::uint64_t bytes);
    static std::uint64_t DefaultBodyLimit();
    // A bundle of certificates trusted besides the system's (loopback test
    // servers carry their own); empty for none.
    static void SetCaBundle(const std::string& path);

    // NOCTILO_NET=loopback, read at every request.
    static bool LoopbackOnly();
    // Whether the URL's host may be contacted under the current policy.
    static bool IsUrlAllowed(const std::string& url);
};

} // namespace Engine
