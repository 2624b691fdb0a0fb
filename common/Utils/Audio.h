/*
 * Declares the audio component that keeps a music source and an interface source side by side,
 * with the sound catalogue and the fade state they are run by. Awake must run before anything
 * plays, since it sets both source pointers and calls Prepare; Update then has to run each frame
 * for music to start, fade and stop.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/IAudio.h"
#include "math/AnimatedFloat.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Scene/Component.h"

namespace Morvane {

// Interface sounds and background music from one catalogue of sounds by category.
class Audio : public Engine::Component, public IAudio {
public:
    // Target loudness of a one-shot, divided by the interface volume before playing: at volume 0.5
    // the scale is 0.3, and 0.3 times 0.5 is 0.15 again.
    static constexpr float VOLUME_SCALE = 0.15f;

    // Unset until the first load; an unset catalogue is logged by PlayOneOf, whereas an unknown
    // category is passed over silently.
    std::optional<std::map<std::string, std::vector<std::string>>> soundsByCategory;
    // The last index played per category, valid only for the current catalogue.
    std::map<std::string, int> lastIndices;
    bool playMusicAutomatically = true;
    // Seconds of silence since music last played, compared with the 0.2 s gap in Update.
    float playerStoppedTime = 0;
    bool musicIsLoading = false;

    float MaxVolume() const { return _maxVolume; }
    void MaxVolume(float v);
    float Volume() const override;
    void Volume(float value) override;
    float InterfaceVolume() const override;
    void InterfaceVolume(float value) override;

    void SetExternalAudio() override { Reload(); }
    void Reload();
    void PlayOneOfCategory(const std::string& category) override;
    void PlayOneMusicOfCategory(const std::string& category) override;
    void PlayClick() override;
    // Takes a "category/name" path and leaves lastIndices alone, so a later random pick may repeat
    // this sound.
    void PlaySound(const std::string& name, bool oneShot) { PlaySoundInstance(name, oneShot); }
    void PlayNextMusic();
    // Whether the catalogue lists any sound under the category.
    bool HasTracks(const std::string& category) const;
    void StopMusic() override;
    void StopSound() override;

    // A uniform pick in 0..count-1 that never repeats `last` (when count > 1).
    static int RandomIndexWithoutRepeat(int count, int last);

    Engine::AudioSource* backgroundSource() const { return _backgroundSource; }
    Engine::AudioSource* interfaceSource() const { return _interfaceSource; }
    bool FadeRunning() const { return volumeFade.Processing(); }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

protected:
    virtual void Prepare();

private:
    std::string GetCatalogJSON();
    void LoadAudioCatalog(const std::string& text);
    void PlayOneOf(const std::string& category, bool oneShot);
    void PlaySoundInstance(const std::string& path, bool oneShot);
    std::shared_ptr<Engine::AudioClip> ClipFor(const std::string& path);
    Engine::Routine LoadMusic(std::string path);
    Engine::Routine FadeIn();
    void StartPlaying();
    void StopPlaying();
    void TurnSoundOff();
    // Without an IsMusicOn callback music counts as on.
    bool MusicOn() const { return !IsMusicOn || IsMusicOn(); }

    // Both pointers are null until Awake. The volume accessors allow for that, but StopMusic and
    // StopSound do not check.
    Engine::AudioSource* _backgroundSource = nullptr;
    Engine::AudioSource* _interfaceSource = nullptr;
    MathLib::AnimatedFloat volumeFade;
    bool _hasAudio = false;
    float _maxVolume = 1;
    bool _useExternalAudio = false;
    // Lets TurnSoundOff tell Update, in the same frame, not to write the faded volume over the
    // restored one.
    bool fadeFinished_ = false;
    std::shared_ptr<Engine::AudioClip> _expSound;
};

// The app's own audio component.
class NXAudio : public Audio {};

} // namespace Morvane
