#pragma once
#include "common/Interface/Controls/SafeZoneControl.h"

namespace Morvane::Noctilo {

// The safe-area control of the sky screen. The sky screen keeps its content
// symmetric vertically: once the toolkit's control has set the borders, an upper
// border of 0 takes the lower one. Main thread only.
class SkySafeZoneControl : public Interface::SafeZoneControl {
public:
    static void RegisterComponentType();
    void OnLayout() override;
    // The sky screen's rule on borders the base layout computed.
    static void ApplySkyRule(const Engine::Vector2& borderMin, Engine::Vector2& borderMax);
};

} // namespace Morvane::Noctilo
