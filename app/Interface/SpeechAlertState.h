#pragma once

namespace Morvane::Noctilo {

// What the voice-search alert shows: listening, processing, finishing, or one of the errors.
enum class SpeechAlertState {
    Listen = 0,
    Process = 1,
    Finishing = 2,
    Error = 3,
    PermissionError = 4,
    FinalError = 5,
    Unavailable = 6
};

// The error state a recognizer error code stands for: 1 is a refused permission, 10 the
// final error, anything else the general one.
constexpr SpeechAlertState SpeechErrorState(int code) {
    if (code == 1) return SpeechAlertState::PermissionError;
    if (code == 10) return SpeechAlertState::FinalError;
    return SpeechAlertState::Error;
}

} // namespace Morvane::Noctilo
