#pragma once
#include <optional>
#include <string_view>

#include "sky/Data/SkyObjectType.h"

namespace Morvane::Sky {

// Enumeration values from their names as the server spells them (exact case);
// none for any other text.
std::optional<SkyObjectType> SkyObjectTypeFromName(std::string_view name);
std::optional<ConstellationType> ConstellationTypeFromName(std::string_view name);
std::optional<DeepSpaceType> DeepSpaceTypeFromName(std::string_view name);
// The server's name of a deep-sky type; empty for a value outside the list.
std::string_view DeepSpaceTypeName(DeepSpaceType type);

} // namespace Morvane::Sky
