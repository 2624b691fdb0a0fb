#include "app/Objects/Sky/InfoState.h"

#include "platform/Core/Screen.h"

#include <algorithm>

namespace Morvane::Noctilo {

double InfoState::ScreenGap() {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    return std::max(w, h) * 1.5 / std::max(1.0, std::min(w, h));
}

void InfoState::Reset() {
    FlyProgress = 0.0f;
    IsAnimating = false;
    IsInfoMode = false;
    Fade = 1.0f;
    PrevSkyObject = nullptr;
    PrevInfoObject.reset();
}

float InfoState::CommonAnimationAlpha(const IInfoObject* object, float fallbackFade) const {
    if (object && object == SkyObject) return IsInfoMode ? FlyProgress : 1.0f;
    if (object && object == PrevSkyObject && IsInfoMode) return 1.0f - FlyProgress;
    return fallbackFade;
}

// The fade is read, never written: an object's opacity cannot change the next object's.
float InfoState::AnimationAlpha(const IInfoObject* object, double jd) const {
    const float fallback = Fade;
    if (!object || !object->IsMission()) return CommonAnimationAlpha(object, fallback);
    const IInfoObject* parent = object->ParentAt(jd);
    float parentAlpha = 0.0f;
    if (parent && SkyObject == parent && SkyObject->IsSolar()) parentAlpha = IsInfoMode ? FlyProgress : 1.0f;
    if (parent && PrevSkyObject == parent && PrevSkyObject->IsSolar())
        parentAlpha = std::max(parentAlpha, CommonAnimationAlpha(parent, fallback));
    return std::max(parentAlpha, CommonAnimationAlpha(object, fallback));
}

} // namespace Morvane::Noctilo
