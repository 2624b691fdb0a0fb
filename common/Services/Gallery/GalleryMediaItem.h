#pragma once
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/Services/Media/MediaLink.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Gallery {

// One picture document of the gallery server: texts per language, links,
// and the stored sizes (attachments named "<width>x<height>") with their
// content types. Read-only once built.
class MediaItem {
public:
    // From a parsed picture document; throws std::runtime_error when it has no
    // id, no "data" object or no "_attachments" object.
    explicit MediaItem(const Json& document);
    // Only the name set.
    explicit MediaItem(std::string name);
    // From an edge of a GraphQL media list: its node's content and image item.
    static MediaItem FromEdge(const Json& edge);

    std::string ID, MediaID;
    std::map<std::string, std::string> Names, Descriptions;
    std::map<std::string, bool> AutoLocalization;
    std::optional<std::string> Name, Description, Copyright;
    std::vector<Media::MediaLink> Links;
    std::optional<std::string> ShareURL;
    std::vector<std::pair<int, int>> Sizes;
    std::map<std::string, std::string> Types;
    std::optional<std::string> SourceURL;
    std::string Cursor;

    bool CanBeShared() const { return ShareURL && !ShareURL->empty(); }
    // "." and what follows "image/" or "video/" in the attachment's type
    // (".jpeg" for none); empty for other types and for a rest that is not
    // 1 to 8 lower-case letters or digits (logged), so no type reaches a path.
    std::string Extension(const std::string& attachmentId) const;
    // The attachment's type, "image/jpeg" when it has none.
    std::string ContentType(const std::string& attachmentId) const;

    // The value under `tag` as "en", then each "localization" entry's value
    // under its language.
    template <class T>
    static std::map<std::string, T> ParseLocalized(const Json* data, const std::string& tag) {
        std::map<std::string, T> result;
        if (!data || !data->is_object()) return result;
        auto take = [&tag](const Json& from, const std::string& language, std::map<std::string, T>& into) {
            auto it = from.find(tag);
            if (it == from.end()) return;
            if constexpr (std::is_same_v<T, bool>) {
                if (it->is_boolean()) into[language] = it->template get<bool>();
            } else {
                if (it->is_string()) into[language] = it->template get<std::string>();
            }
        };
        take(*data, "en", result);
        auto localization = data->find("localization");
        if (localization != data->end() && localization->is_array())
            for (const Json& entry : *localization) {
                if (!entry.is_object()) continue;
                auto language = entry.find("language");
                if (language == entry.end() || !language->is_string() || language->get<std::string>().empty()) continue;
                take(entry, language->get<std::string>(), result);
            }
        return result;
    }
    // The active language's value, else the English one, else none.
    template <class T>
    static std::optional<T> DefaultLocalization(const std::map<std::string, T>& values) {
        auto it = values.find(ActiveLanguage());
        if (it == values.end()) it = values.find("en");
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    static std::vector<Media::MediaLink> ParseLinks(const Json* data);
    static std::vector<std::string> ParseTags(const Json* data, const std::string& tag);
    // "<width>x<height>" with both parts 32-bit integers.
    static std::optional<std::pair<int, int>> ParseSize(const std::string& attachmentId);

private:
    MediaItem() = default;
    static std::string ActiveLanguage();
    void TakeLocalized(const Json* data);
};

// One entry of the gallery's folders view.
struct GalleryFolderData {
    GalleryFolderData(std::string id, std::string sortOrderValue, std::string name);

    std::vector<std::string> pathComponents; // the id unescaped, split at "/"
    const GalleryFolderData* parentFolder = nullptr;
    std::vector<GalleryFolderData*> subFolders;
    std::string id, sortOrderValue, name;
};

// URI data escaping: every byte but the unreserved A-Z a-z 0-9 - . _ ~ as %XX.
std::string EscapeDataString(const std::string& text);
// "%XX" back to bytes; a malformed escape stays as it is.
std::string UnescapeDataString(const std::string& text);

} // namespace Morvane::Service::Gallery
