#pragma once
#include <zlib.h>

#include <string>

namespace TestSupport {

// `data` through zlib's deflate: raw with windowBits -15, gzip with 16 + 15.
// Z_SYNC_FLUSH ends on a byte boundary without a last block, so streams made
// that way can be joined.
inline std::string Compress(const std::string& data, int windowBits, int flush = Z_FINISH) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace TestSupport
