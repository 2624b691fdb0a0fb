#pragma once
#include <optional>
#include <string>

#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

namespace Morvane::Noctilo::Menu {

// The video lessons' menu row: its tap asks the video list to load again,
// then performs the row's action. Shown by the menu's visibility rules.
class NXKVideosMenuItem : public Interface::Menu::SimpleMenuItem {
public:
    static constexpr const char* kTemplateName = "ListItemNXKVideos";
    static constexpr const char* kIcon = "NXKVideos";

    NXKVideosMenuItem(std::optional<std::string> text, std::optional<std::string> action,
                      std::optional<std::string> templateName)
        : SimpleMenuItem(Texts{std::move(text), {}, {}, std::string(kIcon), {}, std::move(action), {}},
                         templateName.value_or(kTemplateName)) {}

protected:
    void OnTap() override;
};

} // namespace Morvane::Noctilo::Menu
