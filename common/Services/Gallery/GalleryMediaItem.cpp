/*
 * Builds gallery items from two JSON shapes: a stored document with attachments, and an edge of a
 * GraphQL answer. The document constructor throws when an essential part is missing, while
 * FromEdge fills in what it finds and leaves the rest empty. Both end with the same fields, where
 * Types maps an attachment id such as "640x480" to its content type and Sizes holds the ids that
 * parse as dimensions. Extension and ContentType later read Types. The file also splits folder ids
 * into path components.
 */
#include "common/Services/Gallery/GalleryMediaItem.h"

#include <charconv>
#include <stdexcept>

#include "common/Localization/Localization.h"
#include "common/Utils/UriEscape.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Gallery {

namespace {

// Accepts null and non-objects, so lookups can be chained without a check at each level. The
// pointer leads into the caller's JSON and is valid only as long as that is.
const Json* Member(const Json* object, const char* key) {
    if (!object || !object->is_object()) return nullptr;
    auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

// A value of another type counts as absent, which avoids the exception that get would throw.
std::optional<std::string> Text(const Json* object, const char* key) {
    const Json* value = Member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Allows one to eight lower-case letters or digits, so "jpeg" passes and "svg+xml" does not.
bool ValidExtension(const std::string& rest) {
    if (rest.empty() || rest.size() > 8) return false;
    for (char c : rest)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

} // namespace

std::string MediaItem::ActiveLanguage() { return Localization::activeLanguage(); }

void MediaItem::TakeLocalized(const Json* data) {
    Names = ParseLocalized<std::string>(data, "name");
    Descriptions = ParseLocalized<std::string>(data, "description");
    AutoLocalization = ParseLocalized<bool>(data, "auto");
    // The maps must be filled first, since the default texts are picked from them.
    Name = DefaultLocalization(Names);
    Description = DefaultLocalization(Descriptions);
}

MediaItem::MediaItem(const Json& document) {
    auto id = Text(&document, "_id");
    if (!id || id->empty()) throw std::runtime_error("Document id is null");
    ID = MediaID = *id;
    const Json* data = Member(&document, "data");
    if (!data || !data->is_object()) throw std::runtime_error("Document data is not an object");
    TakeLocalized(data);
    Copyright = Text(data, "copyright");
    Links = ParseLinks(data);
    // If several links are canonical, the last one gives the share address.
    for (const auto& link : Links)
        if (link.IsCanonical()) ShareURL = link.Url;
    const Json* attachments = Member(&document, "_attachments");
    if (!attachments || !attachments->is_object()) throw std::runtime_error("Document has no attachments");
    for (auto it = attachments->begin(); it != attachments->end(); ++it) {
        // Each attachment is recorded in Types, but only one named like a size adds to Sizes. An
        // attachment without a content type is kept with an empty one.
        if (auto size = ParseSize(it.key())) Sizes.push_back(*size);
        Types[it.key()] = Text(&it.value(), "content_type").value_or("");
    }
}

MediaItem::MediaItem(std::string name) : Name(std::move(name)) {}

MediaItem MediaItem::FromEdge(const Json& edge) {
    MediaItem item;
    const Json* node = Member(&edge, "node");
    item.ID = item.MediaID = Text(node, "id").value_or("");
    const Json* content = Member(node, "content");
    // An edge carries its texts in one language only; they are filed under the language active
    // now.
    const std::string language = ActiveLanguage();
    if (auto title = Text(content, "title")) item.Names[language] = *title;
    if (auto text = Text(content, "text")) item.Descriptions[language] = *text;
    if (const Json* automatic = Member(content, "auto"); automatic && automatic->is_boolean())
        item.AutoLocalization[language] = automatic->get<bool>();
    item.Name = DefaultLocalization(item.Names);
    item.Description = DefaultLocalization(item.Descriptions);
    const Json* media = Member(content, "mediaItem");
    auto addLink = [&item](const Json* copyright, const char* second) {
        if (!copyright || !copyright->is_object()) return;
        item.Links.emplace_back(Text(copyright, "author"), Text(copyright, "url").value_or(""),
                                std::vector<std::string>{"author", second});
    };
    addLink(Member(media, "copyright"), "image");
    addLink(Member(node, "copyright"), "text");
    if (const Json* thumbnails = Member(media, "thumbnails"); thumbnails && thumbnails->is_array()) {
        auto type = Text(media, "thumbnailContentType").value_or("");
        for (const Json& entry : *thumbnails) {
            // The entry is dumped as JSON and stripped of quotes and slashes, so "/640x480"
            // becomes 640x480. That text is both parsed as a size and used as the key in Types.
            std::string text;
            for (char c : entry.dump())
                if (c != '/' && c != '"') text += c;
            if (auto size = ParseSize(text)) {
                item.Sizes.push_back(*size);
                item.Types[text] = type;
            }
        }
    }
    item.ShareURL = Text(node, "shareUrl");
    item.SourceURL = Text(media, "sourceUrl");
    item.Cursor = Text(&edge, "cursor").value_or("");
    return item;
}

// Reads "640x480" as the pair 640 and 480. Text with no "x", with more than one, or with a side
// that isn't a whole int gives none, so "640x480x2" is refused.
std::optional<std::pair<int, int>> MediaItem::ParseSize(const std::string& attachmentId) {
    auto x = attachmentId.find('x');
    if (x == std::string::npos || attachmentId.find('x', x + 1) != std::string::npos) return std::nullopt;
    auto parse = [](std::string_view text) -> std::optional<int> {
        int value = 0;
        // std::from_chars does not take a leading plus sign, so one is removed first.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The end must be reached, otherwise "480px" would count as 480.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    std::string_view all(attachmentId);
    auto width = parse(all.substr(0, x));
    auto height = parse(all.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::make_pair(*width, *height);
}

std::string MediaItem::Extension(const std::string& attachmentId) const {
    auto it = Types.find(attachmentId);
    std::string type = it == Types.end() ? std::string() : it->second;
    // An unknown attachment and one without a type are both treated as JPEG, matching ContentType.
    if (type.empty()) return ".jpeg";
    for (const char* prefix : {"image/", "video/"}) {
        if (type.rfind(prefix, 0) != 0) continue;
        // Both prefixes are six characters long, so one offset serves either: "image/png" gives
        // ".png". A type outside the two families gives an empty string.
        std::string rest = type.substr(6);
        if (ValidExtension(rest)) return "." + rest;
        Engine::Debug::LogWarning("Gallery provider: attachment type not usable as an extension: " + type);
        return {};
    }
    return {};
}

std::string MediaItem::ContentType(const std::string& attachmentId) const {
    auto it = Types.find(attachmentId);
    if (it == Types.end() || it->second.empty()) return "image/jpeg";
    return it->second;
}

std::vector<Media::MediaLink> MediaItem::ParseLinks(const Json* data) {
    std::vector<Media::MediaLink> links;
    const Json* list = Member(data, "links");
    if (!list || !list->is_array()) return links;
    for (const Json& element : *list) {
        if (!element.is_object()) continue;
        // The catch sits inside the loop, so one unusable link does not cost the others.
        try {
            links.emplace_back(element);
        } catch (const std::exception&) {
            // A link without "href" or "rel" is left out.
        }
    }
    return links;
}

// Splits the text at single spaces and keeps empty pieces: "a  b" with two spaces gives "a", ""
// and "b". A missing or empty text gives no tags.
std::vector<std::string> MediaItem::ParseTags(const Json* data, const std::string& tag) {
    std::vector<std::string> tags;
    auto text = Text(data, tag.c_str());
    if (!text || text->empty()) return tags;
    std::size_t start = 0;
    while (true) {
        auto space = text->find(' ', start);
        tags.push_back(text->substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return tags;
}

GalleryFolderData::GalleryFolderData(std::string id_, std::string sortOrderValue_, std::string name_)
    : id(std::move(id_)), sortOrderValue(std::move(sortOrderValue_)), name(std::move(name_)) {
    // Unescaping comes before the split, so an escaped slash separates too: "a%2Fb" gives "a" and
    // "b". An empty id gives one empty component.
    std::string path = UnescapeDataString(id);
    std::size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        pathComponents.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
}

std::string EscapeDataString(const std::string& text) { return Morvane::EscapeUriData(text); }

// Turns each percent sign followed by two hex digits into one byte; "%41" becomes 4 * 16 + 1 = 65,
// the letter A. An incomplete or invalid sequence is copied unchanged, so the function never fails
// on its input.
std::string UnescapeDataString(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = digit(text[i + 1]), low = digit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Together with the loop's own step this passes all three characters, so a decoded
                // percent sign is not decoded again.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace Morvane::Service::Gallery
