/*
 * Plays short interface sounds on one audio source and background music on another, picking both
 * from a catalogue that maps a category to its sound names. Awake finds or creates the sources and
 * loads the catalogue; after that PlayOneOf picks an index and PlaySoundInstance either plays the
 * clip at once or starts the LoadMusic routine. Update drives the music each frame: it starts a
 * track after a short silence, fades out when music is switched off and applies the running fade
 * to the volume. Background volume, fade and pause handling all meet in Volume(), which caps at
 * _maxVolume.
 */
#include "common/Utils/Audio.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Core/Debug.h"
#include "platform/Core/Random.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"

namespace Morvane {

using Engine::AudioClip;
using Engine::AudioSource;

// Only the cap changes here; a source that is already louder keeps its volume until the next
// Volume(value) call.
void Audio::MaxVolume(float v) { _maxVolume = std::clamp(v, 0.0f, 1.0f); }

float Audio::Volume() const { return _backgroundSource ? _backgroundSource->volume() : 0.0f; }
void Audio::Volume(float value) {
    // With a maximum of 0.5, a request for 0.8 sets 0.5.
    if (_backgroundSource) _backgroundSource->SetVolume(std::clamp(value, 0.0f, _maxVolume));
}
float Audio::InterfaceVolume() const { return _interfaceSource ? _interfaceSource->volume() : 0.0f; }
void Audio::InterfaceVolume(float value) {
    if (_interfaceSource) _interfaceSource->SetVolume(value);
}

void Audio::Awake() {
    // Sources already on the object are taken by position: the first becomes music, the second
    // interface sounds, and a missing one is added.
    auto sources = GetComponents<AudioSource>();
    if (sources.empty()) {
        _backgroundSource = AddComponent<AudioSource>();
        _interfaceSource = AddComponent<AudioSource>();
    } else {
        _backgroundSource = sources[0];
        _interfaceSource = sources.size() > 1 ? sources[1] : AddComponent<AudioSource>();
    }
    if (!GetComponent<Engine::AudioListener>()) AddComponent<Engine::AudioListener>();
    volumeFade = MathLib::AnimatedFloat();
    Prepare();
}

void Audio::Prepare() {
    _hasAudio = true;
    Reload();
    if (MusicOn()) Volume(_maxVolume);
}

std::string Audio::GetCatalogJSON() {
    if (GetExternalCatalog) {
        std::string text = GetExternalCatalog();
        // An empty external text counts as no catalogue, and the built-in one is used.
        if (!text.empty()) {
            _useExternalAudio = true;
            return text;
        }
    }
    return Engine::Resources::LoadText("Sounds/sounds").value_or("");
}

// Text that doesn't parse, or whose root is not an object, still leaves an empty map, so
// soundsByCategory is unset only before the first load. A category whose value is not an array
// stays listed without sounds.
void Audio::LoadAudioCatalog(const std::string& text) {
    std::map<std::string, std::vector<std::string>> catalog;
    std::string error;
    auto json = Engine::JsonReader::Parse(text, "the sound catalogue", &error);
    if (!json && !text.empty()) Engine::Debug::LogError("Audio.LoadAudioCatalog: " + error);
    if (json && json->is_object()) {
        for (auto& [key, value] : json->items()) {
            auto& list = catalog[key];
            if (!value.is_array()) continue;
            for (auto& item : value)
                if (item.is_string()) list.push_back(item.get<std::string>());
        }
    }
    soundsByCategory = std::move(catalog);
}

void Audio::Reload() {
    LoadAudioCatalog(GetCatalogJSON());
    // The remembered indices refer to the old lists and mean nothing in the new ones.
    lastIndices.clear();
}

int Audio::RandomIndexWithoutRepeat(int count, int last) {
    if (count <= 1 || last < 0) return count <= 1 ? 0 : Engine::Random::Range(0, count);
    // Draws from one value fewer and steps over `last`. With count 4 and last 1 the draw is 0, 1
    // or 2, which becomes 0, 2 or 3, so each remaining index is equally likely.
    int a = Engine::Random::Range(0, count - 1);
    return a >= last ? a + 1 : a;
}

void Audio::PlayOneOf(const std::string& category, bool oneShot) {
    if (!soundsByCategory) {
        Engine::Debug::Log("Cant play " + category + " audio, sounds json doesnt exist");
        return;
    }
    auto it = soundsByCategory->find(category);
    if (it == soundsByCategory->end() || it->second.empty()) return;
    const auto& list = it->second;
    int count = static_cast<int>(list.size());
    auto last = lastIndices.find(category);
    // -1 stands for nothing played yet and allows the whole range. The empty list was turned away
    // above, since the picker returns 0 even for a count of 0.
    int index = RandomIndexWithoutRepeat(count, last == lastIndices.end() ? -1 : last->second);
    // SkipSound is asked once; with more than one sound the second pick differs from the skipped
    // one, and is not tested itself.
    if (SkipSound && SkipSound(category + "/" + list[static_cast<size_t>(index)]))
        index = RandomIndexWithoutRepeat(count, index);
    lastIndices[category] = index;
    PlaySoundInstance(category + "/" + list[static_cast<size_t>(index)], oneShot);
}

void Audio::PlayOneOfCategory(const std::string& category) {
    if (_hasAudio) PlayOneOf(category, true);
}
void Audio::PlayOneMusicOfCategory(const std::string& category) {
    if (_hasAudio) PlayOneOf(category, false);
}
void Audio::PlayClick() { PlayOneOf("Buttons", true); }

bool Audio::HasTracks(const std::string& category) const {
    if (!soundsByCategory) return false;
    auto it = soundsByCategory->find(category);
    return it != soundsByCategory->end() && !it->second.empty();
}

void Audio::PlayNextMusic() {
    if (!musicIsLoading && playMusicAutomatically) PlayOneMusicOfCategory(BackgroundMusicName);
}

std::shared_ptr<AudioClip> Audio::ClipFor(const std::string& path) {
    if (_useExternalAudio) {
        auto source = GetExternalAssetBundle ? GetExternalAssetBundle() : ExternalClipSource();
        // Only the part after the last slash is kept: "Buttons/tap" gives "tap". Without a slash
        // rfind returns npos, and adding 1 wraps to 0, which keeps the whole path.
        std::string file = path.substr(path.rfind('/') + 1);
        return source ? source(file) : nullptr;
    }
    return AudioClip::Load("Sounds/" + path);
}

void Audio::PlaySoundInstance(const std::string& path, bool oneShot) {
    if (oneShot) {
        // The zero check also protects the division by InterfaceVolume() below.
        if ((IsSoundsOn && !IsSoundsOn()) || InterfaceVolume() == 0) return;
        _expSound = ClipFor(path);
        if (!_expSound) return;
        // Every one-shot sounds at the same loudness whatever the interface volume.
        float scale = CustomVolume ? CustomVolume() : VOLUME_SCALE / InterfaceVolume();
        _interfaceSource->PlayOneShot(_expSound, scale);
        return;
    }
    if (!MusicOn()) return;
    StartRoutine(LoadMusic(path));
}

// The path is taken by value because the routine outlives the caller's string across its co_await.
Engine::Routine Audio::LoadMusic(std::string path) {
    // While this is set, StartPlaying and PlayNextMusic do not begin another load.
    musicIsLoading = true;
    std::shared_ptr<AudioClip> clip;
    if (_useExternalAudio) {
        clip = ClipFor(path);
        co_await Engine::NextFrame;
    } else {
        auto request = AudioClip::LoadAsync("Sounds/" + path);
        co_await std::static_pointer_cast<Engine::AsyncOperation>(request);
        clip = request->asset<AudioClip>();
    }
    _backgroundSource->clip = clip;
    _backgroundSource->Play();
    playerStoppedTime = 0;
    musicIsLoading = false;
}

void Audio::StopMusic() { _backgroundSource->Stop(); }
void Audio::StopSound() { _interfaceSource->Stop(); }

void Audio::StartPlaying() {
    // The callback goes first, so that a cancelled fade-out can't stop the music about to play.
    volumeFade.OnFinish = nullptr;
    volumeFade.StopAnimation();
    Volume(_maxVolume);
    if (!musicIsLoading && playMusicAutomatically) PlayOneMusicOfCategory(BackgroundMusicName);
}

void Audio::StopPlaying() {
    // The source keeps playing during the fade; TurnSoundOff stops it at the end.
    volumeFade.OnFinish = [this] { TurnSoundOff(); };
    volumeFade.StartAnimation(0.01f, Volume(), MathLib::Curve::NonLinear, 1.0f);
}

void Audio::TurnSoundOff() {
    volumeFade.OnFinish = nullptr;
    fadeFinished_ = true;
    // Restored here so that the next track doesn't start at the faded level.
    Volume(_maxVolume);
    _backgroundSource->Stop();
}

void Audio::Update() {
    float dt = Engine::Time::deltaTime();
    bool musicOff = !MusicOn();
    if (musicOff || _backgroundSource->isPlaying()) {
        if (musicOff && _backgroundSource->isPlaying() && !volumeFade.Processing()) StopPlaying();
    } else {
        // Counts this frame too: 0.15 s of silence plus a frame of 0.06 s reaches 0.2 s, and the
        // track starts now.
        bool due = playerStoppedTime > 0.2f || playerStoppedTime + dt >= 0.2f;
        bool hasMusic = false;
        if (soundsByCategory)
            if (auto it = soundsByCategory->find(BackgroundMusicName); it != soundsByCategory->end())
                hasMusic = !it->second.empty();
        if (due && hasMusic && !Engine::AudioListener::pause()) {
            playerStoppedTime = 0;
            StartPlaying();
        } else {
            // Silence keeps adding up while the listener is paused or the category is empty, so
            // music starts on the first frame that allows it.
            playerStoppedTime += dt;
        }
    }
    if (volumeFade.Processing()) {
        // Must be cleared before volumeFade.Update, which can run TurnSoundOff and set it again.
        fadeFinished_ = false;
        float v = volumeFade.Update(dt);
        // The fade-out's end puts the volume back itself.
        if (!fadeFinished_) Volume(v);
    }
    // Switching music back on therefore waits out the full gap.
    if (musicOff) playerStoppedTime = 0;
}

Engine::Routine Audio::FadeIn() {
    // The listener stays paused during this wait, and sound returns only once the fade from zero
    // has been set up.
    co_await Engine::WaitForSeconds(2);
    volumeFade.OnFinish = nullptr;
    volumeFade.StartAnimation(_maxVolume, 0.0f, MathLib::Curve::NonLinear, 1.0f);
    Engine::AudioListener::SetPause(false);
}

void Audio::OnApplicationPause(bool paused) {
    if (paused) {
        Engine::AudioListener::SetPause(true);
        Volume(0);
        return;
    }
    // The zero set on pausing doubles as the mark that a fade-in is due; a resume at any other
    // volume does nothing.
    if (Volume() == 0) StartRoutine(FadeIn());
}

} // namespace Morvane
