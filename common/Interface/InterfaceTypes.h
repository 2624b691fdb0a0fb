#pragma once

namespace Morvane::Interface {

// Enters the toolkit's controls in the component registry with their field
// tables, so templates and scenes can create them by name
// ("Morvane.Interface.Sprite9" or "Sprite9"). Call once at start-up; calling
// again replaces the entries.
class InterfaceTypes {
public:
    static void Register();
};

} // namespace Morvane::Interface
