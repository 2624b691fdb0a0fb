#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Conversions between UTF-8 (how text is stored and passed around) and UTF-16
// code units (how text positions and lengths are counted).
class Utf16 {
public:
    // Invalid UTF-8 sequences become U+FFFD.
    static std::u16string FromUtf8(std::string_view text);
    // Unpaired surrogates become U+FFFD.
    static std::string ToUtf8(std::u16string_view text);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

} // namespace Engine
