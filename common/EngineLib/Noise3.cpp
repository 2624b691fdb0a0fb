/*
 * Builds shuffled gradient tables and blends them into a smooth noise value for a point. The
 * constructor fills the tables through InitNoise, and Value then only reads them. For each
 * coordinate, Setup yields two wrapped lattice indices and two offsets, which Value hashes through
 * p to pick a gradient from g for each cube corner.
 */
#include "common/EngineLib/Noise3.h"

#include "math/ListExtension.h"

#include "platform/Core/Geometry/Mathf.h"
#include "platform/Core/Random.h"

namespace Morvane {

Noise3::Noise3() {
    if (!noiseInitialized) InitNoise();
}

void Noise3::InitNoise() {
    g.reserve(B + B + 2);
    p.reserve(B + B + 2);
    for (int32_t i = 0; i < B; ++i) {
        float u1 = Engine::Random::value(), u2 = Engine::Random::value(), u3 = Engine::Random::value();
        g.push_back(Engine::Vector3(2 * u1 - 1, 2 * u2 - 1, 2 * u3 - 1).normalized());
        p.push_back(i);
    }
    // Shuffling must come before the copy below, so that the tail repeats the shuffled order.
    // Index sums reach 255 + 255 = 510 and stay inside the 514 entries without another wrap.
    MathLib::ListExtension::Shuffle(p);
    for (int32_t index = 0; index < B + 2; ++index) {
        p.push_back(p[static_cast<size_t>(index)]);
        g.push_back(g[static_cast<size_t>(index)]);
    }
    noiseInitialized = true;
}

Noise3::Axis Noise3::Setup(float c) {
    // The shift makes truncation act as floor for c down to -4096: -0.25 becomes 4095.75, giving
    // b0 255, b1 0, r0 0.75 and r1 -0.25.
    float t = c + static_cast<float>(N);
    auto whole = static_cast<int32_t>(t);
    Axis a;
    a.b0 = whole & BM;
    a.b1 = (a.b0 + 1) & BM;
    a.r0 = t - static_cast<float>(whole);
    a.r1 = a.r0 - 1.0f;
    return a;
}

float Noise3::Value(const Engine::Vector3& vec) const {
    using Engine::Mathf;
    Axis ax = Setup(vec.x), ay = Setup(vec.y), az = Setup(vec.z);
    auto P = [this](int32_t k) { return p[static_cast<size_t>(k)]; };
    int32_t i = P(ax.b0), j = P(ax.b1);
    int32_t b00 = P(i + ay.b0), b10 = P(j + ay.b0), b01 = P(i + ay.b1), b11 = P(j + ay.b1);
    float sx = sCurve(ax.r0), sy = sCurve(ay.r0), sz = sCurve(az.r0);
    auto layer = [&](int32_t bz, float rz) {
        float a = Mathf::Lerp(Dot(b00 + bz, ax.r0, ay.r0, rz), Dot(b10 + bz, ax.r1, ay.r0, rz), sx);
        float b = Mathf::Lerp(Dot(b01 + bz, ax.r0, ay.r1, rz), Dot(b11 + bz, ax.r1, ay.r1, rz), sx);
        return Mathf::Lerp(a, b, sy);
    };
    return Mathf::Lerp(layer(az.b0, az.r0), layer(az.b1, az.r1), sz);
}

} // namespace Morvane
