#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Header fields in the order they were set; names compare without regard to
// letter case, as HTTP wants.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Replaces a field of the same name in place, else appends.
    void Set(const std::string& name, const std::string& value);
    void Remove(std::string_view name);
    std::optional<std::string> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name).has_value(); }
    const std::vector<Field>& Items() const { return fields_; }
    void Clear() { fields_.clear(); }

    static bool EqualNames(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

} // namespace Engine
