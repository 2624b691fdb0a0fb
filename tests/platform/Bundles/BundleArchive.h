#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Deflate.h"

// Zip archives written byte by byte, so a test can make an entry's directory
// record claim any size, compression or checksum.
namespace BundleArchive {

constexpr std::uint16_t kStored = 0, kDeflated = 8;

struct Entry {
    std::string name;
    std::uint16_t method = kStored;
    std::string bytes; // as stored in the archive
    std::uint32_t declaredSize = 0;
    std::uint32_t crc = 0;
    std::int64_t claimedStoredSize = -1; // the record's stored size when not that of `bytes`
};

inline std::uint32_t Crc(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

inline Entry Stored(std::string name, const std::string& data) {
    return {std::move(name), kStored, data, static_cast<std::uint32_t>(data.size()), Crc(data), -1};
}

inline Entry Deflated(std::string name, const std::string& data) {
    return {std::move(name), kDeflated, TestSupport::Compress(data, -15), static_cast<std::uint32_t>(data.size()),
            Crc(data),       -1};
}

// `mebibytes` MiB of zero bytes as about a thousandth of that in deflate: one
// flushed block of a MiB of zeros decodes the same after any run of zeros, so
// it is repeated instead of compressing the whole run.
inline Entry DeflatedZeros(std::string name, std::uint32_t mebibytes) {
    const std::string mib(1 << 20, '\0');
    const std::string block = TestSupport::Compress(mib, -15, Z_SYNC_FLUSH);
    Entry e{std::move(name), kDeflated, {}, 0, 0, -1};
    const uLong mibCrc = Crc(mib);
    uLong crc = 0;
    for (std::uint32_t i = 0; i < mebibytes; ++i) {
        e.bytes += block;
        crc = crc32_combine(crc, mibCrc, static_cast<z_off_t>(mib.size()));
    }
    e.bytes += std::string("\x03\x00", 2); // a last, empty fixed block
    e.declaredSize = mebibytes << 20;
    e.crc = static_cast<std::uint32_t>(crc);
    return e;
}

inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// The archive: local headers and data, the central directory, its end record.
inline std::string Write(const std::vector<Entry>& entries) {
    std::string out, directory;
    auto header = [](std::string& to, const Entry& e) {
        Put16(to, 20); // version needed
        Put16(to, 0);  // flags
        Put16(to, e.method);
        Put16(to, 0);    // time
        Put16(to, 0x21); // 1980-01-01
        Put32(to, e.crc);
        Put32(to, static_cast<std::uint32_t>(e.claimedStoredSize >= 0 ? e.claimedStoredSize : e.bytes.size()));
        Put32(to, e.declaredSize);
        Put16(to, static_cast<std::uint32_t>(e.name.size()));
        Put16(to, 0); // extra
    };
    for (const auto& e : entries) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        Put32(out, 0x04034b50);
        header(out, e);
        out += e.name + e.bytes;
        Put32(directory, 0x02014b50);
        Put16(directory, 20); // made by
        header(directory, e);
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, offset);
        directory += e.name;
    }
    const auto at = static_cast<std::uint32_t>(out.size());
    out += directory;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, at);
    Put16(out, 0);
    return out;
}

// A manifest listing each named file as a text asset of the same name.
inline Entry Manifest(const std::vector<std::string>& files) {
    std::string text = R"({"assets": [)";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"name": ")") + files[i] + R"(", "type": "TextAsset", "file": ")" +
                files[i] + R"("})";
    return Stored("manifest.json", text + "]}");
}

} // namespace BundleArchive
