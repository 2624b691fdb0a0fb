#pragma once
#include <string>
#include <string_view>

namespace Engine {

// UTF-8 text in, code points inside: fonts and layout work on char32_t.
class Utf8 {
public:
    // Every invalid or truncated sequence, overlong form, surrogate or value past
    // U+10FFFF becomes one U+FFFD per maximal bad subpart.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

} // namespace Engine
