/*
 * Drives the tail angle of star trails through repeated SetTailAngle calls, each standing for one
 * frame. The angle eases towards the negated request, and the object stays active until a zero
 * request has decayed.
 */
#include "sky/Objects/Stars/StarTrails.h"

#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using Morvane::Sky::StarTrails;

namespace {

struct Trails : ::testing::Test {
    ~Trails() override { player.Quit(); }
    Engine::HeadlessPlayer player;
    StarTrails* trails = Engine::SceneObject::Create("Trails")->AddComponent<StarTrails>();
};

TEST_F(Trails, ARequestIsClampedAndEasedTowards) {
    trails->SetTailAngle(10.0f); // clamped to the 4 degree maximum
    // The first step from 0 covers 5% of the way to -4: 0.95 * 0 + 0.05 * -4 = -0.2.
    EXPECT_NEAR(trails->TailAngle(), -0.2f, 1e-6);
    EXPECT_TRUE(trails->sceneObject()->activeSelf());
    for (int i = 0; i < 400; ++i) trails->SetTailAngle(10.0f);
    EXPECT_EQ(trails->TailAngle(), -4.0f); // snapped once within 0.0005
    trails->SetTailAngle(-2.0f);
    EXPECT_NEAR(trails->TailAngle(), 0.95f * -4.0f + 0.1f, 1e-5);
}

TEST_F(Trails, AZeroRequestKeepsTheTrailUntilItHasDecayed) {
    for (int i = 0; i < 50; ++i) trails->SetTailAngle(3.0f);
    int frames = 0;
    while (trails->sceneObject()->activeSelf() && frames < 1000) {
        trails->SetTailAngle(0.0f);
        ++frames;
        if (trails->sceneObject()->activeSelf()) {
            ASSERT_GE(std::fabs(trails->TailAngle()), 0.0005f);
        }
    }
    // 50 calls at 3 reach about -2.77; shrinking by 5% a call, that takes about 168 calls to pass
    // below 0.0005.
    EXPECT_GT(frames, 50);
    EXPECT_LT(frames, 1000);
    EXPECT_LT(std::fabs(trails->TailAngle()), 0.0005f);
}

} // namespace
