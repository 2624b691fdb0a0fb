#pragma once

namespace Morvane::Noctilo {

// Enters every type the app's scenes and initializer groups name. Call once
// before the first scene loads.
class NoctiloTypes {
public:
    static void Register();
};

} // namespace Morvane::Noctilo
