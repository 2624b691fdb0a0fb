#pragma once
#include <memory>

namespace Morvane::Sky {
class SkyObject;
}

namespace Morvane::Noctilo {

class ITouchController;

// What the info state asks of an object: whether it is a mission, and the body it
// belongs to at a date. The live sky objects answer it once they are part of
// the sky; until then the sky scene's components hand in adapters.
class IInfoObject {
public:
    virtual ~IInfoObject() = default;
    virtual bool IsMission() const = 0;
    virtual bool IsSolar() const = 0;
    // The parent body at a Julian date; none for anything but a mission.
    virtual const IInfoObject* ParentAt(double jd) const = 0;
};

// The shared record of the flight into and out of an object's close view: Fade 1
// in the sky view and 0 in the close view, and the opacity every drawn object
// takes from it. Reading an opacity never changes the record. Main thread only.
class InfoState {
public:
    float Fade = 1.0f;
    bool IsInfoMode = false;
    const IInfoObject* SkyObject = nullptr;
    const IInfoObject* PrevSkyObject = nullptr;
    float FlyProgress = 0.0f;
    bool IsAnimating = false;
    // The close view's object and the one the last flight left, as the sky's objects.
    std::shared_ptr<Sky::SkyObject> InfoObject, PrevInfoObject;
    // Where the close view's gestures go while no flight runs; none: nowhere.
    ITouchController* Gestures = nullptr;

    // The longer screen side x 1.5 / the shorter one.
    static double ScreenGap();
    // Everything but SkyObject back to the sky view.
    void Reset();
    float CommonAnimationAlpha(const IInfoObject* object, float fallbackFade) const;
    float AnimationAlpha(const IInfoObject* object, double jd) const;
    static float AnimationSpeed(float speed) { return speed; }
};

} // namespace Morvane::Noctilo
