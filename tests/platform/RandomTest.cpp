/*
 * Checks that the random generator repeats, resumes and keeps its bounds. Its state is static and
 * shared, so each test saves it first and puts it back last, which keeps seeds from leaking into
 * later tests.
 */
#include "platform/Core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Random;

TEST(Random, SeedGivesTheSameSequence) {
    Random::State saved = Random::state();
    Random::InitState(123);
    std::vector<float> a{Random::value(), Random::value(), Random::value()};
    Random::InitState(123);
    std::vector<float> b{Random::value(), Random::value(), Random::value()};
    EXPECT_EQ(a, b);
    Random::InitState(124);
    EXPECT_NE(Random::value(), a[0]);
    Random::state(saved);
}

TEST(Random, StateRestoreResumesTheSequence) {
    Random::State saved = Random::state();
    Random::InitState(7);
    Random::value();
    Random::State mid = Random::state();
    float next = Random::value();
    // This extra draw moves the generator past mid, so only a real restore can bring next back.
    Random::value();
    Random::state(mid);
    EXPECT_EQ(Random::value(), next);
    Random::state(saved);
}

TEST(Random, RangesStayInBounds) {
    Random::State saved = Random::state();
    Random::InitState(99);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer overload leaves out its upper bound, while the float one may return it.
        int r = Random::Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
        sawLow |= r == 3;
        float f = Random::Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::state(saved);
}
