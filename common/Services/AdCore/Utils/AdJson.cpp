/*
 * Reads single members of a JSON node and answers with none or an empty text where the type does
 * not fit. The other readers go through Member, so a node that is no object, an absent key and a
 * null all look the same to callers.
 */
#include "common/Services/AdCore/Utils/AdJson.h"

#include <cmath>
#include <limits>

namespace Morvane::Service::AdCore::Utils {

const Json* AdJson::Member(const Json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return nullptr;
    // Points into node, so it is valid only while node lives unchanged.
    return &*it;
}

std::optional<std::string> AdJson::NonEmptyText(const Json& node, const char* key) {
    const Json* member = Member(node, key);
    if (!member || !member->is_string()) return std::nullopt;
    auto text = member->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

std::string AdJson::Text(const Json& node, const char* key) {
    const Json* member = Member(node, key);
    return member && member->is_string() ? member->get<std::string>() : std::string();
}

std::optional<int> AdJson::Number(const Json& node, const char* key) {
    const Json* member = Member(node, key);
    if (!member || !member->is_number()) return std::nullopt;
    if (member->is_number_integer()) {
        // Unsigned values are read as such, since a large one would turn negative as int64_t.
        const auto value = member->is_number_unsigned() ? static_cast<long double>(member->get<uint64_t>())
                                                        : static_cast<long double>(member->get<int64_t>());
        // Clamped before the cast: 3000000000 becomes 2147483647 instead of wrapping.
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }
    // Cuts toward zero, so -7.9 gives -7.
    const double value = std::trunc(member->get<double>());
    if (!std::isfinite(value)) return std::nullopt;
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Morvane::Service::AdCore::Utils
