#include "app/Objects/Sky/InfoState.h"

#include "platform/Core/Screen.h"

#include <gtest/gtest.h>

using Morvane::Noctilo::IInfoObject;
using Morvane::Noctilo::InfoState;

namespace {

struct Thing : IInfoObject {
    bool mission = false, solar = true;
    const IInfoObject* parent = nullptr;
    bool IsMission() const override { return mission; }
    bool IsSolar() const override { return solar; }
    const IInfoObject* ParentAt(double) const override { return parent; }
};

TEST(InfoState, SkyViewGivesEveryObjectTheFade) {
    InfoState s;
    Thing a, b;
    s.SkyObject = &a;
    EXPECT_EQ(s.AnimationAlpha(&a, 2451545.0), 1.0f);
    EXPECT_EQ(s.AnimationAlpha(&b, 2451545.0), 1.0f);
    EXPECT_EQ(s.AnimationAlpha(nullptr, 2451545.0), 1.0f);
}

TEST(InfoState, HalfwayFromOneObjectToAnother) {
    InfoState s;
    Thing a, b, other;
    s.PrevSkyObject = &a;
    s.SkyObject = &b;
    s.IsInfoMode = true;
    s.FlyProgress = 0.5f;
    s.Fade = 0.3f;
    EXPECT_EQ(s.AnimationAlpha(&b, 0), 0.5f);
    EXPECT_EQ(s.AnimationAlpha(&a, 0), 0.5f);
    EXPECT_EQ(s.AnimationAlpha(&other, 0), 0.3f);
    s.FlyProgress = 0.8f;
    EXPECT_NEAR(s.AnimationAlpha(&a, 0), 0.2f, 1e-6);
}

TEST(InfoState, AMissionShowsWithItsParentBody) {
    InfoState s;
    Thing jupiter, mission, stranger;
    mission.mission = true;
    mission.parent = &jupiter;
    stranger.mission = true;
    stranger.parent = nullptr;
    s.SkyObject = &jupiter;
    s.IsInfoMode = true;
    s.FlyProgress = 0.8f;
    s.Fade = 0.1f;
    EXPECT_GE(s.AnimationAlpha(&mission, 0), 0.8f);
    EXPECT_EQ(s.AnimationAlpha(&stranger, 0), 0.1f);
    // Leaving Jupiter for another body: the mission fades out with it.
    Thing saturn;
    s.PrevSkyObject = &jupiter;
    s.SkyObject = &saturn;
    s.FlyProgress = 0.25f;
    EXPECT_EQ(s.AnimationAlpha(&mission, 0), 0.75f);
}

TEST(InfoState, ReadingAnOpacityLeavesTheFadeAlone) {
    InfoState s;
    Thing a;
    s.Fade = 0.4f;
    s.AnimationAlpha(&a, 0);
    s.AnimationAlpha(nullptr, 0);
    EXPECT_EQ(s.Fade, 0.4f);
}

TEST(InfoState, ResetKeepsTheObject) {
    InfoState s;
    Thing a, b;
    s.SkyObject = &a;
    s.PrevSkyObject = &b;
    s.IsInfoMode = true;
    s.FlyProgress = 0.3f;
    s.Fade = 0.0f;
    s.IsAnimating = true;
    s.Reset();
    EXPECT_EQ(s.SkyObject, &a);
    EXPECT_EQ(s.PrevSkyObject, nullptr);
    EXPECT_FALSE(s.IsAnimating);
    EXPECT_EQ(s.CommonAnimationAlpha(&a, 0.0f), 1.0f);
    EXPECT_EQ(s.Fade, 1.0f);
}

TEST(InfoState, ScreenGapIsTheLongerSideOverTheShorterTimesOneAndAHalf) {
    Engine::Screen::SetSize(1920, 1080);
    EXPECT_NEAR(InfoState::ScreenGap(), 1920.0 * 1.5 / 1080.0, 1e-12);
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_NEAR(InfoState::ScreenGap(), 1920.0 * 1.5 / 1080.0, 1e-12);
    Engine::Screen::ResetForTests();
}

} // namespace
