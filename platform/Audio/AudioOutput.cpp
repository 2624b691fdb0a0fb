/*
 * Mixes the playing clips into one stereo float stream on SDL's audio thread. Start, SetVolume,
 * SetPaused and Stop change a shared table of voices under one lock, and the Mix callback holds
 * the same lock while it reads the table and moves the cursors. A voice leaves the table when it
 * is stopped, when it runs out, or when the device closes. Open has to succeed first, since Start
 * takes no voice without a device.
 */
#include "platform/Audio/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Audio/AudioClip.h"
#include "platform/Audio/AudioSource.h"
#include "platform/Core/Debug.h"

namespace Engine {
namespace {

struct Voice {
    // Shared ownership keeps the samples alive for the audio thread even if the source drops its
    // clip.
    std::shared_ptr<AudioClip> clip;
    double cursor = 0; // in clip frames
    float volume = 1;
    bool loop = false;
    bool paused = false;
};

struct Mixer {
    std::mutex lock;
    std::map<uint64_t, Voice> voices;
    uint64_t next = 0;
    SDL_AudioDeviceID device = 0;
    int rate = 48000;
};

Mixer& M() {
    static Mixer m;
    return m;
}

// SDL's thread: stereo float frames, every voice resampled by stepping.
void Mix(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::fill(out, out + 2 * frames, 0.0f);
    auto& m = M();
    std::lock_guard lock(m.lock);
    // The buffer is already zeroed, so a paused listener gives silence, and every cursor stays
    // where it was.
    if (AudioListener::pause()) return;
    float master = AudioListener::volume();
    for (auto it = m.voices.begin(); it != m.voices.end();) {
        Voice& v = it->second;
        const AudioClip& c = *v.clip;
        size_t total = c.samples.size() / static_cast<size_t>(std::max(1, c.channels));
        // Clip frames per output frame: 8000 Hz on a 48000 Hz device steps by 1/6, so each clip
        // frame is heard six times.
        double step = static_cast<double>(c.frequency) / m.rate;
        bool ended = false;
        for (int f = 0; f < frames && !v.paused; ++f) {
            size_t at = static_cast<size_t>(v.cursor);
            if (at >= total) {
                if (!v.loop || total == 0) {
                    ended = true;
                    break;
                }
                // Subtracting the length instead of resetting to 0 keeps the fraction: with 100
                // frames, a cursor of 100.5 goes on at 0.5, so the loop does not drift.
                v.cursor -= static_cast<double>(total);
                at = static_cast<size_t>(v.cursor);
            }
            float l = c.samples[at * static_cast<size_t>(c.channels)] / 32768.0f;
            float r = c.channels > 1 ? c.samples[at * static_cast<size_t>(c.channels) + 1] / 32768.0f : l;
            out[2 * f] += l * v.volume * master;
            out[2 * f + 1] += r * v.volume * master;
            v.cursor += step;
        }
        it = ended ? m.voices.erase(it) : std::next(it);
    }
}

} // namespace

bool AudioOutput::Open() {
    auto& m = M();
    if (m.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("AudioOutput.Open: no audio: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mix;
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m.device) {
        Debug::LogWarning(std::string("AudioOutput.Open: no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device starts out paused, so the rate is in place before Mix first divides by it.
    m.rate = have.freq;
    SDL_PauseAudioDevice(m.device, 0);
    return true;
}

void AudioOutput::Close() {
    auto& m = M();
    if (!m.device) return;
    // Closed without holding the lock: SDL waits for a running callback to finish, and that
    // callback may itself be waiting for the lock.
    SDL_CloseAudioDevice(m.device);
    m.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(m.lock);
    m.voices.clear();
}

bool AudioOutput::IsOpen() { return M().device != 0; }

uint64_t AudioOutput::Start(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    auto& m = M();
    if (!m.device || !clip) return 0;
    std::lock_guard lock(m.lock);
    // Counting starts at 1, which leaves 0 to mean no voice. Close does not reset the counter, so
    // an old id never hits a newer voice.
    uint64_t id = ++m.next;
    m.voices[id] = Voice{std::move(clip), 0, volume, loop, false};
    return id;
}

void AudioOutput::SetVolume(uint64_t voice, float volume) {
    std::lock_guard lock(M().lock);
    if (auto it = M().voices.find(voice); it != M().voices.end()) it->second.volume = volume;
}

void AudioOutput::SetPaused(uint64_t voice, bool paused) {
    std::lock_guard lock(M().lock);
    if (auto it = M().voices.find(voice); it != M().voices.end()) it->second.paused = paused;
}

void AudioOutput::Stop(uint64_t voice) {
    std::lock_guard lock(M().lock);
    M().voices.erase(voice);
}

int AudioOutput::VoiceCount() {
    std::lock_guard lock(M().lock);
    return static_cast<int>(M().voices.size());
}

} // namespace Engine
