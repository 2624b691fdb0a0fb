/*
 * Keeps header fields in a vector for order and a map from lower-case name to position for lookup;
 * both must change together.
 */
#include "platform/Http/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace Engine {

bool HttpHeaders::EqualNames(std::string_view a, std::string_view b) {
    // The size check comes first, as std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string HttpHeaders::Key(std::string_view name) {
    std::string key(name);
    for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// A repeated name keeps its first place and spelling: setting A=1, B=2, a=3 leaves A=3, B=2.
void HttpHeaders::Set(const std::string& name, const std::string& value) {
    auto [it, added] = index_.try_emplace(Key(name), fields_.size());
    if (added) fields_.emplace_back(name, value);
    else fields_[it->second].second = value;
}

void HttpHeaders::Remove(std::string_view name) {
    auto it = index_.find(Key(name));
    if (it == index_.end()) return;
    std::size_t at = it->second;
    index_.erase(it);
    fields_.erase(fields_.begin() + static_cast<std::ptrdiff_t>(at));
    // Later fields moved down one: after removing B from A, B, C, the position of C goes from 2 to
    // 1.
    for (auto& [key, position] : index_) {
        if (position > at) --position;
    }
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    auto it = index_.find(Key(name));
    if (it == index_.end()) return std::nullopt;
    return fields_[it->second].second;
}

} // namespace Engine
