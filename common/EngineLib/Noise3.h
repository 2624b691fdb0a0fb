#pragma once
#include "platform/Core/Geometry/Vector3.h"

#include <cstdint>
#include <vector>

namespace Morvane {

// Three-dimensional gradient noise after Perlin's reference noise3. The
// gradients come from the engine's global generator, so build it on the main
// thread; every instance gets its own tables.
class Noise3 {
public:
    static constexpr int32_t B = 256;
    static constexpr int32_t BM = 255;
    static constexpr int32_t N = 4096;

    Noise3();

    float Value(const Engine::Vector3& vec) const;
    static float sCurve(float t) { return t * t * (3.0f - 2.0f * t); }

private:
    struct Axis {
        int32_t b0, b1;
        float r0, r1;
    };
    void InitNoise();
    static Axis Setup(float c);
    float Dot(int32_t k, float x, float y, float z) const {
        return g[static_cast<size_t>(k)].x * x + g[static_cast<size_t>(k)].y * y + g[static_cast<size_t>(k)].z * z;
    }

    bool noiseInitialized = false;
    std::vector<Engine::Vector3> g;
    std::vector<int32_t> p;
};

} // namespace Morvane
