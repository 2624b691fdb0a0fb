/*
 * Lays out a message box around its texts and turns button clicks and the back key into one reply.
 * Awake records the sizes and borders the box was designed with, and UpdateLayout computes from
 * those records, so repeated calls do not pile up changes. A text change relays the box at once,
 * while a rotation only raises a flag that OnLayout acts on when the alert has a size and any
 * running animation is over. Replies go through CloseAction, which passes them to OnAlert or
 * closes the alert when nobody listens.
 */
#include "common/Interface/Alerts/Alert.h"

#include <algorithm>
#include <cmath>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/Sprite9.h"
#include "common/Interface/MouseManager.h"
#include "common/Interface/Orientation.h"
#include "common/Utils/IAudio.h"

namespace Morvane::Interface::Alerts {

void Alert::Awake() {
    Control::Awake();
    // The loop has no early exit, so with several IPanelAnimation components on the node the last
    // one is used.
    for (auto* c : sceneObject()->GetComponents<Engine::Component>())
        if (auto* a = dynamic_cast<IPanelAnimation*>(c)) alertAnimation = a;
    if (alertAnimation && boxControl) alertAnimation->Init(boxControl->DesignSize);
    if (buttonOk) okSubscription_ = buttonOk->OnButtonClick.Subscribe([this](Button* b) { PressButton(b); });
    if (buttonCancel)
        cancelSubscription_ = buttonCancel->OnButtonClick.Subscribe([this](Button* b) { PressButton(b); });
    // These records must be taken before the first UpdateLayout, which overwrites the box height
    // and the text's border.
    if (titleControl) initialTitleDesignSize = titleControl->DesignSize;
    if (boxControl) initialBoxDesignSize = boxControl->DesignSize;
    if (alertText) {
        initialTextBorderMax = alertText->BorderMax;
        initialTextBorderMin = alertText->BorderMin;
    }
    if (alertTitle)
        alertTitle->SetExpectedWidthAndHeight(
            initialBoxDesignSize.x - alertTitle->BorderMin.x - alertTitle->BorderMax.x,
            initialTitleDesignSize.y - alertTitle->BorderMin.y - alertTitle->BorderMax.y);
    // Until this flag is set UpdateLayout returns at once, so a text set before Awake is stored
    // but moves nothing. The call below then lays out whatever has been set so far.
    awakeComplete = true;
    UpdateLayout();
}

void Alert::OnDestroy() {
    if (buttonOk) buttonOk->OnButtonClick.Unsubscribe(okSubscription_);
    if (buttonCancel) buttonCancel->OnButtonClick.Unsubscribe(cancelSubscription_);
}

void Alert::OnEnable() {
    Panel::OnEnable();
    if (Orientation::HasInstance())
        orientationSubscription_ =
            Orientation::Instance()->OrientationChanged.Subscribe([this] { OnOrientationChanged(); });
    MouseManager::ResetState();
}

void Alert::OnDisable() {
    if (orientationSubscription_ && Orientation::HasInstance())
        Orientation::Instance()->OrientationChanged.Unsubscribe(orientationSubscription_);
    // Zero means not subscribed, so a second disable, or one after an enable without an
    // Orientation instance, unsubscribes nothing.
    orientationSubscription_ = 0;
    Panel::OnDisable();
}

void Alert::OnLayout() {
    Panel::OnLayout();
    if (_needWaitForEndOfAnimation && alertAnimation && alertAnimation->IsAnimationComplete()) {
        _needWaitForEndOfAnimation = false;
        _needToInitBoxSizes = true;
    }
    // A panel without a size yet would give the box a zero or negative limit, so the flags stay
    // raised and the fitting is tried again at the next layout.
    const Engine::Vector2 own = get_size(true);
    if ((_needToInitBoxSizes || _needUpdateInnerLayout) && own.x > 0 && own.y > 0) {
        UpdateInnerLayout();
        _needUpdateInnerLayout = false;
    }
}

void Alert::OnOrientationChanged() {
    // Refitting during the growth would change the size the animation is heading for. The second
    // flag holds the work back until OnLayout sees the animation complete.
    if (alertAnimation && alertAnimation->IsAnimationComplete()) _needUpdateInnerLayout = true;
    else _needWaitForEndOfAnimation = true;
}

void Alert::UpdateInnerLayout() {
    if (!boxControl) {
        // With no box there is nothing to fit; clearing the flag keeps OnLayout from coming back
        // here at each layout.
        _needToInitBoxSizes = false;
        return;
    }
    SetAlertBoxSizes(boxControl->DesignSize.x, boxControl->DesignSize.y, _boxOuterBorders.x, _boxOuterBorders.y);
    if (alertAnimation) alertAnimation->Init(boxControl->DesignSize);
}

void Alert::SetAlertBoxSizes(float X, float Y, float bx, float by) {
    if (boxControl) {
        const Engine::Vector2 own = get_size(true);
        // An alert 320 wide with bx 20 leaves 320 - 2 * 20 = 280, so a box asked to be 300 becomes
        // 280 and one asked to be 250 stays 250. The width must be settled before UpdateLayout,
        // which fits the title and the message to it.
        boxControl->DesignSize.x = std::min(X, own.x - 2 * bx);
        boxControl->DesignSize.y = std::min(Y, own.y - 2 * by);
    }
    UpdateLayout();
    _needToInitBoxSizes = false;
}

void Alert::PressButton(Button* button) {
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    // The reply is the node's name, so renaming a button's node in a template changes what the
    // handlers comparing with kButtonOk or kButtonCancel receive.
    CloseAction(button->sceneObject()->name());
}

std::string Alert::Title() const { return alertTitle ? alertTitle->Text() : std::string(); }

void Alert::Title(const std::string& text) {
    if (alertTitle) alertTitle->Text(text);
    UpdateLayout();
}

std::string Alert::Text() const { return alertText ? alertText->Text() : std::string(); }

void Alert::Text(const std::string& text) {
    if (alertText) alertText->Text(text);
    UpdateLayout();
}

std::string Alert::OkTitle() const { return buttonOkCaption ? buttonOkCaption->Text() : std::string(); }

void Alert::OkTitle(const std::string& text) {
    Caption(buttonOkCaption.get(), buttonOk.get(), text, buttonCancel.get(), fixAutoButtonOkWidth);
}

std::string Alert::CancelTitle() const { return buttonCancelCaption ? buttonCancelCaption->Text() : std::string(); }

void Alert::CancelTitle(const std::string& text) {
    Caption(buttonCancelCaption.get(), buttonCancel.get(), text, buttonOk.get(), true);
}

// A lone button is centred in the box, its share of the box plus its caption's side borders wide.
void Alert::Caption(SpriteText* caption, Button* button, const std::string& text, Button* other, bool fit) {
    if (!caption) return;
    caption->Text(text);
    // The pressed look has a label of its own, which must get the same text or the caption would
    // change while the button is held.
    if (button && button->pressed)
        if (auto* label = button->pressed->GetComponent<SpriteText>()) label->Text(text);
    // With a second button present, both keep the borders they were designed with; only a lone
    // button is resized.
    if (other || !button || !fit || !HasSpriteChildren(button) || !boxControl) return;
    float W = boxControl->DesignSize.x;
    float parentBorders = 0;
    if (Control* parent = button->get_parent()) parentBorders = parent->BorderMin.x + parent->BorderMax.x;
    // For a box 300 wide, a proportion of 0.3, caption borders of 10 and 9 and no parent borders,
    // the rest is 300 - (90 + 19) = 191, and half of it rounded down gives 95 on each side. A
    // caption too wide for the box gives 0, not a negative border.
    float side = std::max(
        0.0f, std::floor(
                  (W - (buttonWidthProportion * W + caption->BorderMin.x + caption->BorderMax.x + parentBorders)) / 2));
    button->BorderMin.x = side;
    button->BorderMax.x = side;
}

void Alert::AppearanceProgress(float progress) {
    _appearanceProgress = progress;
    if (alertAnimation) alertAnimation->UpdateAnimationState(progress);
}

void Alert::CloseAction(const std::string& reply) {
    if (OnAlert) OnAlert(reply);
    else Close();
}

void Alert::CloseImmediately() {
    // The zero duration covers only the back-key call; the old value is put back so that the alert
    // animates again the next time it is shown.
    float time = _openingTime;
    _openingTime = 0;
    OnBackButtonPressed();
    _openingTime = time;
}

void Alert::OnBackButtonPressed() {
    // With ReportBack the caller can tell the back key from a button, and no click sounds.
    // Otherwise back counts as a press of Cancel, or of OK when there is no Cancel, and sends that
    // button's reply.
    if (ReportBack) CloseAction(kButtonBack);
    else if (buttonCancel) PressButton(buttonCancel.get());
    else if (buttonOk) PressButton(buttonOk.get());
    else Close();
}

void Alert::WillOpen() {
    Panel::WillOpen();
    Layout(get_parent());
}

void Alert::UpdateAppearanceProgress(float progress) { AppearanceProgress(progress); }

void Alert::UpdateLayout() {
    if (!awakeComplete) return;
    const bool noTitle = Title().empty();
    if (titleControl) titleControl->SetActive(!noTitle);
    const float titleHeight = noTitle || !titleControl ? 0 : titleControl->DesignSize.y;
    if (messageControl) messageControl->BorderMax.y = noTitle ? 0 : initialTitleDesignSize.y;
    const float W = boxControl ? boxControl->DesignSize.x : 0;
    if (!noTitle && alertTitle)
        alertTitle->SetExpectedWidthAndHeight(W - alertTitle->BorderMin.x - alertTitle->BorderMax.x,
                                              initialTitleDesignSize.y - alertTitle->BorderMin.y -
                                                  alertTitle->BorderMax.y);
    SpriteText* label = alertText.get();
    if (!label) return;
    const bool noText = label->Text().empty();
    if (!noText) {
        float h = WholePixel(initialBoxDesignSize.y - (noTitle ? noTitleBorder : titleHeight) - label->BorderMin.y);
        // Set from the designed border, not added to the current one, so switching between titled
        // and untitled texts does not make the border grow.
        label->BorderMax.y = initialTextBorderMax.y + (noTitle ? noTitleBorder : 0);
        label->SetExpectedWidthAndHeight(WholePixel(W - label->BorderMax.x - label->BorderMin.x), h);
    }
    if (boxControl) {
        // The label's height is read after it was fitted above. With a title of 40, a text of 60
        // and text borders of 15 and 50 the box is 40 + 60 + 15 + 50 = 165 high; without the title
        // and with noTitleBorder 10 it is 60 + 15 + 60 = 135.
        float body = noText ? label->BorderMin.y : label->DesignSize.y + label->BorderMin.y;
        boxControl->DesignSize.y = WholePixel(titleHeight + body + label->BorderMax.y);
        if (alertAnimation) alertAnimation->Init(boxControl->DesignSize);
    }
}

bool Alert::HasSpriteChildren(Control* control) {
    if (!control) return false;
    auto* node = control->sceneObject();
    return !node->GetComponentsInChildren<Sprite>(true).empty() ||
           !node->GetComponentsInChildren<Sprite9>(true).empty();
}

} // namespace Morvane::Interface::Alerts
