#pragma once
#include "platform/Scene/Component.h"

namespace Morvane::Sky {

// Motion trails of the stars while time runs fast: an arc per star through
// `TailAngle` degrees about the equator's pole. The angle eases towards a
// request (clamped to +-maxTailAngle) and the node shows only while the angle or
// the request is not zero. Main thread only.
class StarTrails : public Engine::Component {
public:
    float baseWidth = 4.0f;
    float transparency = 1.0f;
    float maxTailAngle = 4.0f; // degrees

    float TailAngle() const { return tailAngle_; }
    // Moves 5 % of the way towards -value each call, snapped within 0.0005.
    void SetTailAngle(float value);
    static void RegisterComponentType();

private:
    float tailAngle_ = 0.0f;
};

} // namespace Morvane::Sky
