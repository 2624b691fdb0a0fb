#include "app/Interface/SkyInputRouter.h"

#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/HardwareInputManager.h"
#include "common/Interface/MouseManager.h"
#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/World.h"

namespace Morvane::Noctilo {

using Key = Engine::InputDevices::Key;

void SkyInputRouter::RegisterComponentType() {
    Engine::ComponentRegistry::Register<SkyInputRouter>("Morvane.Noctilo.SkyInputRouter")
        .Field("viewer", &SkyInputRouter::viewer);
}

SkyInputRouter::SkyInputRouter() {
    // Touches must reach the camera before its frame step reads them.
    Engine::World::Get().SetExecutionOrder(typeid(SkyInputRouter), -100);
}

void SkyInputRouter::Awake() {
    Control::Awake();
    if (!infoState_) infoState_ = ServiceInitializer::Instance<InfoState>();
}

void SkyInputRouter::OnEnable() {
    Control::OnEnable();
    MouseControl(true);
}

ITouchController* SkyInputRouter::Target() {
    if (Controller) return Controller;
    return viewer.get();
}

bool SkyInputRouter::InfoMode() const { return infoState_ && infoState_->IsInfoMode; }

void SkyInputRouter::BindSelection() {
    // The sky's own selection takes taps and the back key unless the hooks are set.
    auto* selection = ServiceInitializer::Instance<SelectionScript>();
    if (!selection) return;
    Engine::Ref<SelectionScript> ref(selection);
    if (!Tap)
        Tap = [ref](Engine::Vector2 p) {
            if (ref) ref->OnClick(p);
        };
    if (!HasSelection) HasSelection = [ref] { return ref && ref->SelectedObject() != nullptr; };
    if (!ClearSelection)
        ClearSelection = [ref] {
            if (ref) ref->SelectedObject(nullptr);
        };
}

void SkyInputRouter::Update() {
    if (!Tap || !HasSelection || !ClearSelection) BindSelection();
    movedThisFrame_ = false;
    begunThisFrame_ = false;
    Interface::MouseManager::Update();
    ITouchController* target = Target();
    // A finger held still is a zero move: the drag stops under it instead of coasting.
    if (target && dragging_ && !movedThisFrame_ && !begunThisFrame_ && !twoFingers_)
        target->TouchMove(lastPos_, Engine::Vector2());
    Keys();
    // The back key clears the selection; without one it keeps its usual meaning.
    int listener = 0;
    if (HasSelection && ClearSelection && HasSelection())
        listener = Interface::HardwareInputManager::BackPressed().Subscribe([this] { ClearSelection(); });
    Interface::HardwareInputManager::Update();
    if (listener) Interface::HardwareInputManager::BackPressed().Unsubscribe(listener);
}

void SkyInputRouter::Keys() {
    ITouchController* target = Target();
    auto& devices = Engine::InputDevices::Current();
    if (target && devices.mouse && devices.mouse->scroll.y != 0.0f) target->TouchWheel(devices.mouse->scroll.y);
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
    // Arrows drag the sky a few pixels a frame, from the screen centre, while no finger is down.
    Engine::Vector2 step;
    if (held.count(Key::LeftArrow)) step.x += ArrowStep;
    if (held.count(Key::RightArrow)) step.x -= ArrowStep;
    if (held.count(Key::UpArrow)) step.y -= ArrowStep;
    if (held.count(Key::DownArrow)) step.y += ArrowStep;
    if (!target) return;
    const bool wanted = (step.x != 0 || step.y != 0) && !dragging_ && !InfoMode();
    const Engine::Vector2 centre(Engine::Screen::width() / 2.0f, Engine::Screen::height() / 2.0f);
    if (wanted && !arrowDrag_) {
        arrowDrag_ = true;
        target->TouchBegin(centre);
    }
    if (wanted) {
        target->TouchMove(centre, step);
    } else if (arrowDrag_) {
        arrowDrag_ = false;
        target->TouchMove(centre, Engine::Vector2());
        target->TouchEnd();
    }
}

void SkyInputRouter::OnBegin(Engine::Vector2 pos) {
    if (InfoMode()) return;
    ITouchController* target = Target();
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

void SkyInputRouter::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) {
    ITouchController* target = Target();
    if (!dragging_ || !target) return;
    movedThisFrame_ = true;
    lastPos_ = pos;
    target->TouchMove(pos, deltaPos);
}

void SkyInputRouter::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float) {
    // The release step: a zero step ends the drag where it is, a real one flicks on.
    OnMove(pos, deltaPos);
}

void SkyInputRouter::OnEnd() {
    ITouchController* target = Target();
    if (dragging_ && target) target->TouchEnd();
    dragging_ = false;
    twoFingers_ = false;
}

void SkyInputRouter::OnClick(Engine::Vector2 pos) {
    if (!Tap) return;
    Tap(Engine::Vector2(pos.x - Engine::Screen::width() / 2.0f, pos.y - Engine::Screen::height() / 2.0f));
}

void SkyInputRouter::OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& delta) {
    ITouchController* target = Target();
    if (!target) return;
    twoFingers_ = true;
    // The camera picture is never open on the desktop, so a pinch always zooms.
    target->TouchZoom(pos[0], pos[1], delta[0], delta[1]);
    target->TouchMove2(pos[0], pos[1], delta[0], delta[1]);
}

} // namespace Morvane::Noctilo
