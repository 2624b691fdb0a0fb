#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// The one way the program reads JSON from files, resources and other programs.
// Nesting is limited while parsing (objects and arrays both count), so a hostile
// document never reaches the recursive copy, dump and destruction of the tree.
// The tree is built from the parser's events in time linear in the text: the
// library's filtered parse rescans the enclosing array at every object's end.
class JsonReader {
public:
    static constexpr int kMaxDepth = 512;

    // The parsed document, or nullopt with `error` set to a line naming `source`:
    // "<source>: not valid JSON (...)" or "<source>: nested deeper than 512 levels".
    // The reason never quotes the text, which may hold anything the sender put there.
    // Json is nlohmann::json or nlohmann::ordered_json (member order kept; a repeated
    // name keeps its first place and its last value).
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string_view source, std::string* error = nullptr);

    // The same, as a discarded value on failure, for callers that only test the kind
    // of what they got.
    template <class Json = nlohmann::json>
    static Json ParseOrDiscarded(std::string_view text, std::string_view source) {
        auto parsed = Parse<Json>(text, source);
        return parsed ? std::move(*parsed) : Json(Json::value_t::discarded);
    }

    // The same, throwing std::runtime_error with the error line, for callers inside a try.
    template <class Json = nlohmann::json>
    static Json ParseOrThrow(std::string_view text, std::string_view source) {
        std::string error;
        auto parsed = Parse<Json>(text, source, &error);
        if (!parsed) throw std::runtime_error(error);
        return std::move(*parsed);
    }

    // A value for an error line: its kind ("object", "array", "string", "number",
    // "boolean", "null"), never its content.
    template <class Json>
    static const char* Kind(const Json& value) {
        return value.is_number() ? "number" : value.type_name();
    }

private:
    static std::string TooDeepMessage(std::string_view source);
    static std::string InvalidMessage(std::string_view source, const std::string& what, const std::string& token);
};

extern template std::optional<nlohmann::json> JsonReader::Parse<nlohmann::json>(std::string_view, std::string_view,
                                                                                std::string*);
extern template std::optional<nlohmann::ordered_json>
JsonReader::Parse<nlohmann::ordered_json>(std::string_view, std::string_view, std::string*);

} // namespace Engine
