/*
 * Answers each question by fetching the info record afresh through Record() and reading it once,
 * so nothing is kept between calls. With an empty source or a null record the answers are those of
 * the plain sky: no current or previous object, no info mode, no animation, and 1 for the fade and
 * the alpha.
 */
#include "app/Objects/Sky/SkyInfoState.h"

#include "app/Objects/Sky/InfoState.h"

#include <utility>

namespace Morvane::Noctilo {

SkyInfoState::SkyInfoState(Source source) : source_(std::move(source)) {}

const InfoState* SkyInfoState::Record() const { return source_ ? source_() : nullptr; }

std::shared_ptr<Sky::SkyObject> SkyInfoState::SkyObject() const {
    const InfoState* s = Record();
    return s ? s->InfoObject : nullptr;
}

std::shared_ptr<Sky::SkyObject> SkyInfoState::PrevSkyObject() const {
    const InfoState* s = Record();
    return s ? s->PrevInfoObject : nullptr;
}

float SkyInfoState::Fade() const {
    const InfoState* s = Record();
    return s ? s->Fade : 1.0f;
}

bool SkyInfoState::IsInfoMode() const {
    const InfoState* s = Record();
    return s && s->IsInfoMode;
}

bool SkyInfoState::IsAnimating() const {
    const InfoState* s = Record();
    return s && s->IsAnimating;
}

float SkyInfoState::AnimationAlpha(const Sky::SkyObject* object, double jdUtc) const {
    const InfoState* s = Record();
    return s ? s->AnimationAlpha(object, jdUtc) : 1.0f;
}

// A static value of InfoState, so it needs no record.
double SkyInfoState::ScreenGap() const { return InfoState::ScreenGap(); }

} // namespace Morvane::Noctilo
