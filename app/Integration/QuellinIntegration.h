#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/Integration/BaseIntegration.h"

namespace Morvane {
class IAudio;
}
namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo::Integration {

// The partner's music under constellation 1 and its credit under the
// constellation's general text. The user cannot switch it off. Main thread.
class QuellinIntegration : public BaseIntegration {
public:
    static constexpr int LyraId = 1;
    static constexpr float StartPauseTime = 5.0f; // seconds of looking before the music starts
    static constexpr float MinPlayTime = 10.0f;   // seconds the music plays at least
    static constexpr const char* MusicCategory = "Quellin";
    using AudioSource = std::function<IAudio*()>;

    // audio: the audio service; the registry's, fetched on first use, when empty.
    explicit QuellinIntegration(RemoteConfigSource remoteConfig = {}, AudioSource audio = {});

    bool IsActivatedByUser() override { return true; }
    using BaseIntegration::IsActivatedByUser;

    // One frame of the music rules; dt in seconds.
    void UpdateConstellation(const Sky::SkyObject* selected, const Sky::SkyObject* nearestConstellation, float dt);
    std::string UpdateMusicCategory(const std::string& category) const;
    std::string UpdateGeneralInfoBody(const Sky::SkyObject* object, const std::string& text);
    bool IsPlaying() const { return _isQuellinPlaying; }

private:
    void Start();
    IAudio* Audio();

    bool _isQuellinPlaying = false;
    float _waitingTime = 0;
    float _playTime = 0;
    IAudio* _audio = nullptr;
    AudioSource audioSource_;
};

} // namespace Morvane::Noctilo::Integration
