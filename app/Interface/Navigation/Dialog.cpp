/*
 * Keeps at most one pop-up button in this control's place. ShowDialog reuses the present button
 * when its tag matches; otherwise it destroys that one and builds another through CreateButton,
 * then sets caption and action and fades it in. The size and fade calls pass through to the
 * current button and do nothing, or give zero, when there is none. Update copies the button's size
 * to the slot and lets it take the pointer only while it is more than half opaque.
 */
#include "app/Interface/Navigation/Dialog.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/AnimatedDynamicButton.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/ComponentRegistry.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Noctilo {

using Interface::AnimatedDynamicButton;
using Interface::BaseDynamicButton;

void Dialog::RegisterComponentType() {
    Engine::ComponentRegistry::Register<Dialog>("Morvane.Noctilo.Dialog")
        .Inherit<Interface::Control>()
        .Field("_panelBackTemplate", &Dialog::_panelBackTemplate);
}

void Dialog::ShowDialog(Type type, const std::string& tag, const std::string& text, std::function<void()> action) {
    // A matching tag is not enough: ActiveDialogTag can set one while no button exists.
    if (tag != activeDialogTag_ || !_activeDialog) {
        DestroyDialog();
        if (!CreateButton(type)) return;
        _activeDialog->InterfaceAnimationSpeed = kFadeSpeed;
        activeDialogTag_ = tag;
        SetActive(true);
    }
    _activeDialog->CaptionText(text);
    // The earlier handler goes first, so a reused button runs only the newest action.
    if (clickSubscription_) _activeDialog->OnButtonClick.Unsubscribe(clickSubscription_);
    clickSubscription_ = _activeDialog->OnButtonClick.Subscribe([action](Interface::Button*) {
        if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
        if (action) action();
    });
    // CreateButton leaves a new button at alpha 0, so this fades it in: at 10 alpha per second, in
    // about 0.1 s.
    _activeDialog->SetAlpha(1, false);
}

BaseDynamicButton* Dialog::CreateButton(Type type) {
    if (type != Type::PanelBack || !_panelBackTemplate) {
        Engine::Debug::LogError("Dialog.ShowDialog: no template for the pop-up type " +
                                std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    Engine::Transform* own = sceneObject()->transform();
    // A little towards the camera, so the button draws over the screen beneath.
    Engine::SceneObject* copy =
        Engine::Instantiate(_panelBackTemplate, own->position() - own->forward() * 3.0f, own->rotation(), own);
    auto* button = copy ? copy->GetComponent<BaseDynamicButton>() : nullptr;
    if (!button) {
        Engine::Debug::LogError("Dialog.ShowDialog: the pop-up template has no dynamic button");
        // This copy never becomes the active dialog, so DestroyDialog would not find it; it has to
        // go here.
        if (copy) Engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    _activeDialog = button;
    button->Anchor = Anchor;
    copy->SetLayerRecursively(sceneObject()->layer());
    button->SetAlpha(0, true);
    Interface::UIUtils::ColorizeRecursively(
        copy, [](const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); });
    return button;
}

void Dialog::DestroyDialog() {
    if (!_activeDialog) return;
    Engine::Object::Destroy(_activeDialog->sceneObject());
    _activeDialog = nullptr;
    // The id belonged to the destroyed button; if kept, it would be used against the next button's
    // event.
    clickSubscription_ = 0;
    activeDialogTag_.clear();
    SetActive(false);
}

// Reads the target, not the present alpha, so the answer changes as soon as a fade starts.
bool Dialog::IsVisible() const { return _activeDialog && _activeDialog->TargetAlpha == 1; }

void Dialog::IsVisible(bool value) {
    if (_activeDialog) _activeDialog->SetAlpha(value ? 1 : 0, false);
}

void Dialog::WidthLimit(float value) {
    if (_activeDialog) _activeDialog->WidthLimit(value);
}

float Dialog::MaxSize() const {
    auto* animated = dynamic_cast<AnimatedDynamicButton*>(_activeDialog.get());
    return animated ? animated->MaxSize() : 0;
}

float Dialog::MinSize() const {
    auto* animated = dynamic_cast<AnimatedDynamicButton*>(_activeDialog.get());
    return animated ? animated->MinSize() : 0;
}

void Dialog::ChangeSizeDirectly(bool value) {
    if (auto* animated = dynamic_cast<AnimatedDynamicButton*>(_activeDialog.get())) animated->ChangeSizeDirectly(value);
}

void Dialog::Update() {
    DesignSize = _activeDialog ? _activeDialog->DesignSize : Engine::Vector2();
    if (_activeDialog) _activeDialog->MouseControl(_activeDialog->alpha > 0.5f);
}

} // namespace Morvane::Noctilo
