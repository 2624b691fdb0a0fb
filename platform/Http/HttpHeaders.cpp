#include "platform/Http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace Engine {

bool HttpHeaders::EqualNames(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void HttpHeaders::Set(const std::string& name, const std::string& value) {
    for (auto& f : fields_) {
        if (EqualNames(f.first, name)) {
            f.second = value;
            return;
        }
    }
    fields_.emplace_back(name, value);
}

void HttpHeaders::Remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return EqualNames(f.first, name); });
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    for (auto& f : fields_) {
        if (EqualNames(f.first, name)) return f.second;
    }
    return std::nullopt;
}

} // namespace Engine
