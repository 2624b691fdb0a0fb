#pragma once
#include <optional>
#include <string>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::AdCore::Utils {

// Readers of the ad server's answer that never throw on a wrong type.
class AdJson {
public:
    // The member's text when it is a non-empty string.
    static std::optional<std::string> NonEmptyText(const Json& node, const char* key);
    // The member's text when it is a string, else empty.
    static std::string Text(const Json& node, const char* key);
    // The member's whole value when it is a JSON number (a fraction is cut).
    static std::optional<int> Number(const Json& node, const char* key);
    // The member, or none when it is absent or null.
    static const Json* Member(const Json& node, const char* key);
};

} // namespace Morvane::Service::AdCore::Utils
