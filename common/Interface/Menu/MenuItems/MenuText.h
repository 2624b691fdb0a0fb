#pragma once
#include <string>

namespace Morvane::Interface::Menu {

// Placeholder filling of the menu's texts.
class MenuText {
public:
    // Every occurrence of from replaced by to, left to right, replacements not rescanned.
    static std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
        if (from.empty()) return text;
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    }
    // The current local year, in decimal ("%{RT_YEAR}").
    static std::string CurrentYear();
};

} // namespace Morvane::Interface::Menu
