#include "platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <atomic>

#include "platform/Time.h"

namespace Engine {
namespace {
std::atomic<bool> listenerPaused{false};
std::atomic<float> listenerVolume{1.0f};
} // namespace

void AudioSource::SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSource::Play() {
    time_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || time_ < clip->length();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    oneShots_.push_back({std::move(c), volumeScale, 0});
}

void AudioSource::Advance(float dt) {
    if (AudioListener::pause() || paused_) return;
    if (playing_ && clip) {
        time_ += dt;
        float len = clip->length();
        if (loop && len > 0) time_ = std::fmod(time_, len);
        else if (time_ >= len) {
            playing_ = false;
            time_ = 0;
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
