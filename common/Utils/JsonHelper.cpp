/*
 * Reads loosely typed JSON nodes into optionals. Number nodes are converted with range checks,
 * text goes through NumberParser, and other kinds of node give none. The GetLong and GetDouble
 * overloads with a key first find the member and then hand it to the overload for a single value.
 * ParseInt, ParseDouble and ParseFloat share FromNumber, while GetLong has its own stricter rule
 * for fractions.
 */
#include "common/Utils/JsonHelper.h"
#include "platform/Core/JsonReader.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "common/Utils/NumberParser.h"
#include "platform/Core/Debug.h"

namespace Morvane {
namespace {

// Gives null alike for a null dictionary, an empty key, a node that is not an object and a missing
// member, so callers need one check. The pointer leads into the dictionary and is valid only while
// that stays alive and unchanged.
const Json* Member(const Json* dictionary, std::string_view key) {
    if (dictionary == nullptr || key.empty() || !dictionary->is_object()) return nullptr;
    auto it = dictionary->find(key);
    return it == dictionary->end() ? nullptr : &*it;
}

// A number node converted the way a cast would, but never out of range.
template <class T>
std::optional<T> FromNumber(const Json& node) {
    if (node.is_number_integer()) {
        // is_number_integer is also true for unsigned nodes. They are read as uint64 first,
        // because a value above the int64 maximum would turn negative if read as signed.
        if (node.is_number_unsigned()) {
            auto v = node.get<std::uint64_t>();
            // Every whole number fits a floating type; only an integer type can overflow
            // (and casting a floating maximum to an integer would itself be out of range).
            if constexpr (std::is_integral_v<T>) {
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            }
            return static_cast<T>(v);
        }
        auto v = node.get<std::int64_t>();
        if constexpr (std::is_integral_v<T>) {
            // Reached by signed nodes only, so the lower bound matters here: for int32,
            // -2147483648 passes and -2147483649 gives none.
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
        }
        return static_cast<T>(v);
    }
    double d = node.get<double>();
    if constexpr (std::is_integral_v<T>) {
        // The fraction is dropped towards zero before the range check: 3.9 gives 3, -3.9 gives -3,
        // and for int32 2147483647.9 still fits while 2147483648.0 gives none.
        double t = std::trunc(d);
        // Infinity and NaN are refused here, as casting either to an integer is undefined.
        if (!std::isfinite(t) || t < static_cast<double>(std::numeric_limits<T>::min()) ||
            t > static_cast<double>(std::numeric_limits<T>::max())) {
            return std::nullopt;
        }
        return static_cast<T>(t);
    } else {
        // Converting a double past a float's range is undefined; it reads as the
        // infinity a cast gives in the servers' own language.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return std::signbit(d) ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        // Within range the cast only rounds to the nearest value the type can hold.
        return static_cast<T>(d);
    }
}

} // namespace

std::optional<std::int64_t> JsonHelper::GetLong(const Json* dictionary, std::string_view key) {
    const Json* v = Member(dictionary, key);
    return v ? GetLong(*v) : std::nullopt;
}

// Accepts whole-number nodes and text. Unlike ParseInt, it answers none for a floating node, so
// 3.0 is refused here while ParseInt reads it as 3.
std::optional<std::int64_t> JsonHelper::GetLong(const Json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        // Checked before the cast, since a larger unsigned value has no int64 counterpart.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) return NumberParser::ParseInteger64(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> JsonHelper::GetDouble(const Json* dictionary, std::string_view key) {
    const Json* v = Member(dictionary, key);
    return v ? GetDouble(*v) : std::nullopt;
}

std::optional<double> JsonHelper::GetDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return NumberParser::ParseAnyDouble(value.get_ref<const std::string&>());
    return std::nullopt;
}

// Takes any number node, cutting off a fraction, or text that NumberParser accepts; a boolean,
// array, object or JSON null gives none.
std::optional<std::int32_t> JsonHelper::ParseInt(const Json* node) {
    if (node == nullptr) return std::nullopt;
    if (node->is_number()) return FromNumber<std::int32_t>(*node);
    if (node->is_string()) return NumberParser::ParseAnyInt32(node->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::int32_t> JsonHelper::ParseCount(const Json* node) {
    auto value = ParseInt(node);
    // Zero passes, so a caller can tell a count of 0 from an absent or unreadable one.
    if (value && *value < 0) return std::nullopt;
    return value;
}

std::optional<double> JsonHelper::ParseDouble(const Json* node) {
    if (node == nullptr) return std::nullopt;
    if (node->is_number()) return FromNumber<double>(*node);
    if (node->is_string()) return NumberParser::ParseAnyDouble(node->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> JsonHelper::ParseFloat(const Json* node) {
    if (node == nullptr) return std::nullopt;
    if (node->is_number()) return FromNumber<float>(*node);
    if (node->is_string()) return NumberParser::ParseAnyFloat(node->get_ref<const std::string&>());
    return std::nullopt;
}

// Accepts a JSON boolean or the words true and false in any letter case with white space around
// them, so " TRUE " gives true. Numbers are not taken as booleans: 1 and "1" both give none.
std::optional<bool> JsonHelper::ParseBool(const Json* node) {
    if (node == nullptr) return std::nullopt;
    if (node->is_boolean()) return node->get<bool>();
    if (!node->is_string()) return std::nullopt;
    // A view into the node's own string, so trimming moves only its ends and copies nothing.
    std::string_view t = node->get_ref<const std::string&>();
    while (!t.empty() && NumberParser::IsWhite(t.front())) t.remove_prefix(1);
    while (!t.empty() && NumberParser::IsWhite(t.back())) t.remove_suffix(1);
    // Folds only A to Z, independent of any locale; the word compared with must therefore be in
    // lower case.
    auto is = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

// Strict, unlike the numeric reads: a number node is not turned into text but gives none.
std::optional<std::string> JsonHelper::ParseString(const Json* node) {
    if (node == nullptr || !node->is_string()) return std::nullopt;
    return node->get<std::string>();
}

// No text gives no node at all rather than a JSON null; an empty string still becomes a string
// node.
std::optional<Json> JsonHelper::StringNode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return Json(*text);
}

std::optional<Json> JsonHelper::ParseToJsonNode(std::string_view text) {
    std::string error;
    auto node = Engine::JsonReader::Parse<Json>(text, "the text", &error);
    // No stack traces in this build; the part after " | " stays empty.
    if (!node) Engine::Debug::LogError("JsonHelper.ParseToJsonNode: string parsing error: " + error + " | ");
    return node;
}

} // namespace Morvane
