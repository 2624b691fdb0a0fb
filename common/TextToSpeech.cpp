/*
 * Forwards speech calls to a Java plug-in object fetched and started in the constructor. While
 * that handle is empty, as it is after Dispose, getters return 0 and setters and Speak do nothing.
 * The shared TextToSpeech builds this implementation on first use.
 */
#include "common/TextToSpeech.h"

#include "common/Utils/JavaHelper.h"
#include "platform/Core/Debug.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

bool TextToSpeechAndroidImpl::UseGoogleEngine = false;

TextToSpeechAndroidImpl::TextToSpeechAndroidImpl() {
    _plugin = AndroidJavaClass("com.morvanetechnology.common.TextToSpeechPlugin")
                  .CallStatic<AndroidJavaObject>("getInstance");
    // The flag is read once, here, so it has to be set before the first use of Instance. The
    // engine choice goes to the plug-in before it is started.
    if (UseGoogleEngine) _plugin.Call("setPreferredEnginePackageName", "com.google.android.tts");
    _plugin.Call<bool>("start", JavaHelper::CurrentActivity());
}

float TextToSpeechAndroidImpl::SpeechRate() { return _plugin ? _plugin.Call<float>("getSpeechRate") : 0.0f; }
void TextToSpeechAndroidImpl::SpeechRate(float v) {
    if (_plugin) _plugin.Call("setSpeechRate", v);
}
float TextToSpeechAndroidImpl::Pitch() { return _plugin ? _plugin.Call<float>("getPitch") : 0.0f; }
void TextToSpeechAndroidImpl::Pitch(float v) {
    if (_plugin) _plugin.Call("setPitch", v);
}
float TextToSpeechAndroidImpl::Volume() { return _plugin ? _plugin.Call<float>("getVolume") : 0.0f; }
void TextToSpeechAndroidImpl::Volume(float v) {
    if (_plugin) _plugin.Call("setVolume", v);
}

void TextToSpeechAndroidImpl::Speak(const std::string& text, const std::string& localeIdentifier) {
    if (!_plugin || text.empty()) return;
    // Sent before each text, so a text isn't spoken in the language left over from the previous
    // call.
    _plugin.Call("setLanguage", localeIdentifier);
    _plugin.Call<bool>("speak", text);
}

void TextToSpeechAndroidImpl::Dispose() {
    // Makes a second call harmless, which matters because the destructor calls Dispose again after
    // an explicit one.
    if (isDisposed_) return;
    if (_plugin) {
        _plugin.Call("stop");
        _plugin = {};
    }
    isDisposed_ = true;
}

void TextToSpeechFakeImpl::Speak(const std::string& text, const std::string&) { Engine::Debug::Log(text); }

TextToSpeech& TextToSpeech::Instance() {
    // The lambda runs once, on the first call, and the language makes that initialization
    // thread-safe.
    static TextToSpeech one = [] {
        TextToSpeech t;
        t.impl = std::make_unique<TextToSpeechAndroidImpl>();
        return t;
    }();
    return one;
}

} // namespace Morvane
