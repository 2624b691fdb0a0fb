/*
 * Routes hardware keys, polled in Update or passed in through the External calls, to events kept
 * in one shared state that is made on first use.
 */
#include "common/Interface/HardwareInputManager.h"

#include <memory>

#include "common/AndroidPermissions.h"
#include "common/Input/NewInput.h"

namespace Morvane::Interface {

namespace {

struct State {
    Event<> back, menu, click, play;
    Event<HardwareInputManager::DPad> dpad;
    std::function<bool()> editTextBack;
};

// The pointer itself is handed out so that ResetForTests can replace the whole state. References
// to events taken before that must not be used afterwards.
std::unique_ptr<State>& Holder() {
    static auto s = std::make_unique<State>();
    return s;
}

State& S() { return *Holder(); }

void RaiseIfHeard(const Event<>& e) {
    if (e.HasListeners()) e.Raise();
}

} // namespace

Event<>& HardwareInputManager::BackPressed() { return S().back; }
Event<>& HardwareInputManager::MenuPressed() { return S().menu; }
Event<>& HardwareInputManager::ClickPressed() { return S().click; }
Event<>& HardwareInputManager::PlayPressed() { return S().play; }
Event<HardwareInputManager::DPad>& HardwareInputManager::DPadPressed() { return S().dpad; }
std::function<bool()>& HardwareInputManager::EditTextBackPressed() { return S().editTextBack; }

void HardwareInputManager::Update() {
    auto& s = S();
    if (InputWrapper::GetKeyUp(Engine::KeyCode::Escape)) {
        // A copy: the check may remove itself while it runs.
        if (auto check = s.editTextBack; check && check()) return;
        // Reached only when no text field consumed the key; a consumed key also ends this frame's
        // Update before the menu check.
        if (s.back.HasListeners()) s.back.Raise();
        else ApplicationExtensions::Quit();
    }
    if (InputWrapper::GetKeyUp(Engine::KeyCode::Menu)) RaiseIfHeard(s.menu);
}

// Unlike Update, a back press here neither asks the text field nor quits when nobody listens.
void HardwareInputManager::ExternalClick(HardwareButton button) {
    auto& s = S();
    switch (button) {
    case HardwareButton::Back: RaiseIfHeard(s.back); break;
    case HardwareButton::Menu: RaiseIfHeard(s.menu); break;
    case HardwareButton::Play: RaiseIfHeard(s.play); break;
    // Click lands here, and so does a number cast from int that matches no named button.
    default: RaiseIfHeard(s.click); break;
    }
}

void HardwareInputManager::ExternalDPadPress(DPad direction) {
    auto& s = S();
    if (s.dpad.HasListeners()) s.dpad.Raise(direction);
}

void HardwareInputManager::ResetForTests() { Holder() = std::make_unique<State>(); }

} // namespace Morvane::Interface
