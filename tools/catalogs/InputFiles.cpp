/*
 * Loads input files into memory as whole strings and unpacks gzip data with zlib. Reading and
 * unpacking are separate steps that ReadGzipFile chains, so bytes already in memory can be
 * unpacked too. Failures leave as an InputError that carries the name passed in.
 */
#include "tools/catalogs/InputFiles.h"

#include "tools/catalogs/InputError.h"

#include <fstream>
#include <sstream>
#include <zlib.h>

namespace Noctilo::Catalogs {

std::string ReadInputFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path.string(), 0, "cannot be opened (run scripts/setup to fetch the catalogue inputs)");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Gunzip(const std::string& bytes, const std::string& file) {
    z_stream z{};
    // 16 + MAX_WBITS: gzip framing only, so a raw or zlib stream is an error.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw InputError(file, 0, "zlib could not start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[1 << 16];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // The offset counts compressed bytes, and is taken before inflateEnd releases the
            // stream.
            const std::uint64_t at = z.total_in;
            inflateEnd(&z);
            throw InputError(file, at, status == Z_BUF_ERROR ? "gzip data ends early" : "gzip data is corrupt");
        }
        // avail_out is the unused end of the buffer: with 536 bytes left of 65536, this round
        // produced 65000.
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

std::string ReadGzipFile(const std::filesystem::path& path) { return Gunzip(ReadInputFile(path), path.string()); }

} // namespace Noctilo::Catalogs
