#include "common/SpeechRecognition.h"

#include "common/AndroidPermissions.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/NativeLibrary.h"
#include "platform/Core/Debug.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

namespace {
const char* kPlugin = "com.morvanetechnology.speechrecognition.SpeechRecognitionPlugin";
const char* kLibrary = "SpeechRecognitionPluginJNI";
} // namespace

SpeechRecognition::SpeechRecognition() {
    using Engine::Android::NativeLibrary;
    NativeLibrary::Call(kLibrary, "_Recognizer_RegisterErrorCallback", ErrorCallback(&OnErrorStatic));
    NativeLibrary::Call(kLibrary, "_Recognizer_RegisterResultCallback", ResultCallback(&OnResultStatic));
    NativeLibrary::Call(kLibrary, "_Recognizer_RegisterPartialResultCallback", ResultCallback(&OnPartialResultStatic));
}

SpeechRecognition& SpeechRecognition::Instance() {
    static SpeechRecognition* one = new SpeechRecognition(); // lives to the end of the process
    return *one;
}

bool SpeechRecognition::isAvailable() {
    return AndroidJavaClass(kPlugin).CallStatic<bool>("Available", JavaHelper::CurrentActivity());
}

void SpeechRecognition::Start(const std::string& localeIdentifier) {
    AndroidJavaClass(kPlugin)
        .CallStatic<AndroidJavaObject>("getInstance", JavaHelper::CurrentActivity())
        .Call("Start", localeIdentifier);
}

void SpeechRecognition::Stop() {
    AndroidJavaClass(kPlugin).CallStatic<AndroidJavaObject>("getInstance", JavaHelper::CurrentActivity()).Call("Stop");
}

void SpeechRecognition::RequestAuthorization() {
    if (AndroidPermissions::HasPermissions(AndroidPermissions::RECORD_AUDIO)) {
        OnRecognitionPermissionStatic(true);
        return;
    }
    AndroidPermissions::RequestPermissions(AndroidPermissions::RECORD_AUDIO,
                                           AndroidPermissions::RequestCode::RECORD_AUDIO,
                                           [](AndroidPermissions::Result r) {
                                               bool granted = r == AndroidPermissions::Result::Granted;
                                               if (!granted) ReportError(1, "No RECORD_AUDIO permission");
                                               OnRecognitionPermissionStatic(granted);
                                           });
}

void SpeechRecognition::OnRecognitionPermissionStatic(bool granted) {
    Engine::Debug::Log(std::string("OnPermission ") + (granted ? "True" : "False"));
    Instance().onSpeechRecognitionPermission.Raise(granted);
}

// The library calls the next three on its own thread: hand over to the main thread.
void SpeechRecognition::ReportError(int code, const std::string& message) {
    Engine::Debug::Log("OnError " + message);
    Instance().onSpeechRecognitionError.Raise(code, message);
}

void SpeechRecognition::OnErrorStatic(int code, const std::string& message) {
    Dispatcher::Add([code, message] { ReportError(code, message); });
}

void SpeechRecognition::OnAvailabilityStatic(bool available) {
    Engine::Debug::Log(std::string("OnAvailability ") + (available ? "True" : "False"));
    Instance().onSpeechRecognitionAvailabilityChange.Raise(available);
}

void SpeechRecognition::OnResultStatic(const std::vector<std::string>& transcriptions, int) {
    Dispatcher::Add([transcriptions] { Instance().onSpeechRecognitionResult.Raise(transcriptions); });
}

void SpeechRecognition::OnPartialResultStatic(const std::vector<std::string>& transcriptions, int) {
    Dispatcher::Add([transcriptions] { Instance().onSpeechRecognitionPartialResult.Raise(transcriptions); });
}

} // namespace Morvane
