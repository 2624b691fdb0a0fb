#pragma once

namespace Morvane {

// Enters the framework's creatable services and initializers in the
// registry's factory table under their full dotted names. Call once at start-up.
class CommonServiceClasses {
public:
    static void Register();
};

} // namespace Morvane
