/*
 * Exercises the sleigh's loop through the sky, its timed boost with a barrel roll, the freeze
 * while the info state fades, and the field of view of its close-up. Each test drives a Santa
 * through Update, which takes a navigator position and rotation, a camera rotation, a fade and a
 * time step, or through UpdateBoost alone, then reads back positions, rotations and clocks.
 * Positions are read after at least one Update. One with a zero step is enough to place the sleigh
 * without moving its clock.
 */
#include "sky/Objects/Santa/Santa.h"

#include "platform/Core/Screen.h"
#include "sky/Objects/INavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Morvane;
using Morvane::Sky::Santa;

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
const MathLib::QuaternionD kIdentity = MathLib::QuaternionD::identity();

// The sleigh ignores the navigator it is asked with.
class NoNavigator : public Sky::INavigator {
public:
    MathLib::Vector3D Position(double) override { return {}; }
    MathLib::Vector3D Center(double) override { return {}; }
    MathLib::Vector3D Forward(double) override { return {0, 0, 1}; }
    MathLib::Vector3D Up(double) override { return {0, 1, 0}; }
    MathLib::QuaternionD LookRotation(double) override { return kIdentity; }
    MathLib::QuaternionD PlanetLocalRotation(double) override { return kIdentity; }
};

// Altitude in degrees of the sleigh above the observer's horizon (+y up when
// the navigator's rotation is the identity).
double Altitude(Santa& santa) {
    const MathLib::Vector3D p = santa.GetPosition(0.0, MathLib::Vector3D());
    // The tests that use this keep the navigator at the origin, so p is already the line of sight
    // and y over its length is the sine of the altitude.
    return std::asin(p.y / p.magnitude()) * kDeg;
}

// Steps the sleigh until the given time is used up. The small margin keeps rounding in the summed
// t from adding one more step: 2 s in steps of 0.25 s is 8 updates.
void Fly(Santa& santa, float seconds, float step, float fade = 1.0f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) santa.Update({}, kIdentity, kIdentity, fade, step);
}

TEST(SantaLoop, OneLoopTakesAbout157SecondsRisingTo68AndDippingTo85Degrees) {
    Santa santa(30.0f);
    EXPECT_EQ(santa.type(), Sky::SkyObjectType::UFO);
    EXPECT_EQ(santa.name, "Santa");
    EXPECT_EQ(santa.id(), 0);
    double highest = -90, lowest = 90;
    santa.Update({}, kIdentity, kIdentity, 1.0f, 0.0f);
    const MathLib::Vector3D start = santa.GetPosition(0.0, MathLib::Vector3D());
    const float period = 2.0f * std::numbers::pi_v<float> / Santa::kLoopRate;
    // The steps are about 0.1 s long, so the sampled extremes can miss the true top and bottom by
    // a tiny angle, which the tolerance of 0.05 degrees covers.
    for (int i = 0; i < 1571; ++i) {
        santa.Update({}, kIdentity, kIdentity, 1.0f, period / 1571.0f);
        highest = std::max(highest, Altitude(santa));
        lowest = std::min(lowest, Altitude(santa));
        // By now 786 of 1571 updates are done, half a loop, and the sleigh is on the far side,
        // about 400 from the start. This rules out a sleigh that passes the closing check by never
        // moving.
        if (i == 785) {
            EXPECT_GT((santa.GetPosition(0.0, MathLib::Vector3D()) - start).magnitude(), 100.0);
        }
    }
    EXPECT_NEAR(period, 157.08f, 0.01f);
    // The plane of the loop stands 0.2 out; its half axes are 0.5 up and 2.5 down.
    EXPECT_NEAR(highest, std::atan2(0.5, 0.2) * kDeg, 0.05);
    EXPECT_NEAR(lowest, -std::atan2(2.5, 0.2) * kDeg, 0.05);
    EXPECT_NEAR(highest, 68.2, 0.1);
    EXPECT_NEAR(lowest, -85.4, 0.1);
    // The clock is a sum of float steps, so the loop closes only to within half an Earth radius.
    EXPECT_LT((santa.GetPosition(0.0, MathLib::Vector3D()) - start).magnitude(), 0.5);
    // Seen from the observer the loop is 400 Earth radii wide and 8 in front.
    EXPECT_NEAR(start.magnitude(), 40.0 * std::hypot(5.0, 0.2), 1e-3);
}

TEST(SantaLoop, TheNavigatorsFrameCarriesTheLoop) {
    Santa santa(0.0f);
    const MathLib::Vector3D home(100, 0, 0);
    // A quarter turn about z swings the 200 from x onto the y axis and leaves the 8 alone.
    // Shifting by home before turning would therefore land somewhere else.
    const MathLib::QuaternionD turn = MathLib::QuaternionD::AngleAxis(90.0, MathLib::Vector3D(0, 0, 1));
    santa.Update(home, turn, kIdentity, 1.0f, 0.0f);
    // At clock 0 the sleigh is at (5, 0, 0.2) x 40 of the loop's frame, turned with the navigator.
    const MathLib::Vector3D expected = home + turn * MathLib::Vector3D(200, 0, 8);
    EXPECT_NEAR((santa.GetPosition(0.0, MathLib::Vector3D()) - expected).magnitude(), 0.0, 1e-3);
    NoNavigator nav;
    // The navigator passed here sits at the origin, yet the direction must be the offset from
    // home, the place given to Update.
    const MathLib::Vector3D d = santa.GetDirection(MathLib::Vector3D(), 0.0, nav);
    EXPECT_NEAR((d - (expected - home).normalized()).magnitude(), 0.0, 1e-5);
}

TEST(SantaBoost, ATapBoostsFor5Point5SecondsAndARunningBoostIsNotRestarted) {
    Santa santa(0.0f);
    santa.Accelerate();
    EXPECT_FLOAT_EQ(santa.boostTime(), 5.5f);
    Fly(santa, 2.0f, 0.25f);
    const float left = santa.boostTime();
    EXPECT_NEAR(left, 3.5f, 1e-4f);
    santa.Accelerate();
    EXPECT_FLOAT_EQ(santa.boostTime(), left);
    // 15 steps take 3.75 s from the 3.5 s left, so the boost runs out and one more step follows.
    Fly(santa, 3.75f, 0.25f);
    EXPECT_LE(santa.boostTime(), 1e-6f);
    // The last step's small value stays until the next boost.
    const float tail = santa.boost();
    // With 0.25 s left the falling curve gives 10 (1 - 0.95^2) = 0.975, so the leftover value lies
    // between 0 and 1.
    EXPECT_GT(tail, 0.0f);
    EXPECT_LT(tail, 1.0f);
    Fly(santa, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(santa.boost(), tail);
    santa.Accelerate();
    EXPECT_FLOAT_EQ(santa.boostTime(), 5.5f);
}

TEST(SantaBoost, TheSpeedUpRisesOverHalfASecondAndFallsOverFive) {
    struct Case {
        float boostTime, boost;
    };
    // 10 (1 - 2 (t - 5))^2 above 5 s, 10 (1 - (1 - t / 5)^2) below.
    for (const Case& c : {Case{5.5f, 0.0f}, Case{5.25f, 2.5f}, Case{5.0f, 10.0f}, Case{2.5f, 7.5f}, Case{0.5f, 1.9f}}) {
        // At 5.25 s the rising curve gives 10 (1 - 0.5)^2 = 2.5, and at 0.5 s the falling one
        // gives 10 (1 - 0.9^2) = 1.9. Both give 10 at 5 s, so the boost has no jump where they
        // meet.
        Santa santa(0.0f);
        santa.Accelerate();
        santa.UpdateBoost(5.5f - c.boostTime);
        // A zero step leaves the boost clock where the first call put it, so the boost read next
        // belongs to exactly that remaining time.
        santa.UpdateBoost(0.0f);
        EXPECT_NEAR(santa.boost(), c.boost, 1e-4f) << c.boostTime;
    }
}

// Cosine of the sleigh's roll: its up axis against the loop's outward direction
// made square to the path.
float CosRoll(Santa& santa, float azimuth) {
    // Taking out modelRotation, the model's own fixed turn, leaves the attitude of the flying
    // body, whose up and forward axes can be compared with the path.
    const Engine::Quaternion body = santa.rotation() * Engine::Quaternion::Inverse(santa.modelRotation);
    const Engine::Vector3 up = body * Engine::Vector3::up(), along = body * Engine::Vector3::forward();
    const MathLib::Vector3D p = santa.GetPosition(0.0, MathLib::Vector3D());
    const Engine::Vector3 centre =
        Engine::Quaternion::AngleAxis(azimuth, Engine::Vector3::up()) * Engine::Vector3(0, 0, 0.2f);
    // Dividing by 40 brings the position back to loop units, in which the centre stands 0.2 out,
    // turned by the azimuth. This holds only for a navigator at the origin with no rotation.
    const Engine::Vector3 outward = static_cast<Engine::Vector3>(p) * (1.0f / 40.0f) - centre;
    // The loop is not a circle around this centre, so outward is not square to the path. Its part
    // along the path is removed first, or an upright sleigh would not score 1.
    const Engine::Vector3 square = (outward - along * Engine::Vector3::Dot(outward, along)).normalized();
    return Engine::Vector3::Dot(up, square);
}

TEST(SantaBoost, OneBoostIsOneBarrelRollUpsideDownHalfway) {
    Santa santa(40.0f);
    Fly(santa, 1.0f, 0.25f);
    EXPECT_NEAR(CosRoll(santa, 40.0f), 1.0f, 1e-4f);
    santa.Accelerate();
    // 11 steps of 0.25 s are 2.75 s, half of the 5.5 s boost, where the roll has reached 180
    // degrees and the cosine is -1.
    Fly(santa, 11 * 0.25f, 0.25f);
    EXPECT_NEAR(CosRoll(santa, 40.0f), -1.0f, 1e-4f);
    Fly(santa, 11 * 0.25f, 0.25f);
    EXPECT_NEAR(CosRoll(santa, 40.0f), 1.0f, 1e-4f);
}

TEST(SantaFade, WhileTheInfoStateFadesTheClockStandsStillAndTheRotationLeansToTheCamera) {
    Santa santa(0.0f);
    Fly(santa, 10.0f, 0.5f);
    const float clock = santa.santaTime();
    const MathLib::Vector3D where = santa.GetPosition(0.0, MathLib::Vector3D());
    const MathLib::QuaternionD camera = MathLib::QuaternionD::AngleAxis(70.0, MathLib::Vector3D(1, 0, 0));
    // With the fade this close to 0 the rotation must be within a degree of the camera's, while
    // clock and position keep their values.
    santa.Update({}, kIdentity, camera, 0.001f, 0.5f);
    EXPECT_FLOAT_EQ(santa.santaTime(), clock);
    EXPECT_NEAR((santa.GetPosition(0.0, MathLib::Vector3D()) - where).magnitude(), 0.0, 1e-9);
    EXPECT_LT(Engine::Quaternion::Angle(santa.rotation(), static_cast<Engine::Quaternion>(camera)), 1.0f);
    // Wholly faded out, nothing moves at all, not even the boost clock.
    santa.Accelerate();
    santa.Update({}, kIdentity, camera, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(santa.boostTime(), 5.5f);
    santa.Update({}, kIdentity, camera, 1.0f, 0.5f);
    EXPECT_GT(santa.santaTime(), clock);
}

TEST(SantaFov, TheCloseUpFitsTheSleighWithTheScreensGap) {
    Engine::Screen::SetSize(1920, 1080);
    Santa santa(0.0f);
    NoNavigator nav;
    santa.Update({}, kIdentity, kIdentity, 1.0f, 0.0f);
    const double distance = santa.GetPosition(0.0, MathLib::Vector3D()).magnitude();
    // The width to height ratio of the screen enters here: 1920 x 1.5 / 1080 is 2.667, which at a
    // distance of about 200.2 gives close to 3.05 degrees.
    const double expected = 4.0 * std::atan2(1920.0 * 1.5 / 1080.0, distance) * kDeg;
    EXPECT_NEAR(santa.TargetFov(MathLib::Vector3D(), 0.0, nav), expected, 1e-9);
    EXPECT_EQ(santa.GetMagnitude(nullptr, 0.0, nav), 0.0);
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Engine::Screen::ResetForTests();
}

} // namespace
