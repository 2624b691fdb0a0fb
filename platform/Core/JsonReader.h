#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The one way the program reads JSON from files, resources and other programs.
// Nesting is limited while parsing (objects and arrays both count), so a hostile
// document never reaches the recursive copy, dump and destruction of the tree.
class JsonReader {
public:
    static constexpr int kMaxDepth = 512;

    // The parsed document, or nullopt with `error` set to a line naming `source`:
    // "<source>: not valid JSON (...)" or "<source>: nested deeper than 512 levels".
    // Json is nlohmann::json or nlohmann::ordered_json (member order kept).
    template <class Json = nlohmann::json>
    static std::optional<Json> Parse(std::string_view text, std::string_view source, std::string* error = nullptr) {
        auto limit = [](int depth, typename Json::parse_event_t event, Json&) {
            // `depth` counts the containers around this one.
            if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
                depth >= kMaxDepth)
                throw TooDeep{};
            return true;
        };
        try {
            return Json::parse(text.begin(), text.end(), limit);
        } catch (const TooDeep&) {
            if (error) *error = TooDeepMessage(source);
        } catch (const nlohmann::json::exception& e) {
            if (error) *error = InvalidMessage(source, e.what());
        }
        return std::nullopt;
    }

private:
    // Thrown from the parser's callback to stop at the first level too deep.
    struct TooDeep {};
    static std::string TooDeepMessage(std::string_view source);
    static std::string InvalidMessage(std::string_view source, const char* what);
};

} // namespace Engine
