/*
 * Keeps the playback clock of each source and mirrors its state to a voice in AudioOutput. The
 * clock runs from Advance, not from the mixer, so clips end on time even when no device is open
 * and the voice id is 0. The listener's pause and volume are global and atomic, because the audio
 * thread reads them while other threads may set them.
 */
#include "platform/Audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Audio/AudioOutput.h"
#include "platform/Time/Time.h"

namespace Engine {
namespace {
std::atomic<bool> listenerPaused{false};
std::atomic<float> listenerVolume{1.0f};
} // namespace

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_) AudioOutput::SetVolume(voice_, mute ? 0.0f : volume_);
}

void AudioSource::Play() {
    // Without this, a restart would leave the old voice sounding beside the new one.
    if (voice_) AudioOutput::Stop(voice_);
    time_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
    voice_ = playing_ ? AudioOutput::Start(clip, mute ? 0.0f : volume_, loop) : 0;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
    if (voice_) AudioOutput::Stop(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    paused_ = true;
    if (voice_) AudioOutput::SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    if (voice_) AudioOutput::SetPaused(voice_, false);
}

// The mixer holds its own reference to the clip, so a looping voice would outlive the source.
void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || time_ < clip->length();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    AudioOutput::Start(c, mute ? 0.0f : volume_ * volumeScale, false);
    oneShots_.push_back({std::move(c), volumeScale, 0});
}

void AudioSource::Advance(float dt) {
    if (AudioListener::pause() || paused_) return;
    if (playing_ && clip) {
        time_ += dt;
        float len = clip->length();
        // Wraps the clock: in a 2 s loop, 2.2 s becomes 0.2 s. A looping clip of zero length falls
        // to the next branch and ends.
        if (loop && len > 0) time_ = std::fmod(time_, len);
        else if (time_ >= len) {
            playing_ = false;
            time_ = 0;
            voice_ = 0; // the mixer drops a finished voice itself
        }
    }
    for (auto& s : oneShots_) s.time += dt;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

bool AudioListener::pause() { return listenerPaused; }
void AudioListener::SetPause(bool paused) { listenerPaused = paused; }
float AudioListener::volume() { return listenerVolume; }
void AudioListener::SetVolume(float v) { listenerVolume = std::clamp(v, 0.0f, 1.0f); }

} // namespace Engine
