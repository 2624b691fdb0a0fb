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
    // The close view takes the gestures, and nothing does while a flight runs.
    if (InfoMode()) return infoState_->IsAnimating ? nullptr : infoState_->Gestures;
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
    forwarder_.BeginFrame();
    Interface::MouseManager::Update();
    ITouchController* target = Target();
    auto& devices = Engine::InputDevices::Current();
    if (target && devices.mouse && devices.mouse->scroll.y != 0.0f) target->TouchWheel(devices.mouse->scroll.y);
    forwarder_.EndFrame(target, viewer.get(), !InfoMode());
    // The back key clears the selection; without one it keeps its usual meaning.
    int listener = 0;
    if (HasSelection && ClearSelection && HasSelection())
        listener = Interface::HardwareInputManager::BackPressed().Subscribe([this] { ClearSelection(); });
    Interface::HardwareInputManager::Update();
    if (listener) Interface::HardwareInputManager::BackPressed().Unsubscribe(listener);
}

void SkyInputRouter::OnBegin(Engine::Vector2 pos) { forwarder_.Begin(Target(), pos); }

void SkyInputRouter::OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) { forwarder_.Move(Target(), pos, deltaPos); }

void SkyInputRouter::OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float) {
    // The release step: a zero step ends the drag where it is, a real one flicks on.
    OnMove(pos, deltaPos);
}

void SkyInputRouter::OnEnd() { forwarder_.End(Target()); }

void SkyInputRouter::OnClick(Engine::Vector2 pos) {
    if (!Tap) return;
    Tap(Engine::Vector2(pos.x - Engine::Screen::width() / 2.0f, pos.y - Engine::Screen::height() / 2.0f));
}

void SkyInputRouter::OnMove2(const std::array<Engine::Vector2, 2>& pos, const std::array<Engine::Vector2, 2>& delta) {
    // The camera picture is never open on the desktop, so a pinch always zooms.
    forwarder_.Move2(Target(), pos, delta);
}

} // namespace Morvane::Noctilo
