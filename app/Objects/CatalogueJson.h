#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Noctilo {

// Field reads shared by the small shipped JSON catalogues. A missing key or a
// value of the wrong kind throws std::runtime_error naming the key; a present
// null reads as 0 (numbers) or empty (texts).
class CatalogueJson {
public:
    // The packaged text parsed as a JSON array; none when it parses to anything else.
    static std::optional<nlohmann::json> ParseArray(std::string_view text);
    static std::int32_t Int(const nlohmann::json& element, const char* key);
    static double Number(const nlohmann::json& element, const char* key);
    static std::string Text(const nlohmann::json& element, const char* key);
};

} // namespace Morvane::Noctilo
