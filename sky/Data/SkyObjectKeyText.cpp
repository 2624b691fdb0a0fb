/*
 * Turns the type and id texts of a link into a SkyObjectKey. A type is tried as a number first and
 * only then as a name, compared in lower case; an id has to be a number.
 */
#include "sky/Data/SkyObjectKeyText.h"

#include <cctype>
#include <charconv>

namespace Morvane::Sky {

namespace {

bool ParseInt(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed, so 12a is refused; a number too large for 32 bits shows in
    // ec.
    return ec == std::errc() && p == end;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::optional<SkyObjectType> ParseSkyObjectType(const std::string& text) {
    const int last = static_cast<int>(SkyObjectType::LastSkyObjectType);
    std::int32_t number = 0;
    if (ParseInt(text, number)) {
        // The bound itself is excluded: 12 is accepted, 13 is not.
        if (number >= 0 && number < last) return static_cast<SkyObjectType>(number);
        return std::nullopt;
    }
    const std::string lower = Lower(text);
    for (int i = 0; i < last; ++i)
        if (Lower(ToString(static_cast<SkyObjectType>(i))) == lower) return static_cast<SkyObjectType>(i);
    return std::nullopt;
}

std::optional<SkyObjectKey> ParseSkyObjectKey(const std::string& type, const std::string& id) {
    std::int32_t number = 0;
    const auto parsed = ParseSkyObjectType(type);
    if (!ParseInt(id, number) || !parsed) return std::nullopt;
    return SkyObjectKey{*parsed, number};
}

} // namespace Morvane::Sky
