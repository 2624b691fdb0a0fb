#pragma once
#include <optional>
#include <string_view>

namespace Morvane::Sky {

// The UTC Julian date of a server date text "yyyy-MM-ddTHH:mm[:ss[.fff...]]"
// followed by "Z" or an offset "+HH:mm". A text without its zone says nothing
// about the instant and gives none, as does anything malformed.
std::optional<double> ZonedTextToJd(std::string_view text);

} // namespace Morvane::Sky
