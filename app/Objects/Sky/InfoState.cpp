/*
 * Turns the record of a close-view flight into opacities: in info mode the object flown to follows
 * FlyProgress, the one left behind gets the remainder, and other objects take Fade. AnimationAlpha
 * applies that rule through CommonAnimationAlpha and, for a mission, also weighs its parent body.
 * Held objects are matched with AreObjectsEqual, not by pointer.
 */
#include "app/Objects/Sky/InfoState.h"

#include "platform/Core/Screen.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <algorithm>

namespace Morvane::Noctilo {

namespace {

bool Is(const std::shared_ptr<Sky::SkyObject>& held, const Sky::SkyObject* object) {
    return held && object && Sky::SkyObject::AreObjectsEqual(held.get(), object);
}

bool IsSolar(const std::shared_ptr<Sky::SkyObject>& held) {
    return dynamic_cast<const Sky::SolarObject*>(held.get()) != nullptr;
}

} // namespace

double InfoState::ScreenGap() {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    // The divisor is at least 1, so a screen of size zero divides by nothing smaller; 1080 by 1920
    // gives 1920 * 1.5 / 1080, about 2.67.
    return std::max(w, h) * 1.5 / std::max(1.0, std::min(w, h));
}

void InfoState::Reset() {
    FlyProgress = 0.0f;
    IsAnimating = false;
    IsInfoMode = false;
    Fade = 1.0f;
    PrevInfoObject.reset();
}

float InfoState::CommonAnimationAlpha(const Sky::SkyObject* object, float fallbackFade) const {
    // The current object is tested before the previous one, so an object held as both follows
    // FlyProgress. At 0.25 in info mode the current object gets 0.25 and a different previous one
    // 0.75.
    if (Is(InfoObject, object)) return IsInfoMode ? FlyProgress : 1.0f;
    if (Is(PrevInfoObject, object) && IsInfoMode) return 1.0f - FlyProgress;
    return fallbackFade;
}

// The fade is read, never written: an object's opacity cannot change the next object's.
float InfoState::AnimationAlpha(const Sky::SkyObject* object, double jdUtc) const {
    const float fallback = Fade;
    if (!object || object->type() != Sky::SkyObjectType::Mission) return CommonAnimationAlpha(object, fallback);
    // The parent lookup walks the mission's orbit segments and keeps the one found; nothing the record holds.
    auto* mission = const_cast<Sky::SolarObject*>(dynamic_cast<const Sky::SolarObject*>(object));
    const auto parent = mission ? mission->Parent(jdUtc) : nullptr;
    float parentAlpha = 0.0f;
    if (parent && Is(InfoObject, parent.get()) && IsSolar(InfoObject)) parentAlpha = IsInfoMode ? FlyProgress : 1.0f;
    if (parent && Is(PrevInfoObject, parent.get()) && IsSolar(PrevInfoObject))
        parentAlpha = std::max(parentAlpha, CommonAnimationAlpha(parent.get(), fallback));
    // The larger opacity wins, so a mission is at least as visible as its matching parent. Without
    // a parent the mission's own value decides.
    return std::max(parentAlpha, CommonAnimationAlpha(object, fallback));
}

} // namespace Morvane::Noctilo
