#pragma once

namespace Morvane::Noctilo {

// Registers the component types of the night's screen with the template loader.
struct DovUzevavaTypes {
    static void Register();
};

} // namespace Morvane::Noctilo
