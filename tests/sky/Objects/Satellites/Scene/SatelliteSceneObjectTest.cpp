/*
 * Drives a satellite's scene object one frame at a time and checks its fading, its tail, its
 * switch between point and model, and the redraw rate it asks for. The fixture owns the clock, the
 * navigator and the satellite, and each simulated frame moves the clock before updating the
 * object. Tests steer it by changing fixture fields between frames, so an effect shows after the
 * next frame and not at once. The last two tests need no sky: they check the model's path and the
 * base rotation stored with a satellite.
 */
#include "sky/Objects/Satellites/Scene/SatelliteSceneObject.h"

#include <cmath>

#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/Host/RestPolicy.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/Time.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Satellites/SatelliteObject.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Sky::SatelliteModelSurface;
using Morvane::Sky::SatelliteSceneObject;

// A clock the tests write to directly. Its step stays 0 even while Frame moves jd, so a tail that
// appears here comes from the change of date between updates, not from JdStep.
class Clock : public Morvane::Sky::ITimeData {
public:
    double NowJd() const override { return kNowJd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return step; }
    bool NowMode() const override { return nowMode; }
    double jd = SatelliteTestSupport::Jd(2018, 1, 25, 9, 29, 38), step = 0;
    bool nowMode = false;
};

class SatelliteDrawing : public SatelliteSky {
protected:
    void SetUp() override {
        SatelliteSky::SetUp();
        // A skip in the base SetUp only returns from that function, so without this line the rest
        // would run without the sky data it needs.
        if (IsSkipped()) return;
        navigator_ = At(kTokyo);
        iss_ = Iss();
        auto model = std::make_unique<SatelliteModelSurface>("SatelliteModels", "bundles", iss_->ModelId);
        object_.Create(iss_, &clock_, navigator_.get(), std::move(model));
        // Both callbacks read the fixture's fields when called, so a test can flip seen_ or busy_
        // between frames without creating the object again.
        object_.IsVisible = [this](auto&, double) { return seen_; };
        object_.IsBusy = [this](auto&) { return busy_; };
        // The channels differ so that the tests can tell the colours apart: the first reaches the
        // sprite and the point (green 0.5), the second the tail (blue 0.6).
        object_.UpdateColors({1, 0.5f, 0.25f, 1}, {0.2f, 0.4f, 0.6f, 1}, {1, 1, 1, 1});
        object_.OnEnable();
    }
    // A frame of 1/60 s with the clock moved by step days.
    void Frame(bool selected = false, bool validTime = true, double step = 60.0 / 86400 / 60) {
        // The date moves first, so the update sees the new position. The default step is 1/86400
        // day, one second of sky per 1/60 s frame, or sixty times real speed. A step of 0 stops
        // the sky while the fade still gets its 1/60 s.
        clock_.jd += step;
        object_.UpdateVisibility(selected, 1.0f / 60, validTime);
    }
    Clock clock_;
    std::unique_ptr<Morvane::Sky::PlanetNavigator> navigator_;
    std::shared_ptr<Morvane::Sky::Satellite> iss_;
    // Holds plain pointers to clock_ and navigator_, so it is declared after them and destroyed
    // before them.
    SatelliteSceneObject object_;
    bool seen_ = true, busy_ = false;
};

// The sky camera at the observer with an 11 degree field across 720 pixels.
class WideViewer : public Morvane::Sky::IViewer {
public:
    Morvane::MathLib::Vector3D Position() const override { return position; }
    Morvane::MathLib::QuaternionD Rotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    // Tangent of half the field: 360 pixels span 0.1, which makes 3600 pixels per radian at the
    // centre.
    double Tan() const override { return 0.1; }
    double Near() const override { return 1e-6; }
    double FarMNear() const override { return 1e4; }
    std::shared_ptr<Morvane::Sky::SkyObject> TrackedObject() const override { return nullptr; }
    double Height() const override { return 720; }
    Morvane::MathLib::Vector3D position;
};

// A satellite in view crosses a zoomed view many pixels a second, so a resting
// window draws it smoothly; out of view it asks nothing.
TEST_F(SatelliteDrawing, ASatelliteInViewAsksForFramesAsFastAsItCrossesTheScreen) {
    WideViewer viewer;
    viewer.position = navigator_->Position(clock_.jd);
    SatelliteSceneObject drawing;
    drawing.Create(iss_, &clock_, navigator_.get(), nullptr, &viewer);
    drawing.IsVisible = [this](auto&, double) { return seen_; };
    drawing.OnEnable();
    const double dt = 1.0 / 60;
    // The first Take drops demand left from before, so the second returns what this update alone
    // asked for. Here the sky runs at real speed, unlike in Frame.
    auto frame = [&] {
        Engine::FrameDemand::Take();
        Engine::Time::BeginFrame(dt);
        clock_.jd += dt / 86400;
        drawing.UpdateVisibility(true, static_cast<float>(dt), true);
        return Engine::FrameDemand::Take();
    };
    // Drift is a change between two updates, so one frame has to pass before the measured one.
    frame();
    const Morvane::MathLib::Vector3D before =
        (iss_->GetPosition(clock_.jd, *navigator_) - viewer.position).normalized();
    const Engine::FrameDemand::Asked asked = frame();
    const Morvane::MathLib::Vector3D after = (iss_->GetPosition(clock_.jd, *navigator_) - viewer.position).normalized();
    // Pixels per radian at the centre: half the height over the tangent of half the field.
    const double expected = std::acos(Morvane::MathLib::Vector3D::Dot(before, after)) * 360 / 0.1 / dt;
    // An angle of 0.0002 rad in one frame, for example, would be 0.0002 * 3600 * 60 = 43.2 pixels
    // a second.
    EXPECT_NEAR(asked.drift, expected, 0.01 * expected);
    double now = 0;
    // The policy reads its time from the lambda, so the check doesn't depend on real elapsed time.
    Engine::RestPolicy policy({}, [&now] { return now; });
    policy.FrameBegan();
    policy.FrameEnded(asked, 60);
    EXPECT_GT(policy.Rate(60), policy.options().restRate) << asked.drift << " px/s";
    seen_ = false;
    EXPECT_EQ(frame().drift, 0.0);
    // BeginFrame changed static engine time; later tests must not inherit it.
    Engine::Time::Reset();
}

TEST_F(SatelliteDrawing, FadesInInHalfASecondAndOutInATenth) {
    EXPECT_EQ(object_.alpha, 0);
    // 15 frames are 0.25 s, half of the fade in, so alpha is 0.5 and the drawn opacity 0.5 cubed,
    // 0.125.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(object_.alpha, 0.5, 1e-4);
    EXPECT_NEAR(object_.SpriteColor.a, 0.125, 1e-4); // alpha cubed
    EXPECT_FLOAT_EQ(object_.SpriteColor.r, 1);
    EXPECT_FLOAT_EQ(object_.point.CurrentColor().g, 0.5f);
    EXPECT_NEAR(object_.tail.lineColor.a, 0.125, 1e-4);
    EXPECT_FLOAT_EQ(object_.tail.lineColor.b, 0.6f);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_FLOAT_EQ(object_.alpha, 1);
    EXPECT_TRUE(object_.nodeActive);
    seen_ = false;
    for (int i = 0; i < 7; ++i) Frame(); // kept while the tail of its last sighting lasts
    EXPECT_FLOAT_EQ(object_.alpha, 1);
    // Seven more frames last 0.117 s, longer than the whole fade out, so alpha ends at exactly 0
    // and the node is switched off.
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_EQ(object_.alpha, 0);
    EXPECT_FALSE(object_.nodeActive);
}

TEST_F(SatelliteDrawing, ASelectedSatelliteStaysOpaqueOutsideItsTimeWithoutATail) {
    // 40 frames last 0.67 s, longer than a full fade in, so an alpha of 0 can't be a fade still
    // under way. Selection makes the sprite opaque without touching alpha.
    for (int i = 0; i < 40; ++i) Frame(true, false);
    EXPECT_TRUE(object_.nodeActive);
    EXPECT_EQ(object_.alpha, 0);
    EXPECT_FLOAT_EQ(object_.SpriteColor.a, 1);
    EXPECT_FALSE(object_.tail.shown);
    // Selected within its time: opaque at once, still no tail.
    object_.OnEnable(true);
    // An ordinary fade would reach only 1/30 after this single frame.
    Frame(true, true);
    EXPECT_FLOAT_EQ(object_.alpha, 1);
    EXPECT_FALSE(object_.tail.shown);
}

TEST_F(SatelliteDrawing, TheTailFollowsTheLastEightFramesWhileTheClockRuns) {
    Frame();
    Frame();
    ASSERT_TRUE(object_.tail.shown);
    EXPECT_FLOAT_EQ(object_.tail.lineWidth, 4);
    // Eight points after two updates: the tail is not simply one point gathered per drawn frame.
    ASSERT_EQ(object_.tail.points.size(), 8u);
    EXPECT_EQ(object_.tail.points.back(), object_.position);
    for (int i = 0; i < 10; ++i) Frame();
    const auto& p = object_.tail.points;
    ASSERT_EQ(p.size(), 8u);
    // Oldest first, a frame of motion apart, the last one the present.
    EXPECT_LT((p.back() - iss_->GetPosition(clock_.jd, *navigator_)).magnitude(), 1e-9);
    // Eight points have seven gaps between them. The bound is looser here because a date near 2.46
    // million resolves to about 5e-10 day, so adding steps one by one and subtracting seven at
    // once can give slightly different dates.
    EXPECT_LT((p.front() - iss_->GetPosition(clock_.jd - 7 * 60.0 / 86400 / 60, *navigator_)).magnitude(), 1e-7);
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_GT((p[i] - p[i - 1]).magnitude(), 0);
    // A stopped clock hides it; so does the clock in now mode.
    Frame(false, true, 0);
    EXPECT_FALSE(object_.tail.shown);
    Frame();
    EXPECT_TRUE(object_.tail.shown);
    clock_.nowMode = true;
    Frame();
    EXPECT_FALSE(object_.tail.shown);
}

TEST_F(SatelliteDrawing, AModelIsShownFromTwiceThePointsSizeOnceLoaded) {
    for (int i = 0; i < 30; ++i) Frame();
    auto& model = *object_.model;
    // The point is 8 pixels wide, so the model takes over at 16: 15 keeps the point and doesn't
    // even start a load.
    model.pixelSize = 15;
    Frame();
    EXPECT_TRUE(object_.point.active);
    EXPECT_FALSE(model.active);
    EXPECT_FALSE(model.IsLoading());
    EXPECT_FLOAT_EQ(iss_->pixelSize, 8);
    model.pixelSize = 16;
    Frame();
    EXPECT_TRUE(model.IsLoading());
    EXPECT_TRUE(object_.point.active);
    EXPECT_FLOAT_EQ(iss_->pixelSize, 8); // the point's size while the model loads
    // The test stands in for the loader. The switch from point to model comes with the next
    // update, not with this call.
    model.LoadingComplete();
    Frame();
    EXPECT_TRUE(model.active);
    EXPECT_FALSE(object_.point.active);
    EXPECT_FLOAT_EQ(iss_->pixelSize, 16);
    // Smaller again: the point takes over and the model is released.
    model.pixelSize = 10;
    Frame();
    EXPECT_TRUE(object_.point.active);
    EXPECT_FALSE(model.active);
    EXPECT_FALSE(model.IsReady());
    // A busy satellite has its model loaded ahead while it is drawn as a point.
    busy_ = true;
    Frame();
    // The model's size is still 10, below the limit of 16, so only the busy state can have started
    // this load.
    EXPECT_TRUE(model.IsLoading());
}

TEST(SatelliteModel, TheDefaultModelWithoutAnIdAndAfterAFailedLoad) {
    SatelliteModelSurface none("SatelliteModels", "bundles", "");
    EXPECT_EQ(none.ModelTag(), "Default");
    EXPECT_EQ(none.SourcePath(), "SatelliteModels/bundles/Default");
    SatelliteModelSurface iss("SatelliteModels", "bundles", "iss");
    EXPECT_EQ(iss.SourcePath(), "SatelliteModels/bundles/iss");
    iss.Load();
    // A failed load also changes the path, so a later load would fetch the default model instead
    // of trying the same one again.
    iss.LoadingFailed();
    EXPECT_FALSE(iss.IsReady());
    EXPECT_EQ(iss.SourcePath(), "SatelliteModels/bundles/Default");
}

} // namespace

namespace {

TEST(SatelliteObjectRow, TheBaseRotationTurnsByTheAngleInDegreesAboutTheAxis) {
    Morvane::Sky::SatelliteObject row;
    row.noradID = 25544, row.modelTag = "iss";
    // The axis has length 2 on purpose: the result is a clean quarter turn only if the axis is
    // normalised first.
    row.baseRotationX = 0, row.baseRotationY = 0, row.baseRotationZ = 2, row.baseRotationAngle = 90;
    const auto turned = row.baseRotation() * Morvane::MathLib::Vector3D(1, 0, 0);
    // A quarter turn about z takes x to y (the sense of the engine's angle-axis).
    EXPECT_NEAR(std::fabs(turned.y), 1, 1e-9);
    EXPECT_NEAR(turned.x, 0, 1e-9);
    EXPECT_NEAR(turned.z, 0, 1e-9);
    // An axis of length zero can't be normalised. The row then answers no rotation, although the
    // angle is still 90.
    row.baseRotationZ = 0;
    const auto same = row.baseRotation() * Morvane::MathLib::Vector3D(1, 2, 3);
    EXPECT_NEAR((same - Morvane::MathLib::Vector3D(1, 2, 3)).magnitude(), 0, 1e-12);
}

} // namespace
