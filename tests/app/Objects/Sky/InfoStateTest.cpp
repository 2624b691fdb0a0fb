/*
 * Checks how one record of selected object, previous object, fly progress and fade becomes an
 * opacity for a given sky object. The opacity tests set the record's public fields by hand and
 * then query AnimationAlpha. In info mode the selected object gets FlyProgress, the previous one
 * gets 1 - FlyProgress, and unrelated objects get Fade. The last test puts SkyInfoState over the
 * same record through a callback, so later changes to the record show through it.
 */
#include "app/Objects/Sky/InfoState.h"

#include "app/Objects/Sky/SkyInfoState.h"
#include "platform/Core/Screen.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::Noctilo::InfoState;
using Morvane::Noctilo::SkyInfoState;
namespace Sky = Morvane::Sky;

namespace {

std::shared_ptr<Sky::SolarObject> Body(int id, const char* name) {
    return std::make_shared<Sky::SolarObject>(id, Sky::SkyObjectType::Planet, name, nullptr, 1000.0, false);
}

// A craft whose one orbit segment has the given parent (none: a craft without a body).
std::shared_ptr<Sky::MissionSolarObject> Craft(int id, std::shared_ptr<Sky::SolarObject> parent) {
    // The parent goes into the orbit and not into the craft's constructor, so AnimationAlpha can
    // only find the body by way of the orbit.
    auto orbit = std::make_shared<Sky::SolarOrbit>(
        "craft", std::move(parent), SolarTestSupport::At(SolarTestSupport::Vector3D(1, 0, 0)), false, 1.0);
    return std::make_shared<Sky::MissionSolarObject>(id, "craft", orbit, 0.001, false);
}

TEST(InfoState, SkyViewGivesEveryObjectTheFade) {
    InfoState s;
    auto a = Body(5, "Jupiter"), b = Body(6, "Saturn");
    s.InfoObject = a;
    // No mode or fade is set here, so the defaults must give 1 to the selected object, to another
    // one and to null.
    EXPECT_EQ(s.AnimationAlpha(a.get(), 2451545.0), 1.0f);
    EXPECT_EQ(s.AnimationAlpha(b.get(), 2451545.0), 1.0f);
    EXPECT_EQ(s.AnimationAlpha(nullptr, 2451545.0), 1.0f);
}

TEST(InfoState, HalfwayFromOneObjectToAnother) {
    InfoState s;
    auto a = Body(5, "Jupiter"), b = Body(6, "Saturn"), other = Body(4, "Mars");
    s.PrevInfoObject = a;
    s.InfoObject = b;
    s.IsInfoMode = true;
    s.FlyProgress = 0.5f;
    s.Fade = 0.3f;
    EXPECT_EQ(s.AnimationAlpha(b.get(), 0), 0.5f);
    EXPECT_EQ(s.AnimationAlpha(a.get(), 0), 0.5f);
    EXPECT_EQ(s.AnimationAlpha(other.get(), 0), 0.3f);
    // Another instance of the same object is that object.
    EXPECT_EQ(s.AnimationAlpha(Body(6, "Saturn").get(), 0), 0.5f);
    // At 0.5 both ends of the flight give the same number; 0.8 tells them apart, leaving 1 - 0.8 =
    // 0.2 for the previous object.
    s.FlyProgress = 0.8f;
    EXPECT_NEAR(s.AnimationAlpha(a.get(), 0), 0.2f, 1e-6);
}

TEST(InfoState, AMissionShowsWithItsParentBody) {
    InfoState s;
    auto jupiter = Body(5, "Jupiter"), saturn = Body(6, "Saturn");
    auto mission = Craft(1001, jupiter), stranger = Craft(1002, nullptr);
    s.InfoObject = jupiter;
    s.IsInfoMode = true;
    s.FlyProgress = 0.8f;
    s.Fade = 0.1f;
    EXPECT_GE(s.AnimationAlpha(mission.get(), 0), 0.8f);
    EXPECT_EQ(s.AnimationAlpha(stranger.get(), 0), 0.1f);
    // Leaving Jupiter for another body: the mission fades out with it.
    s.PrevInfoObject = jupiter;
    s.InfoObject = saturn;
    s.FlyProgress = 0.25f;
    // Jupiter is now the previous object, so the mission takes its parent's 1 - 0.25 = 0.75.
    EXPECT_EQ(s.AnimationAlpha(mission.get(), 0), 0.75f);
}

TEST(InfoState, ReadingAnOpacityLeavesTheFadeAlone) {
    InfoState s;
    auto a = Body(5, "Jupiter");
    s.Fade = 0.4f;
    // The results are dropped: only a side effect on Fade matters, with an object and with null.
    s.AnimationAlpha(a.get(), 0);
    s.AnimationAlpha(nullptr, 0);
    EXPECT_EQ(s.Fade, 0.4f);
}

TEST(InfoState, ResetKeepsTheObject) {
    InfoState s;
    auto a = Body(5, "Jupiter"), b = Body(6, "Saturn");
    s.InfoObject = a;
    s.PrevInfoObject = b;
    s.IsInfoMode = true;
    s.FlyProgress = 0.3f;
    s.Fade = 0.0f;
    s.IsAnimating = true;
    s.Reset();
    EXPECT_EQ(s.InfoObject, a);
    EXPECT_EQ(s.PrevInfoObject, nullptr);
    EXPECT_FALSE(s.IsAnimating);
    // The kept object is fully opaque although 0 is passed as the second argument.
    EXPECT_EQ(s.CommonAnimationAlpha(a.get(), 0.0f), 1.0f);
    EXPECT_EQ(s.Fade, 1.0f);
}

TEST(InfoState, ScreenGapIsTheLongerSideOverTheShorterTimesOneAndAHalf) {
    Engine::Screen::SetSize(1920, 1080);
    EXPECT_NEAR(InfoState::ScreenGap(), 1920.0 * 1.5 / 1080.0, 1e-12);
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_NEAR(InfoState::ScreenGap(), 1920.0 * 1.5 / 1080.0, 1e-12);
    // The screen size is shared by the whole process, so it must not stay at 1080x1920 for later
    // tests.
    Engine::Screen::ResetForTests();
}

// The sky library's layers read the same record, live, and the resting view once it is gone.
TEST(SkyInfoState, TheLayersReadTheOneRecordAndTheRestingViewWithoutIt) {
    auto record = std::make_unique<InfoState>();
    const InfoState* current = record.get();
    // The pointer variable is captured by reference, so clearing it later reaches the callback
    // too.
    SkyInfoState shared([&current] { return current; });
    auto jupiter = Body(5, "Jupiter"), saturn = Body(6, "Saturn");
    record->InfoObject = jupiter;
    record->PrevInfoObject = saturn;
    record->IsInfoMode = true;
    record->IsAnimating = true;
    record->FlyProgress = 0.4f;
    record->Fade = 0.2f;
    EXPECT_EQ(shared.SkyObject(), jupiter);
    EXPECT_EQ(shared.PrevSkyObject(), saturn);
    EXPECT_TRUE(shared.IsInfoMode());
    EXPECT_TRUE(shared.IsAnimating());
    EXPECT_EQ(shared.Fade(), 0.2f);
    EXPECT_EQ(shared.AnimationAlpha(jupiter.get(), 0), 0.4f);
    EXPECT_NEAR(shared.AnimationAlpha(saturn.get(), 0), 0.6f, 1e-6);
    EXPECT_EQ(shared.AnimationAlpha(Body(4, "Mars").get(), 0), 0.2f);
    record->Reset();
    EXPECT_FALSE(shared.IsInfoMode());
    EXPECT_EQ(shared.Fade(), 1.0f);
    // The pointer is cleared before the record is destroyed, so the callback never hands out a
    // dangling one.
    current = nullptr;
    record.reset();
    EXPECT_EQ(shared.SkyObject(), nullptr);
    EXPECT_FALSE(shared.IsInfoMode());
    EXPECT_EQ(shared.Fade(), 1.0f);
    EXPECT_EQ(shared.AnimationAlpha(jupiter.get(), 0), 1.0f);
}

} // namespace
