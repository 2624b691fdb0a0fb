#pragma once
#include <cstdint>
#include <string>

#include "sky/Data/SkyObjectType.h"
#include "sky/News/NewsFeedSkyObject.h"

namespace Morvane::Sky {

// Turns a news item's textual (type, id) pair into an object address. Never
// throws: a text it does not understand gives false and an error line.
class NewsSkyObjectConverter {
public:
    // The id starts at -1; a bad type leaves (None, -1), a bad id gives 0.
    static bool GetSkyObject(const NewsFeedSkyObject& news, SkyObjectKey& address);
    // A type name in exact case, or its number 0 to 12.
    static bool GetSkyObjectType(const std::string& text, SkyObjectType& type);
    // A decimal 32-bit integer, optional sign, white space around it allowed.
    static bool GetSkyObjectId(const std::string& text, std::int32_t& id);
};

} // namespace Morvane::Sky
