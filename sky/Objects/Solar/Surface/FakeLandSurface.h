#pragma once
#include <functional>

#include "sky/Objects/Solar/Surface/TemplateSurface.h"

namespace Morvane::Sky {

// The landscape of a body shown at the end of the info view's fly-down: it
// fades in over the last 2 % of the flight only. Main thread only.
class FakeLandSurface : public TemplateSurface {
public:
    static constexpr float StartShift = 0.98f;
    // The info view's fly-down progress (0..1), bound by the app's info state; unbound reads 0.
    static inline std::function<float()> FlyProgress;

    static void RegisterComponentType();
    // The landscape's opacity share for a fly shift.
    static float AlphaForShift(float flyShift);

    // The flight's progress towards this body: forward when it is the info
    // object, backward when it was the previous one, else 0.
    float FlyShift() const;
    void ConfigureLoader() override;
    void UpdateMaterial() override;
};

} // namespace Morvane::Sky
