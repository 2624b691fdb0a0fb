#pragma once
#include "app/Objects/Lines/StaticLine.h"

namespace Morvane::Noctilo {

// The horizon ring: 100 points at 1024 units in the observer's horizontal plane.
// While any of the atmosphere, horizon or water layers is on, the ring shows only
// outside the info flight and while the sky dome is dark (its zoomAlpha under 0.1);
// it fades in and out over 0.3 s.
class HorizonLine : public StaticLine {
public:
    static constexpr float AnimationDuration = 0.3f;
    float alpha = 1.0f;

    static bool NeedToDraw(bool anyLayerOn, bool infoAnimating, float domeZoomAlpha);
    // +1/0.3 per second while the ring is needed, else -1/0.3.
    static float Speed(bool needToDraw) { return (needToDraw ? 1.0f : -1.0f) / AnimationDuration; }
    // One frame of the fade; the frame time is the sky's capped step.
    void Step(float deltaTime, bool needToDraw);
    static std::vector<Engine::Vector3> RingPoints();
    // One frame of the close view's fade (1 in the sky, 0 once an object's close view is open),
    // squared as the ecliptic's: the ring goes with the stars, so it never lies over the body shown.
    // The width is `lineWidth` pixels, unscaled.
    void ApplyInfoFade(float infoFade);
    // A frame: the fade step, then the colour.
    void Refresh(float deltaTime, bool needToDraw, float infoFade);
};

} // namespace Morvane::Noctilo
