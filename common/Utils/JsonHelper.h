#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Morvane {

using Json = nlohmann::ordered_json;

// Typed reads from server answers and configuration files. Servers are loose
// about types (a number may come as text), so every read answers an empty
// optional instead of failing. A "dictionary" is a JSON object and a "plain
// value" one of its members; a null pointer stands for "none".
class JsonHelper {
public:
    static std::optional<std::int64_t> GetLong(const Json* dictionary, std::string_view key);
    static std::optional<std::int64_t> GetLong(const Json& value);
    static std::optional<double> GetDouble(const Json* dictionary, std::string_view key);
    static std::optional<double> GetDouble(const Json& value);

    static std::optional<std::int32_t> ParseInt(const Json* node);
    // A count or an offset: ParseInt's reading, none when negative.
    static std::optional<std::int32_t> ParseCount(const Json* node);
    static std::optional<double> ParseDouble(const Json* node);
    static std::optional<float> ParseFloat(const Json* node);
    static std::optional<bool> ParseBool(const Json* node);
    static std::optional<std::string> ParseString(const Json* node);

    static std::optional<Json> StringNode(const std::optional<std::string>& text);
    // Logs "JsonHelper.ParseToJsonNode: string parsing error: ..." and answers
    // none when the text is not JSON.
    static std::optional<Json> ParseToJsonNode(std::string_view text);
};

} // namespace Morvane
