#pragma once
#include <optional>
#include <string>

#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

namespace Morvane::Noctilo::Menu {

// Stand-in for the video lessons' menu row until that screen lands: a plain
// row with its text and tap action.
class NXKVideosMenuItem : public Interface::Menu::SimpleMenuItem {
public:
    NXKVideosMenuItem(std::optional<std::string> text, std::optional<std::string> action,
                      std::optional<std::string> templateName)
        : SimpleMenuItem(Texts{std::move(text), {}, {}, {}, {}, std::move(action), {}},
                         templateName.value_or("ListItemSimple")) {}
};

} // namespace Morvane::Noctilo::Menu
