/*
 * Parses JSON text into a plain or an ordered tree and reports bad input as a message. The parser
 * calls TreeBuilder once per token; Put stores each value in the innermost open container, while
 * Open and Close keep the stack of those containers. A callback that returns false stops the
 * parse, and Parse then picks the message by whether the depth limit or the syntax was the cause.
 */
#include "platform/Core/JsonReader.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Builds the tree from the parser's events, one open container per level.
// A pointer into a parent stays valid while its child is open: nothing is added
// to the parent before the child closes.
template <class Json>
class TreeBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit TreeBuilder(Json& root) : root_(root) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(number_integer_t value) { return Value(value); }
    bool number_unsigned(number_unsigned_t value) { return Value(value); }
    bool number_float(number_float_t value, const string_t&) { return Value(value); }
    bool string(string_t& value) { return Value(std::move(value)); }
    bool binary(binary_t& value) { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    // Held until the member's value arrives, when Member uses it up.
    bool key(string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }
    // Copies both texts, since the exception need not outlive the call; false ends the parse.
    template <class Exception>
    bool parse_error(std::size_t, const std::string& token, const Exception& e) {
        what_ = e.what();
        token_ = token;
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& what() const { return what_; }
    const std::string& token() const { return token_; }

private:
    using object_t = typename Json::object_t;
    // Members of an ordered object are looked up one by one until there are this
    // many, then through a name index, so a wide object stays linear too.
    static constexpr std::size_t kIndexFrom = 16;

    // The node points into the tree itself, so closing a level has nothing to copy back. The index
    // stays empty for arrays and small objects.
    struct Level {
        Json* node;
        std::unordered_map<string_t, std::size_t> index;
    };

    bool Value(Json value) {
        Put(std::move(value));
        return true;
    }

    // Checked before adding: with a limit of 2, [[]] would pass and a third bracket would stop the
    // parse.
    bool Open(typename Json::value_t type) {
        if (open_.size() >= static_cast<std::size_t>(JsonReader::kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        // Put finishes with the parent level before push_back may move the levels in memory.
        open_.push_back({Put(Json(type)), {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // Returns where the value now lives, which Open needs for a container. With nothing open, the
    // value is the root.
    Json* Put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Level& top = open_.back();
        if (top.node->is_array()) {
            auto& array = top.node->template get_ref<typename Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // For a repeated name the slot holds the earlier value, which is overwritten: the last
        // value wins.
        Json& slot = Member(top);
        slot = std::move(value);
        return &slot;
    }

    // The slot of the pending name in the open object: a repeated name keeps its place.
    Json& Member(Level& top) {
        auto& object = top.node->template get_ref<object_t&>();
        // Picks the ordered object by its Container type, a sequence without fast lookup; the
        // plain object finds names through its own operator[].
        if constexpr (requires { typename object_t::Container; }) {
            auto& members = static_cast<typename object_t::Container&>(object);
            if (members.size() < kIndexFrom) {
                for (auto& m : members)
                    if (m.first == key_) return m.second;
            } else {
                // Built once, when a name arrives and 16 members exist. The index keeps positions,
                // not pointers, because members move as the sequence grows.
                if (top.index.empty())
                    for (std::size_t i = 0; i < members.size(); ++i) top.index.emplace(members[i].first, i);
                // The new name is entered with the position it is about to get: the 17th member
                // gets 16. If the name is already there, nothing is added and its old position
                // comes back. The key is copied here and moved only afterwards.
                auto [at, added] = top.index.emplace(key_, members.size());
                if (!added) return members[at->second].second;
            }
            members.emplace_back(std::move(key_), Json());
            return members.back().second;
        } else {
            return object[std::move(key_)];
        }
    }

    Json& root_;
    std::vector<Level> open_;
    string_t key_;
    bool tooDeep_ = false;
    std::string what_, token_;
};

} // namespace

// A partly built tree is dropped on failure. The error may be null, and is left untouched on
// success.
template <class Json>
std::optional<Json> JsonReader::Parse(std::string_view text, std::string_view source, std::string* error) {
    Json root;
    TreeBuilder<Json> builder(root);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return root;
    if (error)
        *error = builder.tooDeep() ? TooDeepMessage(source) : InvalidMessage(source, builder.what(), builder.token());
    return std::nullopt;
}

// The template's body is in this source file, so other callers can link only against the types
// instantiated here.
template std::optional<nlohmann::json> JsonReader::Parse<nlohmann::json>(std::string_view, std::string_view,
                                                                         std::string*);
template std::optional<nlohmann::ordered_json>
JsonReader::Parse<nlohmann::ordered_json>(std::string_view, std::string_view, std::string*);

std::string JsonReader::TooDeepMessage(std::string_view source) {
    return std::string(source) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
}

std::string JsonReader::InvalidMessage(std::string_view source, const std::string& what, const std::string& token) {
    // The parser quotes the text it stopped at; the line keeps only where and why.
    std::string reason = what;
    // Must match the parser's wording exactly; if it isn't found, the reason is kept whole.
    const std::string quoted = "; last read: '" + token + "'";
    if (auto at = reason.find(quoted); at != std::string::npos) reason.erase(at, quoted.size());
    return std::string(source) + ": not valid JSON (" + reason + ")";
}

} // namespace Engine
