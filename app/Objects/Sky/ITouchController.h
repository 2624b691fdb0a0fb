#pragma once
#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo {

// What the sky view takes from touch input: one finger begins, moves and ends a
// drag, two fingers pinch or (in sensor mode) stroke the compass, the wheel zooms.
// Positions are screen pixels from the bottom-left corner, movements in pixels.
// Main thread only.
class ITouchController {
public:
    virtual ~ITouchController() = default;
    virtual void TouchBegin(Engine::Vector2 position) = 0;
    virtual void TouchEnd() = 0;
    virtual void TouchMove(Engine::Vector2 position, Engine::Vector2 movement) = 0;
    virtual void TouchMove2(Engine::Vector2 position0, Engine::Vector2 position1, Engine::Vector2 movement0,
                            Engine::Vector2 movement1) = 0;
    virtual void TouchZoom(Engine::Vector2 position0, Engine::Vector2 position1, Engine::Vector2 movement0,
                           Engine::Vector2 movement1) = 0;
    // +1 zooms in (halves the field's tangent), -1 zooms out.
    virtual void TouchWheel(float wheel) = 0;
};

} // namespace Morvane::Noctilo
