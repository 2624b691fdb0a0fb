/*
 * Turns stored role numbers into the server's field names through tables indexed by the enum
 * value.
 */
#include "sky/DB/Media/MediaTypes.h"

#include <stdexcept>

namespace Morvane::Sky {
namespace {

template <std::size_t N>
std::string Lookup(const char* const (&names)[N], std::int32_t value) {
    // The bound follows the table's length: with the six sky object names, 5 gives "sky" and 6
    // throws.
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        throw std::out_of_range("type: " + std::to_string(value) + " is not a media type");
    return names[value];
}

} // namespace

std::string FieldName(SkyObjectMediaType type) {
    // Entries must stay in enum order, and a new role needs its name at its own number.
    static constexpr const char* kNames[] = {"infoCard", "gallery", "banner", "hint", "vt", "sky"};
    return Lookup(kNames, static_cast<std::int32_t>(type));
}

std::string FieldName(CalendarEventMediaType type) {
    static constexpr const char* kNames[] = {"infoCard", "dovUzevava", "infoGallery", "scheme",
                                             "hint",     "vt",         "map",         "mapOverlay"};
    return Lookup(kNames, static_cast<std::int32_t>(type));
}

// VisibleTonight becomes "vtMediaItems".
std::string SkyObjectTypeTag(SkyObjectMediaType type) { return FieldName(type) + "MediaItems"; }
std::string CalendarEventTypeTag(CalendarEventMediaType type) { return FieldName(type) + "MediaItems"; }

} // namespace Morvane::Sky
