#pragma once
#include "common/Interface/Alerts/SpeechRecognitionAlert.h"

namespace Morvane::Noctilo {

// What the voice-search alert shows: listening, processing, finishing, or one of the errors.
using SpeechAlertState = Interface::Alerts::SpeechRecognitionAlert::RecognitionState;

// The error state a recognizer error code stands for: 1 is a refused permission, 10 the
// final error, anything else the general one.
constexpr SpeechAlertState SpeechErrorState(int code) {
    if (code == 1) return SpeechAlertState::PermissionError;
    if (code == 10) return SpeechAlertState::FinalError;
    return SpeechAlertState::Error;
}

} // namespace Morvane::Noctilo
