/*
 * Reads the end of the archive to find the end record, loads the central directory it points to
 * and walks the records for an exact, case-sensitive name. Entry data is not read, and a file that
 * cannot be read or parsed gives none, just like a missing entry.
 */
#include "platform/Resources/ZipEntryLocator.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Engine {

namespace {
std::uint32_t U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// Little-endian: bytes 78 56 34 12 give 0x12345678.
std::uint32_t U32(const unsigned char* p) { return U16(p) | (U16(p + 2) << 16); }
} // namespace

std::optional<ZipEntryLocator::Entry> ZipEntryLocator::Find(const std::string& archivePath,
                                                            const std::string& entryName) {
    std::ifstream in(archivePath, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::int64_t size = in.tellg();
    // The end record is at most 22 bytes plus a 64 KiB comment from the end.
    const std::int64_t tail = std::min<std::int64_t>(size, 22 + 0xffff);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    in.seekg(size - tail);
    if (!in.read(reinterpret_cast<char*>(buf.data()), tail)) return std::nullopt;
    std::int64_t eocd = -1;
    // Starts where a whole 22-byte record still fits and goes backwards; a file shorter than that
    // never enters the loop.
    for (std::int64_t i = tail - 22; i >= 0; --i)
        if (U32(&buf[static_cast<size_t>(i)]) == 0x06054b50) {
            eocd = i;
            break;
        }
    if (eocd < 0) return std::nullopt;
    const unsigned char* e = &buf[static_cast<size_t>(eocd)];
    const std::uint32_t count = U16(e + 10), dirSize = U32(e + 12), dirOffset = U32(e + 16);
    // The sum is 64-bit, as 0xfffffff0 + 0x20 would wrap to 0x10 in 32 bits and pass. It also
    // limits the buffer below to the file's size.
    if (static_cast<std::int64_t>(dirOffset) + dirSize > size) return std::nullopt;
    std::vector<unsigned char> dir(dirSize);
    in.seekg(dirOffset);
    if (!in.read(reinterpret_cast<char*>(dir.data()), dirSize)) return std::nullopt;
    size_t p = 0;
    for (std::uint32_t i = 0; i < count && p + 46 <= dir.size(); ++i) {
        const unsigned char* c = &dir[p];
        if (U32(c) != 0x02014b50) return std::nullopt;
        const std::uint32_t nameLen = U16(c + 28), extraLen = U16(c + 30), commentLen = U16(c + 32);
        if (p + 46 + nameLen > dir.size()) return std::nullopt;
        if (std::string(reinterpret_cast<const char*>(c + 46), nameLen) == entryName)
            return Entry{static_cast<std::int64_t>(U32(c + 42)), static_cast<std::uint16_t>(U16(c + 10)), U32(c + 20)};
        // Records vary in length: a 13-character name without extra field or comment takes 46 + 13
        // = 59 bytes.
        p += 46 + nameLen + extraLen + commentLen;
    }
    return std::nullopt;
}

} // namespace Engine
