#include "app/Interface/ServerScreens/ServerScreens.h"

#include <utility>

#include "common/Services/Core/ServerSettings.h"

namespace Morvane::Noctilo {
namespace {

// Each screen by its root menu row, whose name is also the key of its title.
constexpr std::pair<ServerScreens::Screen, const char*> kRows[] = {
    {ServerScreens::Screen::News, "menuNewsFeed"},
    {ServerScreens::Screen::Infographics, "menuInfographicsFeed"},
    {ServerScreens::Screen::VideoLessons, "NXKVideos"},
    {ServerScreens::Screen::Quizzes, "menuQuizFeed"},
    {ServerScreens::Screen::Newsletter, "HELP_SUBSCRIBE"},
};

} // namespace

bool ServerScreens::IsOffered(Screen) {
    // The feeds and the newsletter sign-up all go through the main server.
    return !Service::Core::ServerSettings::GraphQLUrl(Service::Core::RequestType::Main).empty();
}

std::optional<ServerScreens::Screen> ServerScreens::OfMenuRow(const std::string& name) {
    for (const auto& [screen, row] : kRows)
        if (name == row) return screen;
    return std::nullopt;
}

const char* ServerScreens::TitleKey(Screen screen) {
    for (const auto& [s, row] : kRows)
        if (s == screen) return row;
    return "";
}

} // namespace Morvane::Noctilo
