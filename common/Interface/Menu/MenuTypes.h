#pragma once

namespace Morvane::Interface::Menu {

// Enters the menu's own cell and list types in the component registry, so
// the menu templates can name them. Call once at start-up, after the toolkit's types.
class MenuTypes {
public:
    static void Register();
};

} // namespace Morvane::Interface::Menu
