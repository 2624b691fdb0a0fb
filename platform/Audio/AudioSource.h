#pragma once
#include <memory>
#include <vector>

#include "platform/Audio/AudioClip.h"
#include "platform/Scene/Component.h"

namespace Engine {

// Plays clips on its scene object. Playback advances with real frame time
// while the listener is not paused; the output device mixes what plays
// (none when headless, where only the timing runs).
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        float time;
    };

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float time() const { return time_; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Advances playback by dt seconds; the player calls it every frame.
    void Advance(float dt);

    void Update() override;
    void OnDestroy() override;

private:
    float volume_ = 1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
    uint64_t voice_ = 0;
};

// The ears of the scene; pausing it pauses every source.
class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);
};

} // namespace Engine
