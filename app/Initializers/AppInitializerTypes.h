#pragma once

namespace Morvane::Noctilo {

// Puts the app's initializers into the registry's table of classes, under the
// names the service lists use. Their namespace stays out of this header: inside
// the app it would hide the framework's namespace of the same name.
class AppInitializerTypes {
public:
    static void Register();
};

} // namespace Morvane::Noctilo
