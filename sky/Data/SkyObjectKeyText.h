#pragma once
#include <optional>
#include <string>

#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

// A type as links write it: its name in any case or its number; none for anything else.
std::optional<SkyObjectType> ParseSkyObjectType(const std::string& text);
// A link's object: a type as above and a whole-number id; none when either fails.
std::optional<SkyObjectKey> ParseSkyObjectKey(const std::string& type, const std::string& id);

} // namespace Morvane::Sky
