/*
 * Turns the two texts of a news item into a sky object address. GetSkyObject resolves the type
 * first and the id second, and stops with an error line at the first one that fails. A type may be
 * a name or a number, and numbers in either text go through one parser that accepts only a
 * complete decimal within 32 bits.
 */
#include "sky/News/NewsSkyObjectConverter.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/Core/Debug.h"
#include "sky/Data/SkyObjectTypeNames.h"

namespace Morvane::Sky {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Overflow-checked; a leading '+' is allowed as well as '-'.
bool ParseInt32(std::string_view text, std::int32_t& out) {
    text = Trim(text);
    // from_chars accepts a leading '-' but no '+', so the plus is taken off first; a lone "+"
    // leaves nothing and is refused by the next check.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing characters: "12x" parses as 12 but stops before the x.
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

bool NewsSkyObjectConverter::GetSkyObjectType(const std::string& text, SkyObjectType& type) {
    // The end marker LastSkyObjectType can be found by name too, but it is not a kind of object.
    if (auto named = SkyObjectTypeFromName(text); named && *named != SkyObjectType::LastSkyObjectType) {
        type = *named;
        return true;
    }
    // Only the values of real kinds; any other number is not a kind.
    std::int32_t number = 0;
    if (ParseInt32(text, number) && number >= static_cast<std::int32_t>(SkyObjectType::None) &&
        number <= static_cast<std::int32_t>(SkyObjectType::SatelliteGroup)) {
        type = static_cast<SkyObjectType>(number);
        return true;
    }
    return false;
}

bool NewsSkyObjectConverter::GetSkyObjectId(const std::string& text, std::int32_t& id) { return ParseInt32(text, id); }

bool NewsSkyObjectConverter::GetSkyObject(const NewsFeedSkyObject& news, SkyObjectKey& address) {
    address = {SkyObjectType::None, -1};
    SkyObjectType type = SkyObjectType::None;
    if (!GetSkyObjectType(news.Type, type)) {
        Engine::Debug::LogError("GetSkyObjectType error. Unknown type: " + news.Type);
        return false;
    }
    // Stored before the id is read, so a known type with the id "abc" leaves that type paired with
    // 0.
    address.first = type;
    std::int32_t id = 0;
    if (!GetSkyObjectId(news.Id, id)) {
        Engine::Debug::LogError("GetSkyObjectId error. Unknown id: " + news.Id);
        address.second = 0;
        return false;
    }
    address.second = id;
    return true;
}

} // namespace Morvane::Sky
