#pragma once
#include <optional>
#include <string>

namespace Morvane::Noctilo {

// The screens of the main server's feeds and sign-up, which show only what it sends. Without its
// address they could only show an error page, so their menu rows are hidden and a link to one
// says so in an alert. (The account page asks its own manager, which knows its server.)
class ServerScreens {
public:
    enum class Screen { News, Infographics, VideoLessons, Quizzes, Newsletter };

    // Whether the screen's server has an address.
    static bool IsOffered(Screen screen);
    // The screen a root menu row opens, by the row's name; none for a row that needs no server.
    static std::optional<Screen> OfMenuRow(const std::string& name);
    // The key of the screen's title text (its menu row's).
    static const char* TitleKey(Screen screen);
};

} // namespace Morvane::Noctilo
