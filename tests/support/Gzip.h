#pragma once
#include <zlib.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace TestSupport {

// A gzip stream of the text repeated `times` times, made piece by piece, so a
// stream that decodes to gigabytes costs only its compressed size in memory.
inline std::string Gzip(const std::string& text, std::size_t times = 1) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out;
    char buffer[64 * 1024];
    for (std::size_t i = 0; i <= times; ++i) {
        bool last = i == times;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(text.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

} // namespace TestSupport
