#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Services/Media/MediaItem.h"

namespace Morvane::Sky {

// The role a picture plays for a sky object; the numbers are stored.
enum class SkyObjectMediaType : std::int32_t {
    InfoCard = 0,
    Gallery = 1,
    Banner = 2,
    Hint = 3,
    VisibleTonight = 4,
    Sky = 5
};

// The role a picture plays for a calendar event; the numbers are stored.
enum class CalendarEventMediaType : std::int32_t {
    InfoCard = 0,
    DovUzevava = 1,
    InfoGallery = 2,
    Scheme = 3,
    Hint = 4,
    VisibleTonight = 5,
    Map = 6,
    MapOverlay = 7
};

// The server's field name of a role ("infoCard", "vt"); throws std::out_of_range naming "type" for
// a value outside the table.
std::string FieldName(SkyObjectMediaType type);
std::string FieldName(CalendarEventMediaType type);
// The field name followed by "MediaItems".
std::string SkyObjectTypeTag(SkyObjectMediaType type);
std::string CalendarEventTypeTag(CalendarEventMediaType type);

using MediaItems = std::vector<Service::Media::ImageMediaItemPtr>;
// Pictures by role, in the order the roles were first met.
template <class Type>
struct MediaSet {
    std::vector<std::pair<Type, MediaItems>> lists;

    const MediaItems* Find(Type type) const {
        for (const auto& [t, items] : lists)
            if (t == type) return &items;
        return nullptr;
    }
    MediaItems& Get(Type type) {
        for (auto& entry : lists)
            if (entry.first == type) return entry.second;
        return lists.emplace_back(type, MediaItems{}).second;
    }
    bool empty() const { return lists.empty(); }
};
using SkyObjectMediaSet = MediaSet<SkyObjectMediaType>;
using CalendarEventMediaSet = MediaSet<CalendarEventMediaType>;

} // namespace Morvane::Sky
