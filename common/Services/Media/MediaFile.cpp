/*
 * Reads a media file record from JSON, writes it back and gives it value equality with a matching
 * hash. The JSON constructor is strict: every field goes through RequiredText or RequiredInt,
 * which throw with the message passed in for that field. ToJson uses the same keys, so a record
 * read from JSON can be read again from its output.
 */
#include "common/Services/Media/MediaFile.h"

#include <functional>
#include <limits>

#include "common/Services/Media/MediaFormatException.h"

namespace Morvane::Service::Media {

namespace {

// Missing, not text and empty all fail with the same message, so a field read this way is never
// empty.
std::string RequiredText(const Json& node, const char* key, const char* failure) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        throw MediaFormatException(failure);
    return it->get<std::string>();
}

// A JSON number that fits 32 bits; a number written as text fails.
std::int32_t RequiredInt(const Json& node, const char* key, const char* failure) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_number()) throw MediaFormatException(failure);
    double value = it->get<double>();
    // Written as a negated range test so that NaN fails too. A double holds every 32-bit integer
    // exactly, so 2147483647 passes and 2147483648 throws. The check has to precede the cast
    // below, which is undefined for values out of range.
    if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()))
        throw MediaFormatException(failure);
    // Fractions are cut towards zero: 12.7 is read as 12.
    return it->is_number_float() ? static_cast<std::int32_t>(value) : it->get<std::int32_t>();
}

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

} // namespace

std::size_t HashOptionalText(const std::optional<std::string>& text) {
    return text ? std::hash<std::string>{}(*text) : 0;
}

MediaFile::MediaFile(std::optional<std::string> fileName, std::optional<std::string> etag, std::int32_t width,
                     std::int32_t height, std::int32_t length, std::optional<std::string> contentType)
    : FileName(std::move(fileName)), Etag(std::move(etag)), Width(width), Height(height), Length(length),
      ContentType(std::move(contentType)) {}

// The fields are read in a fixed order and the first failure ends construction. A node that is not
// an object reports the first field's message.
MediaFile::MediaFile(const std::optional<std::string>& id, const Json& node) : Id(id) {
    if (!node.is_object()) throw MediaFormatException("FileName is null");
    FileName = RequiredText(node, "fileName", "FileName is null");
    Etag = RequiredText(node, "etag", "Etag is null");
    Width = RequiredInt(node, "width", "Width is null");
    Height = RequiredInt(node, "height", "Height is null");
    Length = RequiredInt(node, "length", "Length is null");
    ContentType = RequiredText(node, "contentType", "ContentType is null");
}

// Absent texts are written as null rather than left out. Id is not written, so a reader has to
// supply it again.
Json MediaFile::ToJson() const {
    Json out = Json::object();
    out["fileName"] = TextOrNull(FileName);
    out["etag"] = TextOrNull(Etag);
    out["width"] = Width;
    out["height"] = Height;
    out["length"] = Length;
    out["contentType"] = TextOrNull(ContentType);
    return out;
}

// Must cover no field that operator== ignores, or equal files would land in different buckets. Id
// is therefore left out of both. MixHash depends on order, so swapping width and height normally
// changes the result.
std::size_t MediaFile::Hash() const {
    std::size_t h = HashOptionalText(FileName);
    h = MixHash(h, HashOptionalText(Etag));
    h = MixHash(h, std::hash<std::int32_t>{}(Width));
    h = MixHash(h, std::hash<std::int32_t>{}(Height));
    h = MixHash(h, std::hash<std::int32_t>{}(Length));
    return MixHash(h, HashOptionalText(ContentType));
}

bool MediaFile::operator==(const MediaFile& o) const {
    return FileName == o.FileName && Etag == o.Etag && Width == o.Width && Height == o.Height && Length == o.Length &&
           ContentType == o.ContentType;
}

} // namespace Morvane::Service::Media
