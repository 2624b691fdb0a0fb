#pragma once
#include <array>

#include "platform/Core/Geometry/Vector2.h"

namespace Morvane::Noctilo {

class ITouchController;
class SkyViewerScript;

// Hands one finger, two fingers, the wheel and the view keys to the sky camera
// the way the camera expects them: a finger held still is a zero move (the drag
// stops under it instead of coasting), the arrows drag from the screen centre
// while no finger is down, + and -, PageUp and PageDown zoom, Home zooms out.
// Whoever routes touches calls BeginFrame, the touch steps, then EndFrame.
// Screen positions are pixels from the bottom-left. Main thread only.
class SkyTouchForwarder {
public:
    // Pixels an arrow key pans by each frame it is held.
    static constexpr float ArrowStep = 4.0f;

    void BeginFrame();
    // After the touch router ran: the zero move of a finger held still, then the view keys
    // (arrows only when `arrowsDrag`, i.e. outside info mode).
    void EndFrame(ITouchController* target, SkyViewerScript* viewer, bool arrowsDrag);

    void Begin(ITouchController* target, Engine::Vector2 pos);
    void Move(ITouchController* target, Engine::Vector2 pos, Engine::Vector2 delta);
    void End(ITouchController* target);
    // Two fingers; `zoom` false strokes only (the camera picture is shown).
    void Move2(ITouchController* target, const std::array<Engine::Vector2, 2>& pos,
               const std::array<Engine::Vector2, 2>& delta, bool zoom = true);

    bool Dragging() const { return dragging_; }

private:
    void Keys(ITouchController* target, SkyViewerScript* viewer, bool arrowsDrag);

    bool dragging_ = false;
    bool movedThisFrame_ = false;
    bool begunThisFrame_ = false;
    bool twoFingers_ = false;
    bool arrowDrag_ = false;
    Engine::Vector2 lastPos_;
};

} // namespace Morvane::Noctilo
