#pragma once

namespace Morvane::Noctilo {

// Registers the selection and its overlays with the component registry.
class SelectionTypes {
public:
    static void Register();
};

} // namespace Morvane::Noctilo
