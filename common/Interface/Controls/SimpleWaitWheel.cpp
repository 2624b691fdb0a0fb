/*
 * Turns a sprite to an angle computed afresh on every update from the real time since start, so no
 * angle is carried between frames.
 */
#include "common/Interface/Controls/SimpleWaitWheel.h"

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {

float SimpleWaitWheel::AngleAt(double seconds, float speed) {
    const auto n = static_cast<long long>(seconds * speed * 180);
    // The remainder keeps the sign of the dividend: 3.5 s at speed 1 gives n = 630, and -630 % 360
    // is -270.
    return static_cast<float>((-n) % 360);
}

void SimpleWaitWheel::Update() {
    // It turns for as long as it shows.
    Engine::FrameDemand::KeepFullRate();
    transform()->SetLocalRotation(
        Engine::Quaternion::Euler(0, 0, AngleAt(Engine::Time::realtimeSinceStartupAsDouble(), Speed)));
}

} // namespace Morvane::Interface
