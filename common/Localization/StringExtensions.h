#pragma once
#include <cstddef>
#include <string>

namespace Morvane {

// Small text helpers of the strings unit.
class StringExtensions {
public:
    // True when the text converts to a 32-bit integer (surrounding white space and a sign allowed).
    static bool IsNumeric(const std::string& text);
    // SHA-256 of the UTF-8 bytes as 64 lower-case hexadecimal digits.
    static std::string Sha256Hash(const std::string& text);
    // Lower-case hexadecimal digits of the bytes, two a byte.
    static std::string Hex(const unsigned char* bytes, std::size_t count);
    // The first character upper-cased; an empty text throws std::invalid_argument.
    static std::string FirstLetterToUpper(const std::string& text);
};

} // namespace Morvane
