/*
 * Decodes integers, doubles and strings from a byte buffer in either byte order. All reads share
 * the cursor offset_, so calls must follow the order of the fields in the data. Each read passes
 * through Take, which checks the bounds before it moves the cursor, and failures throw InputError
 * with a byte offset. Values are assembled by shifts, which makes the result independent of the
 * host's byte order.
 */
#include "tools/catalogs/ByteReader.h"

#include "tools/catalogs/InputError.h"

#include <bit>
#include <cstring>

namespace Noctilo::Catalogs {

void ByteReader::Fail(const std::string& what) const { throw InputError(file_, offset_, what); }

void ByteReader::FailAt(std::size_t offset, const std::string& what) const { throw InputError(file_, offset, what); }

// Returns a pointer into the buffer, not a copy. A failed call leaves the cursor where it was, so
// the error names the start of the value.
const unsigned char* ByteReader::Take(std::size_t count) {
    if (count > Remaining()) Fail("the file ends inside a value (" + std::to_string(count) + " bytes wanted)");
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
    offset_ += count;
    return p;
}

void ByteReader::Skip(std::size_t count) { Take(count); }

std::uint8_t ByteReader::U8() { return *Take(1); }

std::uint16_t ByteReader::U16LE() {
    const unsigned char* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint16_t ByteReader::U16BE() {
    const unsigned char* p = Take(2);
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t ByteReader::U24LE() {
    const unsigned char* p = Take(3);
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

std::uint32_t ByteReader::U32LE() {
    const unsigned char* p = Take(4);
    // The top byte is widened to unsigned first, since p[3] promotes to int and a shift by 24
    // could reach the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t ByteReader::I32LE() { return static_cast<std::int32_t>(U32LE()); }

std::uint32_t ByteReader::U32BE() {
    const unsigned char* p = Take(4);
    return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::int32_t ByteReader::I32BE() { return static_cast<std::int32_t>(U32BE()); }

double ByteReader::F64BE() {
    const unsigned char* p = Take(8);
    std::uint64_t bits = 0;
    // The first byte ends up highest: 3F F0 followed by six zero bytes gives 1.0.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | p[i];
    return std::bit_cast<double>(bits);
}

// Reads a byte length and then big-endian UTF-16, and returns UTF-8. Length errors point at start
// because U32BE has already moved the cursor.
std::string ByteReader::QString() {
    const std::size_t start = offset_;
    const std::uint32_t length = U32BE();
    // This length marks a null string, which comes back the same as an empty one; it must be
    // caught before the odd-length check.
    if (length == 0xFFFFFFFFu) return {};
    if (length % 2 != 0) FailAt(start, "a string has an odd byte length " + std::to_string(length));
    if (length > Remaining()) FailAt(start, "a string of " + std::to_string(length) + " bytes runs past the end");
    const unsigned char* p = Take(length);
    std::string out;
    for (std::size_t i = 0; i < length; i += 2) {
        std::uint32_t c = (p[i] << 8) | p[i + 1];
        // A high surrogate joins the next unit only if that unit lies within the string and is a
        // low surrogate. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra
        // step of i skips the second unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
            const std::uint32_t low = (p[i + 2] << 8) | p[i + 3];
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // UTF-8 takes one to four bytes depending on the size of c; 0xE9 needs two, C3 A9.
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace Noctilo::Catalogs
