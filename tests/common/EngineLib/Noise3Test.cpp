/*
 * Checks that a noise field built from a fixed seed is zero at whole-number points, keeps within
 * one in size, is not flat, and changes little over a step of a thousandth.
 */
#include "common/EngineLib/Noise3.h"

#include "platform/Core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvane;

TEST(Noise3, ZeroAtWholeNumbersAndSmoothBetween) {
    // The random state is shared, so it is saved before seeding and restored as soon as the noise
    // is built.
    Engine::Random::State saved = Engine::Random::state();
    Engine::Random::InitState(5);
    Noise3 noise;
    Engine::Random::state(saved);
    for (float x : {0.0f, 1.0f, -3.0f, 17.0f})
        for (float y : {0.0f, 2.0f}) EXPECT_EQ(noise.Value({x, y, 5.0f}), 0.0f);
    bool nonZero = false;
    for (int i = 0; i < 50; ++i) {
        Engine::Vector3 p(0.37f * i, 0.11f * i + 0.5f, -0.23f * i);
        float v = noise.Value(p);
        EXPECT_LE(std::fabs(v), 1.0f);
        nonZero |= v != 0;
        float near = noise.Value(p + Engine::Vector3(1e-3f, 0, 0));
        EXPECT_NEAR(v, near, 0.01f);
    }
    EXPECT_TRUE(nonZero);
    EXPECT_EQ(Noise3::sCurve(0.5f), 0.5f);
}
