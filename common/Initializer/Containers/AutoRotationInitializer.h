#pragma once

namespace Morvane::Initializer {

// Allows every orientation, then follows the system's auto-rotation setting
// (Utils::autorotateActive): automatic rotation when it is on, else the
// screen stays where it is.
class AutoRotationInitializer {
public:
    AutoRotationInitializer();
    // Automatic rotation while the system's setting is on, else the screen's present orientation, which locks it.
    static void FollowSystemSetting();
};

} // namespace Morvane::Initializer
