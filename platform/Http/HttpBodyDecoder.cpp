/*
 * Inflates a compressed body piece by piece with zlib. Start picks the encoding and must succeed
 * before Feed, which pushes decoded output into the caller's sink; Complete then tells whether the
 * stream reached a proper end. The zlib state lives across calls, so pieces may be split anywhere.
 */
#include "platform/Http/HttpBodyDecoder.h"

#include <zlib.h>

#include <cctype>
#include <string>

namespace Engine {
namespace {

// Drops blanks and lowers case: " GZip" becomes "gzip". A list such as "gzip, br" matches no known
// name, so Start refuses it.
std::string Normalized(std::string_view encoding) {
    std::string out;
    for (char c : encoding) {
        if (c != ' ' && c != '\t') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

struct HttpBodyDecoder::State {
    z_stream z{};
    bool started = false;
    bool ended = false; // the last member ended and nothing followed it yet
    bool anyInput = false;
    ~State() {
        if (started) inflateEnd(&z);
    }
};

HttpBodyDecoder::HttpBodyDecoder() : state_(std::make_unique<State>()) {}
// Defined here because State is incomplete in the header.
HttpBodyDecoder::~HttpBodyDecoder() = default;

bool HttpBodyDecoder::Start(std::string_view encoding) {
    auto e = Normalized(encoding);
    if ((e != "gzip" && e != "x-gzip" && e != "deflate") || state_->started) return false;
    // 15 + 32: a gzip or a zlib header, whichever the stream has.
    if (inflateInit2(&state_->z, 15 + 32) != Z_OK) return false;
    state_->started = true;
    return true;
}

// Loops while the output buffer comes back full. Input that inflates to 150 KiB gives the sink
// 65536, 65536 and 22528 bytes, and the space left over ends the loop.
bool HttpBodyDecoder::Feed(const char* data, std::size_t size, const Sink& sink) {
    State& s = *state_;
    if (!s.started) return false;
    s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    s.z.avail_in = static_cast<uInt>(size);
    if (size > 0) s.anyInput = true;
    char out[64 * 1024];
    for (;;) {
        if (s.ended) {
            if (s.z.avail_in == 0) break;
            // Concatenated gzip members are one body.
            if (inflateReset(&s.z) != Z_OK) return false;
            s.ended = false;
        }
        s.z.next_out = reinterpret_cast<Bytef*>(out);
        s.z.avail_out = sizeof out;
        int rc = inflate(&s.z, Z_NO_FLUSH);
        // Z_BUF_ERROR only means no progress was possible, as when the output exactly filled the
        // last buffer.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return false;
        std::size_t produced = sizeof out - s.z.avail_out;
        if (produced > 0 && !sink(out, produced)) return false;
        if (rc == Z_STREAM_END) s.ended = true;
        else if (s.z.avail_out != 0) break; // every input byte taken and every output byte given
    }
    return true;
}

bool HttpBodyDecoder::Complete() const { return !state_->anyInput || state_->ended; }

} // namespace Engine
