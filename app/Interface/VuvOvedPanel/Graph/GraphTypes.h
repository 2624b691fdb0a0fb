#pragma once

namespace Morvane::Noctilo {

// Registers the altitude graph's component types for templates and scenes.
struct GraphTypes {
    static void Register();
};

} // namespace Morvane::Noctilo
