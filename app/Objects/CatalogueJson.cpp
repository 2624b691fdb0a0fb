/*
 * Turns packaged JSON text into an array and reads typed fields out of its elements. The typed
 * readers share one key lookup, and the integer read builds on the number read, so both treat null
 * and wrong kinds alike.
 */
#include "app/Objects/CatalogueJson.h"

#include "platform/Core/JsonReader.h"

#include <cmath>
#include <stdexcept>

namespace Morvane::Noctilo {

namespace {

// The reference points into element, so element has to outlive it; the readers below copy the
// value out before they return.
const nlohmann::json& Field(const nlohmann::json& element, const char* key) {
    auto it = element.find(key);
    if (it == element.end()) throw std::runtime_error(std::string("no key '") + key + "'");
    return *it;
}

} // namespace

std::optional<nlohmann::json> CatalogueJson::ParseArray(std::string_view text) {
    auto parsed = Engine::JsonReader::Parse(text, "catalogue");
    if (!parsed || !parsed->is_array()) return std::nullopt;
    return parsed;
}

double CatalogueJson::Number(const nlohmann::json& element, const char* key) {
    const nlohmann::json& v = Field(element, key);
    if (v.is_null()) return 0;
    if (!v.is_number()) throw std::runtime_error(std::string("'") + key + "' is not a number");
    return v.get<double>();
}

std::int32_t CatalogueJson::Int(const nlohmann::json& element, const char* key) {
    const double v = Number(element, key);
    // Decimals are cut toward zero, as a plain integer conversion does.
    if (!(std::fabs(v) < 2147483648.0)) throw std::runtime_error(std::string("'") + key + "' is out of range");
    // NaN fails the negated less-than above, so what reaches this cast lies strictly between
    // -2147483648 and 2147483648. A value of 7.9 gives 7 and -7.9 gives -7.
    return static_cast<std::int32_t>(v);
}

std::string CatalogueJson::Text(const nlohmann::json& element, const char* key) {
    const nlohmann::json& v = Field(element, key);
    if (v.is_null()) return {};
    if (!v.is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    return v.get<std::string>();
}

} // namespace Morvane::Noctilo
