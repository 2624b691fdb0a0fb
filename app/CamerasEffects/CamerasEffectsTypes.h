#pragma once

namespace Morvane::Noctilo {

// Registers the compositing, sorting and small sky-scene components for scenes and templates.
class CamerasEffectsTypes {
public:
    static void Register();
};

} // namespace Morvane::Noctilo
