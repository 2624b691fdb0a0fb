#pragma once
#include <map>
#include <optional>
#include <string>

namespace Morvane::Noctilo {

enum class GreetingScreenType { Background = 0, Picture = 1, Blur = 2 };

// How the loading screen greets in each language, read once from
// "greeting_screen.json" (language code to style number). A failed reading
// leaves nothing stored and is tried again at the next question. Main thread.
class GreetingScreen {
public:
    static constexpr const char* kFileName = "greeting_screen.json";
    static constexpr GreetingScreenType DefaultGreetingScreenType = GreetingScreenType::Picture;

    // The style for the active language; Picture when there is no entry.
    static GreetingScreenType CurrentType();
    static GreetingScreenType TypeFor(const std::string& language);
    static const std::optional<std::map<std::string, GreetingScreenType>>& Config();
    static std::optional<std::map<std::string, GreetingScreenType>> ReadConfig();
    static void ResetForTests();
};

} // namespace Morvane::Noctilo
