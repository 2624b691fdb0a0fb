#pragma once
#include <optional>
#include <string>

#include "platform/Http/HttpHeaders.h"

namespace Engine {

// The outcome of one exchange, complete once its operation is done.
struct HttpResponse {
    long status = 0;     // 0 when no answer arrived
    HttpHeaders headers; // of the final answer (after redirects)
    std::string body;    // memory transfers only
    // Empty on success. An HTTP error reads "404 Not Found"; a transport
    // failure carries the transport's text.
    std::string error;
    bool networkError = false; // no complete answer (refused, dropped, timed out, aborted)
    bool aborted = false;
    bool tooLarge = false; // the decoded body went past the request's limit

    bool Failed() const { return networkError || status >= 400; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const { return headers.Get(name); }
};

} // namespace Engine
