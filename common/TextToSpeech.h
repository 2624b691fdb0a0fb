/*
 * Gives callers one speech object that passes every call to a replaceable implementation behind an
 * abstract interface. One implementation drives the Android plug-in, and the other logs the text
 * and remembers its settings. Callers reach the shared object through Instance, which installs the
 * Android one.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/Android/AndroidJavaObject.h"

namespace Morvane {

class ITextToSpeechImpl {
public:
    // TextToSpeech deletes its implementation through this base type, so the destructor must be
    // virtual for the Android one to dispose of its plug-in handle.
    virtual ~ITextToSpeechImpl() = default;
    virtual float SpeechRate() = 0;
    virtual void SpeechRate(float value) = 0;
    virtual float Pitch() = 0;
    virtual void Pitch(float value) = 0;
    virtual float Volume() = 0;
    virtual void Volume(float value) = 0;
    virtual void Speak(const std::string& text, const std::string& localeIdentifier) = 0;
    virtual bool IsAvailable() = 0;
};

// Over the text-to-speech plug-in. The locale reaches the engine, so a title
// is spoken in its own language.
class TextToSpeechAndroidImpl : public ITextToSpeechImpl {
public:
    // Affects only objects constructed after it is set.
    static bool UseGoogleEngine;

    TextToSpeechAndroidImpl();
    ~TextToSpeechAndroidImpl() override { Dispose(); }

    float SpeechRate() override;
    void SpeechRate(float value) override;
    float Pitch() override;
    void Pitch(float value) override;
    float Volume() override;
    void Volume(float value) override;
    void Speak(const std::string& text, const std::string& localeIdentifier) override;
    bool IsAvailable() override { return true; }
    // Stops speech and drops the plug-in handle. It can't be undone: the object has no way to
    // fetch the handle again.
    void Dispose();
    bool isDisposed() const { return isDisposed_; }

private:
    Engine::Android::AndroidJavaObject _plugin;
    bool isDisposed_ = false;
};

// Writes what it would say to the log.
class TextToSpeechFakeImpl : public ITextToSpeechImpl {
public:
    float SpeechRate() override { return _speechrate; }
    void SpeechRate(float v) override { _speechrate = v; }
    float Pitch() override { return _pitch; }
    void Pitch(float v) override { _pitch = v; }
    float Volume() override { return _volume; }
    void Volume(float v) override { _volume = v; }
    void Speak(const std::string& text, const std::string& localeIdentifier) override;
    bool IsAvailable() override { return true; }

private:
    // Plain stored values with no range check: a getter returns exactly what was last set, and 1
    // before that.
    float _speechrate = 1, _pitch = 1, _volume = 1;
};

// A thin front whose methods use impl without a null check. A default-constructed object has none,
// so it needs an implementation before its first call.
class TextToSpeech {
public:
    static TextToSpeech& Instance();
    float SpeechRate() { return impl->SpeechRate(); }
    void SpeechRate(float v) { impl->SpeechRate(v); }
    float Pitch() { return impl->Pitch(); }
    void Pitch(float v) { impl->Pitch(v); }
    float Volume() { return impl->Volume(); }
    void Volume(float v) { impl->Volume(v); }
    void Speak(const std::string& text, const std::string& locale) { impl->Speak(text, locale); }
    bool IsAvailable() { return impl->IsAvailable(); }

    // Owned here and open to replacement; assigning another implementation destroys the old one,
    // which for the Android one also stops its speech.
    std::unique_ptr<ITextToSpeechImpl> impl;
};

} // namespace Morvane
