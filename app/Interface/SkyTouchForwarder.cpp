/*
 * Turns finger steps and held keys into the begin, move and end calls of a drag on the target.
 * Finger steps made between BeginFrame and EndFrame set flags, which EndFrame reads to see whether
 * a held finger was silent this frame before it handles the keys. Finger drag and arrow drag have
 * a flag each, and a finger going down ends the arrow drag first, so the target sees one drag at a
 * time.
 */
#include "app/Interface/SkyTouchForwarder.h"

#include <initializer_list>
#include <set>

#include "app/Objects/Sky/ITouchController.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"

namespace Morvane::Noctilo {

using Key = Engine::InputDevices::Key;

void SkyTouchForwarder::BeginFrame() {
    movedThisFrame_ = false;
    begunThisFrame_ = false;
}

void SkyTouchForwarder::EndFrame(ITouchController* target, SkyViewerScript* viewer, bool arrowsDrag) {
    // A finger that went down or moved this frame has already reported. Once a second finger has
    // joined, zero moves stay off until the next Begin or End.
    if (target && dragging_ && !movedThisFrame_ && !begunThisFrame_ && !twoFingers_)
        target->TouchMove(lastPos_, Engine::Vector2());
    Keys(target, viewer, arrowsDrag);
}

void SkyTouchForwarder::Keys(ITouchController* target, SkyViewerScript* viewer, bool arrowsDrag) {
    auto& devices = Engine::InputDevices::Current();
    if (!devices.keyboard) return;
    const auto& pressed = devices.keyboard->pressedThisFrame;
    const auto& held = devices.keyboard->held;
    auto any = [](const std::set<Key>& keys, std::initializer_list<Key> list) {
        for (Key k : list)
            if (keys.count(k)) return true;
        return false;
    };
    if (target) {
        if (any(pressed, {Key::Equals, Key::KeypadPlus, Key::PageUp})) target->TouchWheel(1.0f);
        if (any(pressed, {Key::Minus, Key::KeypadMinus, Key::PageDown})) target->TouchWheel(-1.0f);
    }
    if (pressed.count(Key::Home) && viewer) viewer->UnZoom(static_cast<float>(SkyViewerScript::MaxFov));
    Engine::Vector2 step;
    // The step is that of a finger dragging against the arrow's direction: left and up together
    // give (4, -4), while left and right cancel to 0 and start no drag.
    if (held.count(Key::LeftArrow)) step.x += ArrowStep;
    if (held.count(Key::RightArrow)) step.x -= ArrowStep;
    if (held.count(Key::UpArrow)) step.y -= ArrowStep;
    if (held.count(Key::DownArrow)) step.y += ArrowStep;
    if (!target) return;
    const bool wanted = (step.x != 0 || step.y != 0) && !dragging_ && arrowsDrag;
    const Engine::Vector2 centre(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    if (wanted && !arrowDrag_) {
        arrowDrag_ = true;
        target->TouchBegin(centre);
    }
    if (wanted) {
        target->TouchMove(centre, step);
    } else if (arrowDrag_) {
        arrowDrag_ = false;
        // The zero move comes before the end so that the camera stops instead of coasting on with
        // the last step.
        target->TouchMove(centre, Engine::Vector2());
        target->TouchEnd();
    }
}

void SkyTouchForwarder::Begin(ITouchController* target, Engine::Vector2 pos) {
    if (!target) return;
    if (arrowDrag_) {
        arrowDrag_ = false;
        target->TouchEnd();
    }
    dragging_ = true;
    begunThisFrame_ = true;
    twoFingers_ = false;
    lastPos_ = pos;
    target->TouchBegin(pos);
}

void SkyTouchForwarder::Move(ITouchController* target, Engine::Vector2 pos, Engine::Vector2 delta) {
    // A Begin without a target leaves dragging_ unset, so the moves that follow it are dropped
    // too.
    if (!dragging_ || !target) return;
    movedThisFrame_ = true;
    lastPos_ = pos;
    target->TouchMove(pos, delta);
}

void SkyTouchForwarder::End(ITouchController* target) {
    // The flags are cleared even without a target, so that the drag state does not outlast the
    // finger.
    if (dragging_ && target) target->TouchEnd();
    dragging_ = false;
    twoFingers_ = false;
}

void SkyTouchForwarder::Move2(ITouchController* target, const std::array<Engine::Vector2, 2>& pos,
                              const std::array<Engine::Vector2, 2>& delta, bool zoom) {
    if (!target) return;
    twoFingers_ = true;
    if (zoom) target->TouchZoom(pos[0], pos[1], delta[0], delta[1]);
    target->TouchMove2(pos[0], pos[1], delta[0], delta[1]);
}

} // namespace Morvane::Noctilo
