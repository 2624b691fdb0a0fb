#pragma once
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Scene/Component.h"

namespace Morvane::Noctilo {

// The safe-area control of the sky screen. The base layout step is a stand-in
// until the toolkit's safe-area control lands: the borders are the screen's
// safe-area insets in pixels, BorderMin = (left, bottom), BorderMax = (right,
// top). The sky screen keeps its content symmetric vertically: an upper border
// of 0 takes the lower one. Main thread only.
class SkySafeZoneControl : public Engine::Component {
public:
    Engine::Vector2 BorderMin, BorderMax;

    static void RegisterComponentType();
    virtual void OnLayout();
    // The sky screen's rule on borders the base layout computed.
    static void ApplySkyRule(const Engine::Vector2& borderMin, Engine::Vector2& borderMax);

    void Start() override { OnLayout(); }

protected:
    virtual void BaseLayout();
};

} // namespace Morvane::Noctilo
