#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Interface/SpeechAlertState.h"
#include "app/Interface/VoiceSearchMatch.h"
#include "common/Interface/Search/SearchItem.h"
#include "common/Utils/Event.h"

namespace Morvane::Noctilo {

// What voice search listens through: the platform's recognizer in the app, a fake in tests.
class IVoiceRecognizer {
public:
    virtual ~IVoiceRecognizer() = default;
    virtual bool Available() = 0;
    // Answers on Permission, at once or later.
    virtual void RequestAuthorization() = 0;
    virtual void Start(const std::string& language) = 0;
    virtual void Stop() = 0;
    virtual Event<bool>& Permission() = 0;
    virtual Event<bool>& AvailabilityChanged() = 0;
    virtual Event<int, std::string>& Error() = 0;
    virtual Event<std::vector<std::string>>& Result() = 0;
};

// The platform's recognizer.
IVoiceRecognizer& PlatformVoiceRecognizer();

// Voice search started by holding the search button, one step a frame: it waits out the
// hold, asks for the microphone, records while the button is held and for at least three
// seconds, waits for the transcriptions, finds the best item on a thread of its own and
// hands it to the screen. The voice-search alert follows State(). A recognizer error or
// lost availability ends it with the error's state. Main thread.
class VoiceSearchRoutine {
public:
    static constexpr float kHoldSeconds = 0.7f, kShortestRecordSeconds = 3.0f, kPauseSeconds = 0.1f;

    struct Hooks {
        // Shows the alert that reads the state; the reply is the pressed button. False when
        // it could not be shown.
        std::function<bool(std::function<SpeechAlertState()> state, std::function<void(const std::string&)> reply)>
            showAlert;
        std::function<void()> dismissHint, haptic, updateIndex;
        // Runs on the matching thread.
        VoiceSearchMatch::Matcher match;
        // The best item, on the main thread.
        std::function<void(const Interface::SearchItemPtr&)> found;
    };

    VoiceSearchRoutine(IVoiceRecognizer& recognizer, Hooks hooks, std::string language);
    ~VoiceSearchRoutine();
    VoiceSearchRoutine(const VoiceSearchRoutine&) = delete;
    VoiceSearchRoutine& operator=(const VoiceSearchRoutine&) = delete;

    // One frame at game time `now` and unscaled time `realNow`; `heldSince` is the game time the
    // button went down, 0 once it is up. False once the routine has ended.
    bool Step(float now, float heldSince, double realNow);
    bool Ended() const { return step_ == Stage::Ended; }
    SpeechAlertState State() const { return *state_; }
    // The release ended a voice search, so it is no search press (until the alert's OK).
    bool SkipSearchClick() const { return *skipClick_; }

private:
    enum class Stage { WaitHold, WaitPermission, Pause, Record, WaitTranscriptions, WaitMatch, Ended };
    void Subscribe();
    void Unsubscribe();
    void DropPermissionHandler();
    void StopWithError(bool stopRecognition);
    void StartRecording(float now);
    void Finish();

    IVoiceRecognizer& recognizer_;
    Hooks hooks_;
    std::string language_;
    Stage step_ = Stage::WaitHold;
    // Shared with the alert, which may outlive the routine.
    std::shared_ptr<SpeechAlertState> state_ = std::make_shared<SpeechAlertState>(SpeechAlertState::Listen);
    std::shared_ptr<bool> skipClick_ = std::make_shared<bool>(false);
    SpeechAlertState errorState_ = SpeechAlertState::Error;
    bool stopRequested_ = false, permissionAnswered_ = false, permitted_ = false, hasResults_ = false;
    std::vector<std::string> transcriptions_;
    float recordStart_ = 0;
    double pauseUntil_ = 0;
    VoiceSearchMatch match_;
    int permissionListener_ = 0, availabilityListener_ = 0, errorListener_ = 0, resultListener_ = 0;
};

} // namespace Morvane::Noctilo
