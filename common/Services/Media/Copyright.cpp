/*
 * Reads a credit line from JSON, where a member that is not a string counts as absent, and writes
 * it back.
 */
#include "common/Services/Media/Copyright.h"

namespace Morvane::Service::Media {

namespace {
std::optional<std::string> TextMember(const Json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
} // namespace

Copyright::Copyright(const Json* node) {
    if (!node || !node->is_object()) return;
    Author = TextMember(*node, "author");
    Url = TextMember(*node, "url");
}

// Both keys are written even when absent, as null, which the reading constructor turns back into
// absent.
Json Copyright::ToJson() const {
    Json out = Json::object();
    out["author"] = Author ? Json(*Author) : Json(nullptr);
    out["url"] = Url ? Json(*Url) : Json(nullptr);
    return out;
}

} // namespace Morvane::Service::Media
