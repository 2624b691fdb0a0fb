#pragma once
#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

class ITouchController;

// The shared record of the flight into and out of an object's close view: Fade 1
// in the sky view and 0 in the close view, and the opacity every drawn object
// takes from it. The close-up camera writes it; the sky library's layers read it
// through SkyInfoState. Reading an opacity never changes the record. Main thread only.
class InfoState {
public:
    float Fade = 1.0f;
    bool IsInfoMode = false;
    float FlyProgress = 0.0f;
    bool IsAnimating = false;
    // The close view's object and the one the last flight left.
    std::shared_ptr<Sky::SkyObject> InfoObject, PrevInfoObject;
    // Where the close view's gestures go while no flight runs; none: nowhere.
    ITouchController* Gestures = nullptr;

    // The longer screen side x 1.5 / the shorter one.
    static double ScreenGap();
    // Everything but the close view's object back to the sky view.
    void Reset();
    float CommonAnimationAlpha(const Sky::SkyObject* object, float fallbackFade) const;
    // A mission also shows while its parent body at jdUtc is, or was, the close view's object.
    float AnimationAlpha(const Sky::SkyObject* object, double jdUtc) const;
    static float AnimationSpeed(float speed) { return speed; }
};

} // namespace Morvane::Noctilo
