#pragma once
#include "common/Interface/Menu/MenuItems/SimpleMenuItem.h"

namespace Morvane::Interface::Menu {

// A row offering another app icon: its icon shows the picture named by the
// action's parameter, and an optional comment wraps under the title.
class AlternateIconsMenuItem : public SimpleMenuItem {
public:
    using SimpleMenuItem::SimpleMenuItem;
    void Init(IMenuController* controller, IMenuBuilder* builder, Engine::SceneObject* parent) override;
};

} // namespace Morvane::Interface::Menu
