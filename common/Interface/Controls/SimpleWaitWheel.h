#pragma once
#include "common/Interface/Controls/Sprite.h"

namespace Morvane::Interface {

// A busy indicator: a sprite turning half a turn per second (at Speed 1) in
// whole-degree steps.
class SimpleWaitWheel : public Sprite {
public:
    float Speed = 1;

    void Update() override;
    // The wheel's angle about the forward axis at a time since start, degrees in -359..0.
    static float AngleAt(double seconds, float speed);
};

} // namespace Morvane::Interface
