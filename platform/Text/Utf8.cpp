/*
 * Turns UTF-8 into code points in one pass and back again. Decode narrows the range of the second
 * byte by lead byte, which shuts out overlong forms, surrogates and values past U+10FFFF without a
 * check on the finished value. Encode writes its bytes through Utf16::AppendUtf8.
 */
#include "platform/Text/Utf8.h"

#include "platform/Text/Utf16.h"

namespace Engine {

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        // Bytes C0, C1 and F5 to FF, and stray continuation bytes, are replaced one by one.
        if (len == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j < static_cast<size_t>(len) && i + j < n; ++j) {
            unsigned char b = s[i + j];
            unsigned char min = j == 1 ? lo : 0x80, max = j == 1 ? hi : 0xBF;
            // The offending byte is not consumed: E2 82 41 gives one U+FFFD, then 41 is read
            // afresh as 'A'.
            if (b < min || b > max) break;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (j == static_cast<size_t>(len)) out.push_back(cp);
        else out.push_back(U'\uFFFD');
        i += j;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    // Replaced here because AppendUtf8 does not check its input.
    for (char32_t c : text) Utf16::AppendUtf8(out, (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? U'\uFFFD' : c);
    return out;
}

} // namespace Engine
