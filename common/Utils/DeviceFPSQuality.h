#pragma once
#include "platform/Scene/Component.h"

namespace Morvane {

// Lowers or raises the quality level from the measured frame rate.
class DeviceFPSQuality : public Engine::Component {
public:
    double FPS = 0;
    double prevdt = 0;
    double dtSum = 0;
    int dtCount = 0;
    int testQuality = -1;

    void Start() override;
    void Update() override;
    // One frame of the controller with frame time dt (seconds).
    void Step(double dt);
};

// A marker component with no behaviour of its own.
class FPSMeter : public Engine::Component {};

} // namespace Morvane
