#pragma once
#include "platform/Core/Geometry/Vector3.h"

namespace Morvane::Noctilo {

// The state of one streak on the 1024-unit sky sphere: its two ends now,
// where it began and where both ends stop, and how much life is left.
struct MeteorLight {
    Engine::Vector3 tailPosition, headPosition;
    Engine::Vector3 startPosition, finishPosition;
    Engine::Vector3 headToTargetDelta; // unit start -> finish times stretchCoef
    Engine::Vector3 tailToTargetDelta; // unit start -> finish
    float alpha = 0;                   // 1 at birth, 0 when dead
    float time = 0;                    // seconds of life left
    float speed = 0;                   // units per second
};

} // namespace Morvane::Noctilo
