#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"

namespace Morvane {

// The speech-recognition plug-in and its native callback library, and the
// microphone permission. Library callbacks are handed to the main thread.
class SpeechRecognition {
public:
    using ErrorCallback = std::function<void(int code, const std::string& message)>;
    using ResultCallback = std::function<void(const std::vector<std::string>& transcriptions, int count)>;

    static SpeechRecognition& Instance();

    bool isAvailable();
    void Start(const std::string& localeIdentifier);
    void Stop();
    void RequestAuthorization();

    Event<bool> onSpeechRecognitionPermission;
    Event<int, std::string> onSpeechRecognitionError;
    Event<bool> onSpeechRecognitionAvailabilityChange;
    Event<std::vector<std::string>> onSpeechRecognitionResult;
    Event<std::vector<std::string>> onSpeechRecognitionPartialResult;

    static void OnRecognitionPermissionStatic(bool granted);
    static void OnErrorStatic(int code, const std::string& message);
    static void OnAvailabilityStatic(bool available);
    static void OnResultStatic(const std::vector<std::string>& transcriptions, int count);
    static void OnPartialResultStatic(const std::vector<std::string>& transcriptions, int count);

private:
    SpeechRecognition();
    static void ReportError(int code, const std::string& message);
};

} // namespace Morvane
