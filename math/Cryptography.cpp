/*
 * Reduces the text to ASCII, hashes it with one OpenSSL call and spells the digest in hexadecimal.
 * Texts that differ only in which non-ASCII characters they hold can share a hash: "é" and "ü" are
 * both hashed as "?".
 */
#include "math/Cryptography.h"

#include <openssl/evp.h>

#include <cstdint>

namespace Morvane::MathLib {

namespace {
// One '?' per UTF-16 unit a non-ASCII character would take; a byte that is
// not valid UTF-8 counts as one unit.
std::string AsciiBytes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Length is taken from the lead byte; continuation bytes, 0xC0 and 0xC1 give 0 and so
        // count as invalid.
        size_t len = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        bool valid = len != 0 && i + len <= s.size();
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        // Four-byte characters take a surrogate pair in UTF-16, hence two marks.
        out += len == 4 ? "??" : "?";
        i += len;
    }
    return out;
}
} // namespace

std::string Cryptography::MD5Hash(std::string_view input) {
    std::string bytes = AsciiBytes(input);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0x3A becomes "3a".
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace Morvane::MathLib
