#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/Http/HttpRequest.h"
#include "platform/Http/HttpResponse.h"
#include "platform/Time/AsyncOperation.h"

namespace Engine {

// One exchange in flight. It becomes done in the main thread's completion
// step; only then is response() complete.
class HttpOperation : public AsyncOperation {
public:
    explicit HttpOperation(std::shared_ptr<const HttpRequest> request) : request_(std::move(request)) {}

    const HttpRequest& request() const { return *request_; }
    const HttpResponse& response() const { return response_; }
    // Any thread: ends the transfer; it completes as aborted.
    void Abort() { abort_.store(true); }
    bool AbortRequested() const { return abort_.load(); }
    // Body bytes received so far (before decoding is undone: after it).
    std::uint64_t bytesReceived() const { return received_.load(); }

private:
    friend class HttpWorker;
    std::shared_ptr<const HttpRequest> request_;
    HttpResponse response_;
    std::atomic<bool> abort_{false};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<bool> finished_{false};
};

} // namespace Engine
