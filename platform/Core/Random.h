#pragma once
#include <cstdint>

#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Vector3.h"

namespace Engine {

// The engine's global pseudo-random generator (xorshift128). Its state can be
// read, reseeded and restored, so that code can run under a fixed seed without
// disturbing anyone else's sequence. Main thread only.
class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int32_t seed);
    static State state();
    static void state(const State& s);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); min when the range is empty.
    static int32_t Range(int32_t min, int32_t max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    // The next raw 32 bits.
    static uint32_t NextUInt();
};

} // namespace Engine
