/*
 * Provides independent, stateless helpers for number checks, hashing, hexadecimal output and
 * capitalisation. Sha256Hash relies on Hex for its output; FirstLetterToUpper goes through ICU
 * because a UTF-8 character may take several bytes.
 */
#include "common/Localization/StringExtensions.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include <openssl/evp.h>
#include <unicode/unistr.h>

namespace Morvane {

// Scans white space, an optional sign, digits and white space, and accepts only if that uses up
// the whole text. A space between sign and digits fails, as in "- 5".
bool StringExtensions::IsNumeric(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t digitsStart = i;
    int64_t value = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps value far below the 64-bit limit however many digits follow.
        // 2147483648 itself must pass, as it is valid after a minus sign.
        if (value > 2147483648LL) return false;
        ++i;
    }
    // Rejects empty or blank text and a sign on its own.
    if (i == digitsStart) return false;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i != n) return false;
    // The negative range reaches one further: "-2147483648" is numeric, "2147483648" is not.
    return negative ? value <= 2147483648LL : value <= 2147483647LL;
}

std::string StringExtensions::Sha256Hash(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

std::string StringExtensions::Hex(const unsigned char* bytes, std::size_t count) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: the byte 0xAF becomes "af".
        out.push_back(hex[bytes[i] >> 4]);
        out.push_back(hex[bytes[i] & 0xF]);
    }
    return out;
}

std::string StringExtensions::FirstLetterToUpper(const std::string& text) {
    if (text.empty()) throw std::invalid_argument("There is no first letter");
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
    // One or two UTF-16 units, so a first character outside the basic plane is not cut in half.
    const int32_t firstLength = U16_LENGTH(s.char32At(0));
    icu::UnicodeString first(s, 0, firstLength);
    // Upper-casing can change the length, as "ß" becomes "SS", so the result is put together from
    // two parts and not changed in place.
    first.toUpper();
    icu::UnicodeString result = first;
    result.append(s, firstLength, s.length() - firstLength);
    std::string out;
    result.toUTF8String(out);
    return out;
}

} // namespace Morvane
