/*
 * Mirrors a polled recognition state in an alert whose height follows its message. Awake loads the
 * text for the states and sizes the box once; afterwards OnLayout polls the delegate, swaps text
 * and controls and presses OK on finishing, while UpdateLayout refits the box. Without a delegate
 * OnLayout leaves text and controls as they are.
 */
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"

#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane::Interface::Alerts {

namespace {

std::string Common(const char* tag) { return Localization::Localize(tag, "common"); }

bool ActiveAndEnabled(const Control* c) { return c && c->enabled() && c->sceneObject()->activeInHierarchy(); }

} // namespace

void SpeechRecognitionAlert::Awake() {
    using S = RecognitionState;
    if (buttonOkCaption) buttonOkCaption->Text(Common("COMMON_OK"));
    _texts = {
        {S::Listen, Common("COMMON_SPEECH_RECOGNITION_LISTENING")},
        {S::Process, Common("COMMON_SPEECH_RECOGNITION_PROCESSING")},
        {S::PermissionError,
         ProductNameIdentifier::ReplaceAppName(Common("COMMON_SPEECH_RECOGNITION_PERMISSION_ERROR"))},
        {S::FinalError, Common("COMMON_SPEECH_RECOGNITION_FINAL_ERROR")},
        {S::Error, Common("COMMON_SPEECH_RECOGNITION_ERROR")},
        {S::Unavailable, Common("COMMON_SPEECH_RECOGNITION_UNAVAILABLE")},
        {S::Finishing, Common("COMMON_SPEECH_RECOGNITION_PROCESSING")},
    };
    if (buttonOk) {
        buttonOk->SetActive(false);
        if (voiceImage) voiceImage->SetActive(false);
    }
    SetMesageBoxSizes();
    Alert::Awake();
    created_ = true;
}

void SpeechRecognitionAlert::WillOpen() {
    finishedPressed_ = false;
    Alert::WillOpen();
}

SpeechRecognitionAlert::RecognitionState SpeechRecognitionAlert::CurrentState() const {
    return ChangeRecognitionState ? ChangeRecognitionState() : RecognitionState::Listen;
}

bool SpeechRecognitionAlert::StateIsActive(RecognitionState state) {
    return state == RecognitionState::Listen || state == RecognitionState::Process ||
           state == RecognitionState::Finishing;
}

void SpeechRecognitionAlert::OnLayout() {
    if (ChangeRecognitionState) {
        if (auto it = _texts.find(CurrentState()); it != _texts.end() && it->second != Text()) Text(it->second);
        if (CurrentState() == RecognitionState::Finishing && buttonOk && !finishedPressed_ &&
            (IsOpened() || IsOpening())) {
            // Set before the press, because the state can still be Finishing when another layout
            // pass comes, and OK would be pressed again.
            finishedPressed_ = true;
            PressButton(buttonOk.get());
        }
        // Polled afresh, since handling the press may have moved the run to another state.
        const RecognitionState state = CurrentState();
        if (buttonOk) buttonOk->SetActive(!StateIsActive(state));
        if (voiceImage) voiceImage->SetActive(StateIsActive(CurrentState()));
    }
    Alert::OnLayout();
}

// Replaces the alert's own fitting: the box follows the message, and does not jump while it animates.
void SpeechRecognitionAlert::UpdateLayout() {
    const float progress = AppearanceProgress();
    // Waits for Awake to finish and for the appearance to be fully closed or fully open; values in
    // between leave the size alone.
    if (created_ && (progress == 0 || progress == 1)) SetMesageBoxSizes();
}

void SpeechRecognitionAlert::SetMesageBoxSizes() {
    SpriteText* label = alertText.get();
    if (!label || !boxControl) return;
    // The width is fixed first, as the wrapped text's height is read from DesignSize right after.
    label->SetExpectedWidth(_alertTextExpectedWidth);
    const float messageHeight = label->DesignSize.y;
    float y = _boxTopOffsetY + _boxInnerOffsetY;
    if (micPicControl) {
        micPicControl->BorderMax.y = _boxTopOffsetY;
        y += micPicControl->DesignSize.y;
    }
    // Offsets run down from the top of the box. With a microphone picture 60 high the text starts
    // at 20 + 5 + 60 = 85; without one it starts at 25.
    label->BorderMax.y = y;
    // OK and the voice image share the same place under the text, since OnLayout shows one or the
    // other.
    if (buttonOk) buttonOk->BorderMax.y = y + messageHeight + _boxInnerOffsetY;
    if (voiceImage) voiceImage->BorderMax.y = label->BorderMax.y + messageHeight + _boxInnerOffsetY;
    const Control* last = ActiveAndEnabled(voiceImage.get()) ? voiceImage.get() : buttonOk.get();
    // For text at 85 that is 40 high, OK starts at 130; an OK of 44 then makes the box 130 + 44 +
    // 10 = 184 high.
    if (last) boxControl->DesignSize.y = last->BorderMax.y + last->DesignSize.y + _boxBottomOffsetY;
    if (Animation()) Animation()->Init(boxControl->DesignSize);
}

} // namespace Morvane::Interface::Alerts
