#pragma once
#include <optional>
#include <string>

namespace Morvane::Interface {

// Style colour names for one row; an empty optional leaves the template's colour.
struct SearchColorTags {
    std::optional<std::string> TitleColorTag;
    std::optional<std::string> CommentColorTag;
    std::optional<std::string> InfoColorTag;
    std::optional<std::string> IconColorTag;
    std::optional<std::string> BackgroundColorTag;

    static SearchColorTags Empty() { return {}; }
};

} // namespace Morvane::Interface
