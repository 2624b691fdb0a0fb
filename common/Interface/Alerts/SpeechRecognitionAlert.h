#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "common/Interface/Alerts/Alert.h"

namespace Morvane::Interface::Alerts {

// The alert that follows a speech-recognition run: it polls the run's state on
// every layout pass, shows the state's message, the listening picture while
// the run is active and the OK button once it has failed, and replies OK by
// itself when the run is finishing. The box is sized to the message.
// Main thread.
class SpeechRecognitionAlert : public Alert {
public:
    enum class RecognitionState : int32_t {
        Listen = 0,
        Process = 1,
        PermissionError = 2,
        FinalError = 3,
        Error = 4,
        Unavailable = 5,
        Finishing = 6
    };
    using RecognitionStateDelegate = std::function<RecognitionState()>;

    Engine::Ref<Control> voiceImage, micPicControl;
    static constexpr float _alertTextExpectedWidth = 240;
    static constexpr float _boxTopOffsetY = 20;
    static constexpr float _boxBottomOffsetY = 10;
    static constexpr float _boxInnerOffsetY = 5;
    RecognitionStateDelegate ChangeRecognitionState;

    void Awake() override;
    void OnLayout() override;
    void UpdateLayout() override;
    // A new showing may finish again.
    void WillOpen() override;

    RecognitionState CurrentState() const;
    static bool StateIsActive(RecognitionState state);
    const std::map<RecognitionState, std::string>& Texts() const { return _texts; }

private:
    void SetMesageBoxSizes();

    std::map<RecognitionState, std::string> _texts;
    bool created_ = false;
    // The run stays "finishing" while the alert closes; OK is pressed once per showing.
    bool finishedPressed_ = false;
};

} // namespace Morvane::Interface::Alerts
