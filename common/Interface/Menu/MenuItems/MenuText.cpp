#include "common/Interface/Menu/MenuItems/MenuText.h"

#include <ctime>

#include "platform/Time/Clock.h"

namespace Morvane::Interface::Menu {

std::string MenuText::CurrentYear() {
    std::time_t seconds = static_cast<std::time_t>(Engine::Clock::UtcNowMs() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::to_string(local.tm_year + 1900);
}

} // namespace Morvane::Interface::Menu
