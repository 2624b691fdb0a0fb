#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

// Undoes a gzip or deflate Content-Encoding as the body arrives. Doing it here
// rather than in the transport lets the layer count the decoded bytes against
// the request's limit and see whether the compressed stream really ended: a
// stream cut short is a failure, never a short success.
class HttpBodyDecoder {
public:
    // Takes the decoded bytes; false stops the decoding.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    HttpBodyDecoder();
    ~HttpBodyDecoder();
    HttpBodyDecoder(const HttpBodyDecoder&) = delete;
    HttpBodyDecoder& operator=(const HttpBodyDecoder&) = delete;

    // False for an encoding (a Content-Encoding value) it cannot undo.
    bool Start(std::string_view encoding);
    // False when the data is not a valid stream or the sink refused.
    bool Feed(const char* data, std::size_t size, const Sink& sink);
    // Whether the data so far ends where a stream may end.
    bool Complete() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace Engine
