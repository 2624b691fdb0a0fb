/*
 * Runs a voice search as a state machine that Step advances from hold to permission, pause,
 * recording, transcriptions and match. Recognizer callbacks only store answers and flags, and Step
 * acts on them, so a stage never changes inside a callback. The alert reads the shared state_
 * through a weak pointer, so each stage writes it to change what the alert shows. Endings after
 * the hold drop the recognizer's handlers, because those capture this routine.
 */
#include "app/Interface/VoiceSearchRoutine.h"

#include <map>

#include "common/Analytics/Analytics.h"
#include "common/SpeechRecognition.h"
#include "platform/Core/Debug.h"

namespace Morvane::Noctilo {

namespace {

class Platform final : public IVoiceRecognizer {
public:
    bool Available() override { return SpeechRecognition::Instance().isAvailable(); }
    void RequestAuthorization() override { SpeechRecognition::Instance().RequestAuthorization(); }
    void Start(const std::string& language) override { SpeechRecognition::Instance().Start(language); }
    void Stop() override { SpeechRecognition::Instance().Stop(); }
    Event<bool>& Permission() override { return SpeechRecognition::Instance().onSpeechRecognitionPermission; }
    Event<bool>& AvailabilityChanged() override {
        return SpeechRecognition::Instance().onSpeechRecognitionAvailabilityChange;
    }
    Event<int, std::string>& Error() override { return SpeechRecognition::Instance().onSpeechRecognitionError; }
    Event<std::vector<std::string>>& Result() override {
        return SpeechRecognition::Instance().onSpeechRecognitionResult;
    }
};

void Log(const std::string& line) { Engine::Debug::Log("VoiceSearch: " + line); }

} // namespace

// Made at the first call and shared by all callers; it holds no state of its own.
IVoiceRecognizer& PlatformVoiceRecognizer() {
    static Platform one;
    return one;
}

VoiceSearchRoutine::VoiceSearchRoutine(IVoiceRecognizer& recognizer, Hooks hooks, std::string language)
    : recognizer_(recognizer), hooks_(std::move(hooks)), language_(std::move(language)) {
    Log("wait for button hold");
}

// Both calls do nothing for handlers already dropped. A match still running needs no care here, as
// its thread owns its state.
VoiceSearchRoutine::~VoiceSearchRoutine() {
    DropPermissionHandler();
    Unsubscribe();
}

void VoiceSearchRoutine::Subscribe() {
    availabilityListener_ = recognizer_.AvailabilityChanged().Subscribe([this](bool available) {
        Engine::Debug::Log(std::string("SpeechRecognitionAvailabilityDelegate ") + (available ? "True" : "False"));
        if (available) return;
        errorState_ = SpeechAlertState::Unavailable;
        stopRequested_ = true;
    });
    resultListener_ = recognizer_.Result().Subscribe([this](const std::vector<std::string>& transcriptions) {
        transcriptions_ = transcriptions;
        hasResults_ = true;
    });
    // The error state is kept in errorState_ and not shown yet: StopWithError, or Step while
    // permission is pending, copies it to state_.
    errorListener_ = recognizer_.Error().Subscribe([this](int code, const std::string& message) {
        Engine::Debug::Log("SpeechRecognitionError " + std::to_string(code) + ": " + message);
        Metrics::Analytics::LogEvent("SpeechRecognition", "Error",
                                     {{"Localization", language_}, {"Info", std::to_string(code)}});
        errorState_ = SpeechErrorState(code);
        stopRequested_ = true;
    });
}

void VoiceSearchRoutine::Unsubscribe() {
    if (availabilityListener_) recognizer_.AvailabilityChanged().Unsubscribe(availabilityListener_);
    if (resultListener_) recognizer_.Result().Unsubscribe(resultListener_);
    if (errorListener_) recognizer_.Error().Unsubscribe(errorListener_);
    // An id of 0 means no subscription, which lets the ending paths and the destructor each call
    // this without dropping a handler twice.
    availabilityListener_ = resultListener_ = errorListener_ = 0;
}

void VoiceSearchRoutine::DropPermissionHandler() {
    if (permissionListener_) recognizer_.Permission().Unsubscribe(permissionListener_);
    permissionListener_ = 0;
}

// Pass false once the recognizer has already been stopped. errorState_ is still Error if no
// handler set it, as when the alert could not be shown.
void VoiceSearchRoutine::StopWithError(bool stopRecognition) {
    *state_ = errorState_;
    if (stopRecognition) recognizer_.Stop();
    Unsubscribe();
    step_ = Stage::Ended;
}

// Also reached without permission when a stop was requested: recording is then skipped, but the
// alert is still shown so that it can read the error state written below.
void VoiceSearchRoutine::StartRecording(float now) {
    if (permitted_) {
        Log("start record");
        recognizer_.Start(language_);
        *state_ = SpeechAlertState::Listen;
        recordStart_ = now;
    }
    bool shown = false;
    if (hooks_.showAlert) {
        // The alert may answer after the routine has gone.
        std::weak_ptr<bool> skip = skipClick_;
        std::weak_ptr<SpeechAlertState> state = state_;
        shown = hooks_.showAlert(
            [state] {
                // Once the routine is gone the alert reads Finishing instead of a stale state.
                auto s = state.lock();
                return s ? *s : SpeechAlertState::Finishing;
            },
            [skip](const std::string& button) {
                if (auto s = skip.lock(); s && button == "ButtonOk") *s = false;
            });
    }
    if (!shown) stopRequested_ = true;
    // Checked after Start and showAlert, so an error raised inside either call ends the search in
    // this same frame.
    if (shown && !stopRequested_) {
        Metrics::Analytics::LogEvent("SpeechRecognition", "Start", {{"Localization", language_}});
        Log("wait for button up");
        step_ = Stage::Record;
        return;
    }
    StopWithError(true);
}

void VoiceSearchRoutine::Finish() {
    Log("finish");
    *state_ = SpeechAlertState::Finishing;
    step_ = Stage::Ended;
}

bool VoiceSearchRoutine::Step(float now, float heldSince, double realNow) {
    switch (step_) {
    case Stage::WaitHold:
        // Let go too early: skipClick_ is still false, so the release counts as an ordinary press
        // of the search button.
        if (heldSince == 0) {
            step_ = Stage::Ended;
            break;
        }
        // With heldSince 12.0, a frame at 12.5 keeps waiting and one at 12.8 goes on.
        if (now - heldSince < kHoldSeconds) break;
        *skipClick_ = true;
        Subscribe();
        // Cleared before the request below, since the answer may come inside that call and would
        // otherwise be wiped.
        hasResults_ = permissionAnswered_ = permitted_ = false;
        permissionListener_ = recognizer_.Permission().Subscribe([this](bool granted) {
            permissionAnswered_ = true;
            permitted_ = granted;
            if (hooks_.dismissHint) hooks_.dismissHint();
            DropPermissionHandler();
        });
        step_ = Stage::WaitPermission;
        recognizer_.RequestAuthorization();
        Log("wait for permission results");
        // An answer given at once is handled in this frame.
        [[fallthrough]];
    case Stage::WaitPermission:
        if (!permissionAnswered_) {
            if (stopRequested_) {
                *state_ = errorState_;
                DropPermissionHandler();
                Unsubscribe();
                step_ = Stage::Ended;
            }
            break;
        }
        // A plain refusal ends with no alert and leaves state_ alone. With a stop also requested
        // it goes on to StartRecording, which shows the error.
        if (!permitted_ && !stopRequested_) {
            Unsubscribe();
            Log("speech was not activated");
            step_ = Stage::Ended;
            break;
        }
        if (hooks_.haptic) hooks_.haptic();
        // Measured in unscaled time, so the pause does not stretch or stall with game time; the
        // hold and the recording use game time.
        pauseUntil_ = realNow + kPauseSeconds;
        step_ = Stage::Pause;
        break;
    case Stage::Pause:
        if (realNow < pauseUntil_) break;
        StartRecording(now);
        break;
    case Stage::Record:
        // Recording goes on while the button is down or the shortest time has not passed: begun at
        // 10.0 and released at 11.5, it runs until 13.0. A stop request cuts it short either way.
        if (heldSince != 0 || now - recordStart_ < kShortestRecordSeconds) {
            if (stopRequested_) {
                StopWithError(true);
                if (hooks_.haptic) hooks_.haptic();
            }
            break;
        }
        if (hooks_.dismissHint) hooks_.dismissHint();
        if (hooks_.haptic) hooks_.haptic();
        *state_ = SpeechAlertState::Process;
        recognizer_.Stop();
        Log("wait for recognition results");
        step_ = Stage::WaitTranscriptions;
        [[fallthrough]];
    case Stage::WaitTranscriptions:
        // Results are looked at first, so transcriptions that have arrived, even during recording,
        // win over a later error.
        if (!hasResults_) {
            if (stopRequested_) StopWithError(false);
            break;
        }
        // From here on the recognizer can no longer change the transcriptions or the outcome.
        Unsubscribe();
        if (transcriptions_.empty()) {
            Finish();
            break;
        }
        // Called before the worker starts, so the index update does not overlap this search's
        // matcher. Start then takes its own copies of the words and the matcher.
        if (hooks_.updateIndex) hooks_.updateIndex();
        match_.Start(transcriptions_, hooks_.match);
        Log("wait for search results");
        step_ = Stage::WaitMatch;
        break;
    case Stage::WaitMatch:
        if (!match_.Finished()) break;
        // The screen gets the item while state_ is still Process. No match ends the search just as
        // quietly, without calling found.
        if (const auto results = match_.Results(); !results.empty() && hooks_.found) hooks_.found(results.front());
        Finish();
        break;
    case Stage::Ended: break;
    }
    return step_ != Stage::Ended;
}

} // namespace Morvane::Noctilo
