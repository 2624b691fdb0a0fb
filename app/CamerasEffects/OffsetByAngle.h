#pragma once
#include "math/AnimatedQuaternion.h"
#include "platform/Scene/Component.h"

#include <functional>

namespace Morvane::Noctilo {

// Turns its node about the vertical axis by `angle` degrees and back, eased
// over `animationTime` seconds, scrolling the texture of one of its materials
// with the node's yaw so the picture seems to stay put. Main thread only.
class OffsetByAngle : public Engine::Component {
public:
    float angle = 120.0f;       // degrees
    float animationTime = 5.0f; // seconds
    int materialIndex = 1;
    MathLib::AnimatedQuaternion rot;

    static void RegisterComponentType();
    // The texture offset for a yaw in degrees: (-y / 360, 0) with y in [0, 360).
    static float OffsetForYaw(float yawDegrees);

    void Show();
    void Hide(std::function<void()> completion);

    void Awake() override;
    void Update() override;

private:
    Engine::Quaternion shownFrom_ = Engine::Quaternion::identity();
};

} // namespace Morvane::Noctilo
