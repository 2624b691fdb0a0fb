/*
 * Plays the partner's music while the constellation with LyraId is selected or looked at, and adds
 * the credit to its text. UpdateConstellation runs once a frame and moves between waiting and
 * playing; the playing flag it keeps also decides what UpdateMusicCategory returns.
 */
#include "app/Integration/QuellinIntegration.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Utils/IAudio.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::Integration {

namespace {

// Checks the type as well as the id, since a selected object need not be a constellation.
bool IsLyra(const Sky::SkyObject* o) {
    return o && o->type() == Sky::SkyObjectType::Constellation && o->id() == QuellinIntegration::LyraId;
}

} // namespace

QuellinIntegration::QuellinIntegration(RemoteConfigSource remoteConfig, AudioSource audio)
    : BaseIntegration(IntegrationType::Quellin, "quellin", std::move(remoteConfig)), audioSource_(std::move(audio)) {}

IAudio* QuellinIntegration::Audio() {
    if (!_audio) _audio = audioSource_ ? audioSource_() : ServiceInitializer::Instance<IAudio>();
    return _audio;
}

void QuellinIntegration::UpdateConstellation(const Sky::SkyObject* selected, const Sky::SkyObject* nearest, float dt) {
    if (!IsActive() || !Audio()) return;
    const bool lookingAtLyra = nearest && nearest->id() == LyraId;
    if (_isQuellinPlaying) {
        _playTime += dt;
        // Looking away after 4 seconds leaves the music on until _playTime reaches 10; after 12
        // seconds it stops on that frame.
        if (lookingAtLyra || IsLyra(selected) || _playTime < MinPlayTime) return;
        _isQuellinPlaying = false;
        _audio->PlayOneMusicOfCategory(_audio->BackgroundMusicName);
        return;
    }
    if (IsLyra(selected)) {
        Start();
        return;
    }
    if (!lookingAtLyra) {
        _waitingTime = 0;
        return;
    }
    _waitingTime += dt;
    // The wait must be unbroken: with dt 0.5 the tenth frame in a row reaches 5 and starts the
    // music, while one frame away resets the count.
    if (_waitingTime >= StartPauseTime) Start();
}

void QuellinIntegration::Start() {
    _playTime = 0;
    _isQuellinPlaying = true;
    _audio->PlayOneMusicOfCategory(MusicCategory);
}

std::string QuellinIntegration::UpdateMusicCategory(const std::string& category) const {
    return _isQuellinPlaying ? MusicCategory : category;
}

std::string QuellinIntegration::UpdateGeneralInfoBody(const Sky::SkyObject* object, const std::string& text) {
    if (!IsActive() || !IsLyra(object)) return text;
    return text + "\n\n" + Localization::Localize("INFO_QUELLIN");
}

} // namespace Morvane::Noctilo::Integration
