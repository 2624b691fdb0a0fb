#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Http/HttpHeaders.h"

namespace Engine {

enum class HttpMethod { Get, Head, Post };

// What one exchange sends and where its body goes. Built on any thread, then
// handed to Http::Send, after which it is read only.
class HttpRequest {
public:
    // Streamed bodies reach the chunk handler in pieces of at most this size.
    static constexpr std::size_t StreamChunkBytes = 1024000;

    // Runs on a pool thread before the first chunk with the answer's status
    // and headers; false stops the transfer (reported as aborted).
    using StartHandler = std::function<bool(long status, const HttpHeaders& headers)>;
    // Runs on a pool thread, chunks of one transfer in order, never two at once.
    using ChunkHandler = std::function<void(const char* data, std::size_t size)>;

    explicit HttpRequest(std::string url, HttpMethod method = HttpMethod::Get)
        : url_(std::move(url)), method_(method) {}

    const std::string& url() const { return url_; }
    HttpMethod method() const { return method_; }
    std::string_view MethodName() const;

    // False, and the header not set, when the field could smuggle another
    // line or field into the request: a value with CR, LF or NUL, a name that
    // is not an HTTP token, or a name the layer writes itself (framing and
    // connection fields).
    bool SetRequestHeader(const std::string& name, const std::string& value);
    static bool IsHeaderAllowed(std::string_view name, std::string_view value);
    const HttpHeaders& headers() const { return headers_; }

    void SetBody(std::string body) { body_ = std::move(body); }
    const std::string& body() const { return body_; }

    // Whole-exchange limit in seconds; 0 for none.
    void SetTimeout(double seconds) { timeout_ = seconds; }
    double timeout() const { return timeout_; }
    // Limit in seconds until the answer's headers have arrived; 0 for none.
    // Streamed transfers use it so a long body is not cut.
    void SetResponseTimeout(double seconds) { responseTimeout_ = seconds; }
    double responseTimeout() const { return responseTimeout_; }
    // Limit in seconds without a byte of the answer, from sending on; 0 takes
    // the layer's default, so a silent server always frees its connection.
    void SetIdleTimeout(double seconds) { idleTimeout_ = seconds; }
    double idleTimeout() const { return idleTimeout_; }
    // Every time-out runs from when the request is sent, not while it waits
    // for a connection to its host.

    // The most body bytes accepted, counted after decoding; a larger body ends
    // the exchange as failed (the response says tooLarge). 0 takes the layer's
    // default.
    static constexpr std::uint64_t Unlimited = UINT64_MAX;
    void SetMaxBodyBytes(std::uint64_t bytes) { maxBodyBytes_ = bytes; }
    std::uint64_t maxBodyBytes() const { return maxBodyBytes_; }

    // The body goes to this file instead of memory; the file is removed when
    // the exchange fails or is aborted.
    void SetDownloadFile(std::string path) { downloadFile_ = std::move(path); }
    const std::string& downloadFile() const { return downloadFile_; }

    void SetStreamHandlers(StartHandler start, ChunkHandler chunk) {
        start_ = std::move(start);
        chunk_ = std::move(chunk);
    }
    const StartHandler& startHandler() const { return start_; }
    const ChunkHandler& chunkHandler() const { return chunk_; }
    bool IsStreamed() const { return static_cast<bool>(chunk_); }

    // Simultaneous connections to this request's host while it runs; 0 takes
    // the layer's default.
    void SetMaxConnectionsPerHost(int n) { maxPerHost_ = n; }
    int maxConnectionsPerHost() const { return maxPerHost_; }

private:
    std::string url_;
    HttpMethod method_;
    HttpHeaders headers_;
    std::string body_;
    double timeout_ = 0.0;
    double responseTimeout_ = 0.0;
    double idleTimeout_ = 0.0;
    std::uint64_t maxBodyBytes_ = 0;
    std::string downloadFile_;
    StartHandler start_;
    ChunkHandler chunk_;
    int maxPerHost_ = 0;
};

} // namespace Engine
