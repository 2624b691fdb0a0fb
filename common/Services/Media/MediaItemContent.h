#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/Copyright.h"
#include "common/Services/Media/MediaFile.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Media {

// The part of a media item written in one language. Read-only once built.
class MediaItemContent {
public:
    MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> sourceUrl);
    MediaItemContent(std::optional<std::string> langCode, std::optional<std::string> name,
                     std::optional<std::string> description, std::optional<std::vector<Copyright>> copyrights,
                     std::optional<std::string> sourceUrl);
    // Throws MediaFormatException ("node in null! id ...", "SourceUrl is null").
    MediaItemContent(const std::string& id, const Json* node);
    virtual ~MediaItemContent() = default;

    const std::optional<std::string>& LangCode() const { return langCode_; }
    const std::optional<std::string>& Name() const { return name_; }
    const std::optional<std::string>& Description() const { return description_; }
    const std::optional<std::vector<Copyright>>& Copyrights() const { return copyrights_; }
    const std::optional<std::string>& SourceUrl() const { return sourceUrl_; }

    // Bad entries are logged ("Can't parse Copyright: ...") and skipped.
    static std::optional<std::vector<Copyright>> ParseCopyrights(const Json* node);
    // None for an empty id or a node that is not an array; bad entries are
    // logged and skipped; throws "No Thumbnail" when nothing is left.
    static std::optional<std::vector<MediaFile>> ParseThumbnails(const std::string& id, const Json* node);
    static std::optional<Json> ToJson(const std::optional<std::vector<Copyright>>& copyrights);
    static std::optional<Json> ToJson(const std::optional<std::vector<MediaFile>>& thumbnails);

private:
    std::optional<std::string> langCode_;
    std::optional<std::string> name_;
    std::optional<std::string> description_;
    std::optional<std::vector<Copyright>> copyrights_;
    std::optional<std::string> sourceUrl_;
};

// The text member of an object, or none when missing or not text.
std::optional<std::string> MediaTextMember(const Json* node, const char* key);
// The member of an object, or null.
const Json* MediaMember(const Json* node, const char* key);

} // namespace Morvane::Service::Media
