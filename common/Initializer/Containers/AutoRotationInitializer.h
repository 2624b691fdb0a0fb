#pragma once

namespace Morvane::Initializer {

// Allows every orientation, then follows the system's auto-rotation setting
// (Utils::autorotateActive): automatic rotation when it is on, else the
// screen stays where it is.
class AutoRotationInitializer {
public:
    AutoRotationInitializer();
};

} // namespace Morvane::Initializer
