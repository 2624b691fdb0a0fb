/*
 * Works out from the state of the main screen which button hints may appear, passes those wishes
 * to the hints script, and builds that script's node from a template. Wanted is a pure function
 * whose result goes to Apply each frame; the script itself decides when a wished hint is shown.
 * Dismiss takes the same path into the script but withdraws a hint for good.
 */
#include "app/Interface/MainScreenHints.h"

#include <string>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ButtonHint.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo::MainScreenHints {

Wishes Wanted(const Facts& f) {
    // Value-initialised to false, so the early return for a covered sky and any type not set below
    // mean no wish.
    Wishes w{};
    w[ButtonHintsScript::VoiceSearchHint] = f.speechAvailable && !f.covered && f.searchActive;
    if (f.covered) return w;
    w[ButtonHintsScript::TimeMachineHint] = f.pickerActive;
    // Takes its turn after the time machine hint has been dismissed, and only while the picker is
    // closed; opening the picker ends this wish and starts the one for the time spinner.
    w[ButtonHintsScript::ExactTimeHint] = f.pickerActive && !f.pickerOpen && f.timeMachineDismissed;
    w[ButtonHintsScript::StarSpoterHint] = f.spotterActive;
    w[ButtonHintsScript::SpotterCalibrationHint] = f.cameraPictureShown;
    w[ButtonHintsScript::ARHint] = f.realityActive;
    w[ButtonHintsScript::TimeSpinnerHint] = f.pickerOpen;
    return w;
}

void Apply(ButtonHintsScript& hints, const Wishes& wishes) {
    // Every frame: a hint held back by the pause between hints is tried again once it ends.
    for (int i = 0; i < ButtonHintsScript::kTypeCount; ++i)
        hints.SetCanBeShown(static_cast<Type>(i), wishes[static_cast<size_t>(i)], false);
}

void Dismiss(ButtonHintsScript* hints, Type type) {
    // The last argument makes the withdrawal permanent; Apply passes false there, so its
    // withdrawals hold just for the moment.
    if (hints) hints->SetCanBeShown(type, false, true);
}

ButtonHintsScript* Create(Interface::Control* parent) {
    if (!parent) return nullptr;
    auto original = Engine::Template::Load("Prefabs/Interface/ButtonHints");
    if (!original) {
        Engine::Debug::LogError("MainScreenHints: no template ButtonHints");
        return nullptr;
    }
    // The template comes inactive, so the bubble is in place before the hints wake.
    Engine::SceneObject* node = Engine::Instantiate(original, parent->sceneObject()->transform());
    node->SetName("ButtonHints");
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    node->SetLayerRecursively(parent->sceneObject()->layer());
    auto* hints = node->GetComponent<ButtonHintsScript>();
    Engine::SceneObject* bubble = node->Find("Bubble");
    // The script and the bubble are both required; without either, the node stays inactive and the
    // caller gets null. The collider below is optional.
    if (!hints || !bubble) return nullptr;
    hints->buttonHint = bubble->GetComponent<ButtonHint>();
    if (Engine::SceneObject* collider = bubble->Find("Collider"))
        hints->buttonCollider = collider->GetComponent<Interface::Button>();
    Interface::UIUtils::ColorizeRecursively(
        node, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
    // Activated last, once the bubble, its button and the style colours are in place.
    node->SetActive(true);
    return hints;
}

} // namespace Morvane::Noctilo::MainScreenHints
