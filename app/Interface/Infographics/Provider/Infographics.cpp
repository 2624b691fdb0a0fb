/*
 * Turns the JSON of the infographics queries into value objects. FromEdge takes one list edge and
 * passes its node to FromJson, and both read through lookup helpers that answer null or nullopt
 * instead of failing. Only a non-object edge, an id or a date stops the parse here; other absent
 * fields stay empty.
 */
#include "app/Interface/Infographics/Provider/Infographics.h"

#include <stdexcept>

#include "common/Services/NewsFeed/NewsFeedDate.h"

namespace Morvane::Noctilo::Infographics {

using Service::Media::ImageMediaItem;

namespace {

// A null node gives null, so lookups can be chained unchecked. The result points into the given
// JSON and lives no longer than it.
const Json* Member(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> Text(const Json* node, const char* key) {
    const Json* v = Member(node, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

} // namespace

Infographics Infographics::FromJson(const Json* node) {
    Infographics value;
    auto id = Text(node, "id");
    // Keeps parsed items distinct from the load-more placeholder, whose default-built Id is empty.
    // A null node ends here too.
    if (!id || id->empty()) throw std::runtime_error("Id is empty");
    value.Id = *id;
    value.Title = Text(Member(node, "content"), "title");
    auto date = Text(node, "date");
    auto parsed = date ? Service::NewsFeed::NewsFeedDate::Parse(*date) : std::nullopt;
    // Also reached when the date is present but does not parse.
    if (!parsed) throw std::runtime_error("Date is empty");
    value.Date = *parsed;
    value.ShareUrl = Text(node, "shareUrl");
    if (const Json* preview = Member(node, "previewImage"))
        value.PreviewImage = std::make_shared<const ImageMediaItem>(preview);
    const Json* slides = Member(node, "slides");
    if (slides && slides->is_array())
        for (const Json& slide : *slides) value.Slides.push_back(std::make_shared<const ImageMediaItem>(&slide));
    return value;
}

InfographicsFeedItem InfographicsFeedItem::FromEdge(const Json& edge) {
    if (!edge.is_object()) throw std::runtime_error("Edge is not an object");
    return InfographicsFeedItem(Text(&edge, "cursor"), Infographics::FromJson(Member(&edge, "node")));
}

} // namespace Morvane::Noctilo::Infographics
