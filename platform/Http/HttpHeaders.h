#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Header fields in the order they were set; names compare without regard to
// letter case, as HTTP wants. An index by lower-case name keeps setting and
// reading constant-time, so an answer with thousands of fields stays cheap.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Replaces a field of the same name in place, else appends.
    void Set(const std::string& name, const std::string& value);
    void Remove(std::string_view name);
    std::optional<std::string> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return index_.count(Key(name)) != 0; }
    const std::vector<Field>& Items() const { return fields_; }
    void Clear() {
        fields_.clear();
        index_.clear();
    }

    static bool EqualNames(std::string_view a, std::string_view b);

private:
    static std::string Key(std::string_view name);
    std::vector<Field> fields_;
    std::unordered_map<std::string, std::size_t> index_; // lower-case name to position in fields_
};

} // namespace Engine
