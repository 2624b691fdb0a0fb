/*
 * Reads the language-dependent part of a media item from JSON, forgiving optional members and
 * rejecting a node without a source address. MediaMember and MediaTextMember turn missing or
 * mistyped members into null or none, so the constructor has to check only what it requires. The
 * list parsers drop bad entries one at a time, and the ToJson overloads turn the lists back into
 * arrays.
 */
#include "common/Services/Media/MediaItemContent.h"

#include "common/Services/Media/MediaFormatException.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

// The result points into the node and is valid only while that node lives unchanged. Passing null
// through lets lookups be nested without checks between them.
const Json* MediaMember(const Json* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

std::optional<std::string> MediaTextMember(const Json* node, const char* key) {
    const Json* member = MediaMember(node, key);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

MediaItemContent::MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> sourceUrl)
    : langCode_(std::move(langCode)), copyrights_(std::vector<Copyright>{}), sourceUrl_(std::move(sourceUrl)) {}

MediaItemContent::MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> name,
                                   std::optional<std::string> description,
                                   std::optional<std::vector<Copyright>> copyrights,
                                   std::optional<std::string> sourceUrl)
    : langCode_(std::move(langCode)), name_(std::move(name)), description_(std::move(description)),
      copyrights_(std::move(copyrights)), sourceUrl_(std::move(sourceUrl)) {}

MediaItemContent::MediaItemContent(const std::string& id, const Json* node) {
    if (!node || node->is_null()) throw MediaFormatException("node in null! id " + id);
    langCode_ = MediaTextMember(node, "langCode");
    name_ = MediaTextMember(node, "name");
    description_ = MediaTextMember(node, "description");
    copyrights_ = ParseCopyrights(MediaMember(node, "copyrights"));
    sourceUrl_ = MediaTextMember(node, "sourceUrl");
    // An empty address counts as missing. This is the only member whose absence fails the content;
    // the others may stay none.
    if (!sourceUrl_ || sourceUrl_->empty()) throw MediaFormatException("SourceUrl is null");
}

std::optional<std::vector<Copyright>> MediaItemContent::ParseCopyrights(const Json* node) {
    if (!node || !node->is_array()) return std::nullopt;
    std::vector<Copyright> out;
    for (const Json& element : *node) {
        try {
            // The entry is built inside the try, so one that throws is never added and the loop
            // goes on. An array of bad entries gives an empty list, while a node that is no array
            // gives none.
            out.emplace_back(&element);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Can't parse Copyright: ") + e.what());
        }
    }
    return out;
}

std::optional<std::vector<MediaFile>> MediaItemContent::ParseThumbnails(const std::string& id, const Json* node) {
    if (id.empty() || !node || !node->is_array()) return std::nullopt;
    std::vector<MediaFile> out;
    for (const Json& element : *node) {
        try {
            out.emplace_back(id, element);
        } catch (const MediaFormatException& e) {
            Engine::Debug::LogError(std::string("Can't parse Thumbnail: ") + e.what());
        }
    }
    // An empty array ends here as well as one with only bad entries. With three entries of which
    // one lacks its etag, the other two are returned.
    if (out.empty()) throw MediaFormatException("No Thumbnail");
    return out;
}

// None stays none and an empty list becomes an empty array, so callers can tell the two apart.
std::optional<Json> MediaItemContent::ToJson(const std::optional<std::vector<Copyright>>& copyrights) {
    if (!copyrights) return std::nullopt;
    Json out = Json::array();
    for (const Copyright& c : *copyrights) out.push_back(c.ToJson());
    return out;
}

std::optional<Json> MediaItemContent::ToJson(const std::optional<std::vector<MediaFile>>& thumbnails) {
    if (!thumbnails) return std::nullopt;
    Json out = Json::array();
    for (const MediaFile& f : *thumbnails) out.push_back(f.ToJson());
    return out;
}

} // namespace Morvane::Service::Media
