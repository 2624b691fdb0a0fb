#pragma once
#include <memory>

namespace Morvane::Sky {

class SkyObject;

// The object information mode as the sky library reads it; the app's info
// state answers it. The animation readers answer the resting sky view unless
// the info state overrides them.
class IInfoState {
public:
    virtual ~IInfoState() = default;
    // The object shown, or none.
    virtual std::shared_ptr<Sky::SkyObject> SkyObject() const = 0;
    // The one shown before, or none.
    virtual std::shared_ptr<Sky::SkyObject> PrevSkyObject() const = 0;

    // The close view of an object is open.
    virtual bool IsInfoMode() const { return false; }
    // A flight into or out of the close view is running.
    virtual bool IsAnimating() const { return false; }
    // The frame time as the close view's animations advance it.
    virtual float AnimationSpeed(float deltaTime) const { return deltaTime; }
    // The object's opacity during the flight (1 at rest).
    virtual float AnimationAlpha(const Sky::SkyObject* /*object*/, double /*jdUtc*/) const { return 1.0f; }
    // Pixels of the screen measure that sizes are compared against.
    virtual double ScreenGap() const { return 1080.0; }
};

} // namespace Morvane::Sky
