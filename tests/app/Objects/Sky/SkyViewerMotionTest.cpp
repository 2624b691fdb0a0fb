/*
 * Checks how the sky camera moves over time: flights to an object, zooms, following, pinches,
 * flicks and the spring-back at its limits. Most tests set a field or direction, start a motion,
 * step the player by whole frames and compare scale, screen position or angles with the expected
 * curve. Later tests cover recovery from broken zoom numbers, the clip planes around an object and
 * the choice of scene origin. Many results appear only after a frame has run, so the order of
 * setter, Frames and check matters.
 */
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Utils.h"
#include "tests/platform/EngineTestUtil.h"

#include <algorithm>

namespace SkyCameraTest {
namespace {

// Cosine easing from 0 to 1 with no speed at either end: 0 gives 0, 0.5 gives 0.5, 1 gives 1. An
// early step is therefore tiny; 0.025 gives only about 0.0015.
float NonLinear(float t) { return 0.5f + 0.5f * std::cos(3.1415927f * (1.0f - t)); }

TEST_F(SkyCamera, AFrameOfATenthOfASecondAdvancesAnimationsByAFortieth) {
    auto star = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(190, 35));
    std::vector<float> progress;
    viewer->SetObserverCamera(
        star, 0.0f, [&](float p) { progress.push_back(p); }, nullptr);
    // A long frame is cut to 0.025 s of animation time. The flight lasts one second, so two frames
    // of 0.1 s reach 0.025 and 0.05 rather than 0.1 and 0.2.
    Frames(1, 0.1);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_NEAR(progress[0], NonLinear(0.025f), 1e-6);
    Frames(1, 0.1);
    EXPECT_NEAR(progress[1], NonLinear(0.05f), 1e-6);
}

TEST_F(SkyCamera, AnUnZoomAdvancesByAFortiethAndKeepsOnlyItsNewTarget) {
    viewer->SetUniversalFieldOfView(10);
    const float from = viewer->Scale();
    viewer->UnZoom(90);
    Frames(1, 0.1);
    EXPECT_NEAR(viewer->Scale(), from + (0.0f - from) * NonLinear(0.05f), 1e-6); // 0.025 of 0.5 s
    viewer->UnZoom(45);                                                          // retargets, same clock
    Frames(1, 0.1);
    // The second call replaces only the target. The curve still starts at the scale from before
    // the first call, and the clock stands at 0.05 of 0.5 s, which is the 0.1 used here.
    const float to = SkyViewerScript::ScaleByFov(45);
    EXPECT_NEAR(viewer->Scale(), from + (to - from) * NonLinear(0.1f), 1e-6);
    // Thirty capped frames give 0.75 s, more than the zoom's half second, so it has surely ended.
    Frames(30, 0.1);
    EXPECT_NEAR(viewer->UniversalFieldOfView(), 45.0f, 1e-3);
    EXPECT_FALSE(viewer->IsAnimating());
}

TEST_F(SkyCamera, AFlyToLandsInOneSecondAlongAStraightScreenPath) {
    auto star = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(200, 40));
    // The star's offset from the centre is taken before the flight starts, because the path is
    // checked against it. It must be on screen, since an object out of view is flown to in another
    // way.
    const Vector3D start = ScreenOf(star->Position.normalized());
    ASSERT_TRUE(SkyViewerScript::InScreen(start));
    int completed = 0;
    float lastProgress = 0;
    viewer->SetObserverCamera(
        star, 0.1f, [&](float p) { lastProgress = p; }, [&] { ++completed; });
    Frames(30); // half of the second
    const Vector3D mid = ScreenOf(star->Position.normalized());
    // Both coordinates shrink by the same eased factor, which keeps the path straight: with a
    // progress of 0.5, an offset of 200 pixels becomes 100.
    EXPECT_NEAR(mid.x, start.x * (1 - lastProgress), 1.0);
    EXPECT_NEAR(mid.y, start.y * (1 - lastProgress), 1.0);
    // The turn must not tilt the horizon on the way.
    EXPECT_LT(std::fabs(Roll()), 1e-9);
    // The 30 frames already run are counted, and the bound of 70 ends the loop if completion is
    // never reported.
    int frames = 30;
    while (completed == 0 && frames < 70) {
        Frames(1);
        ++frames;
    }
    // Reached after a second and reported on the frame after (one more for rounding).
    EXPECT_EQ(completed, 1);
    EXPECT_GE(frames, 61);
    EXPECT_LE(frames, 62);
    EXPECT_FALSE(viewer->IsAnimating());
    const Vector3D end = ScreenOf(star->Position.normalized());
    EXPECT_NEAR(end.x, 0.0, 1e-6);
    EXPECT_NEAR(end.y, 0.0, 1e-6);
    EXPECT_NEAR(viewer->Scale(), 0.1f, 1e-6);
    // Completion is reported once; further frames must not call it again.
    Frames(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(SkyCamera, AFlyInToAnObjectOffScreenTurnsFirstAndZoomsOverAtLeastHalfASecond) {
    auto body = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(20, 20));
    // The body has to start out of view, otherwise the turn before the zoom would not take place.
    ASSERT_FALSE(SkyViewerScript::InScreen(ScreenOf(body->Position.normalized())));
    std::vector<float> progress, scales;
    int completed = 0;
    viewer->SetObserverCamera(
        body, 0.3f, [&](float p) { progress.push_back(p); }, [&] { ++completed; });
    int frames = 0, restartFrame = -1;
    while (completed == 0 && frames < 400) {
        Frames(1);
        ++frames;
        scales.push_back(viewer->Scale());
        // Remembers the first frame on which the scale has visibly left zero, which is when the
        // zoom begins.
        if (restartFrame < 0 && viewer->Scale() > 1e-4f) restartFrame = frames;
    }
    ASSERT_EQ(completed, 1);
    ASSERT_GT(restartFrame, 1);
    // While turning at the source scale the listener hears 0.
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_NEAR(scales.front(), 0.0f, 1e-6);
    // From the moment it came into view: at least 0.5 s (30 frames) of zoom.
    EXPECT_GE(frames - restartFrame, 29);
    // The whole flight also may not be shorter than the usual second.
    EXPECT_GT(frames, 60 - 1);
    EXPECT_NEAR(viewer->Scale(), 0.3f, 1e-6);
    const Vector3D end = ScreenOf(body->Position.normalized());
    EXPECT_NEAR(end.x, 0.0, 1e-3);
    EXPECT_NEAR(end.y, 0.0, 1e-3);
}

TEST_F(SkyCamera, AFlyOutZoomsDuringTheTurn) {
    viewer->SetScale(0.3);
    auto body = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(20, 20));
    viewer->SetObserverCamera(body, 0.0f, nullptr);
    Frames(10);
    // Zooming out does not wait for the body to come into view: after ten frames the scale has
    // already dropped from 0.3 while the flight is still running.
    EXPECT_LT(viewer->Scale(), 0.29f);
    EXPECT_TRUE(viewer->IsAnimating());
}

// One step from a first field to a second, in degrees, and whether the body is still followed
// after it.
struct TrackingCase {
    double fieldBefore, field;
    bool tracked;
};

TEST_F(SkyCamera, TheViewFollowsAnObjectBelowFourDegreesAndLetsGoAboveFifteen) {
    FakeTargets targets;
    viewer->Targets = &targets;
    // The body lies about 0.7 degrees from the view's centre, near enough to be picked up once the
    // field is narrow.
    auto body = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180.5, 30.5), 0.02);
    targets.bodies.push_back({body, true, false, "Jupiter"});
    // Between 4 and 15 degrees the earlier state is kept. At 10 degrees a body picked up at 3 is
    // still followed, while arriving from 10 or 20 picks up nothing.
    for (const TrackingCase& c : {TrackingCase{3, 3, true}, TrackingCase{3, 10, true}, TrackingCase{10, 10, false},
                                  TrackingCase{3, 20, false}, TrackingCase{20, 10, false}}) {
        // Clears what the previous case left, because a body still followed would be kept at 10
        // degrees.
        viewer->SetTrackedObject(nullptr);
        viewer->SetUniversalFieldOfView(c.fieldBefore);
        Frames(1);
        EXPECT_EQ(viewer->TrackedObject() != nullptr, c.fieldBefore < 4) << c.fieldBefore;
        viewer->SetUniversalFieldOfView(c.field);
        Frames(1);
        EXPECT_EQ(viewer->TrackedObject() != nullptr, c.tracked) << c.fieldBefore << " -> " << c.field;
    }
    // A selection is followed at any field.
    selected = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(100, 10));
    viewer->SetUniversalFieldOfView(60);
    Frames(1);
    EXPECT_EQ(viewer->TrackedObject(), selected);
}

TEST_F(SkyCamera, AFollowedSatelliteIsLetGoWhenItsElementsRunOut) {
    auto iss = std::make_shared<FixedObject>(SkyObjectType::Satellite, Dir(180, 30));
    std::vector<bool> changes;
    viewer->TrackedObjectChanged.Subscribe(
        [&](std::shared_ptr<Morvane::Sky::SkyObject> o) { changes.push_back(bool(o)); });
    // Elements are valid for less than one day after the start, so moving the clock on by two days
    // makes them run out.
    viewer->SatelliteValid = [](const Morvane::Sky::SkyObject&, double date) { return date < kJd0 + 1; };
    viewer->SetTrackedObject(iss);
    EXPECT_EQ(viewer->TrackedObject(), iss);
    jd = kJd0 + 2;
    // No frame is stepped here: reading the tracked object is itself what checks the date and lets
    // go. The second read finds nothing left to drop, so listeners hear a single loss.
    EXPECT_EQ(viewer->TrackedObject(), nullptr);
    EXPECT_EQ(viewer->TrackedObject(), nullptr);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SkyCamera, DetectionReachesThreeDegreesFromTheCentre) {
    FakeTargets targets;
    viewer->Targets = &targets;
    viewer->SetUniversalFieldOfView(3);
    // The view's centre is at azimuth 180 and altitude 30, so adding the offset to the altitude
    // gives the distance from it directly.
    for (auto [offset, found] : {std::pair{2.9, true}, std::pair{3.1, false}}) {
        targets.bodies = {
            {std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 30 + offset)), true, false, "Mars"}};
        EXPECT_EQ(viewer->DetectObject(jd) != nullptr, found) << offset;
    }
    // A body wins over a nearer deep-sky object; the Earth never counts.
    auto galaxy = std::make_shared<FixedObject>(SkyObjectType::DeepSpace, Dir(180, 30));
    auto mars = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 31));
    auto earth = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 30.01));
    targets.bodies = {{earth, true, false, "Earth"}, {mars, true, false, "Mars"}};
    targets.deepSky = {{galaxy, true, false, "M31"}};
    // Mars is a full degree away and the galaxy exactly at the centre, yet Mars is chosen. The
    // Earth, only 0.01 degrees away, is passed over.
    EXPECT_EQ(viewer->DetectObject(jd), mars);
    targets.bodies = {{earth, true, false, "Earth"}};
    EXPECT_EQ(viewer->DetectObject(jd), galaxy);
}

TEST_F(SkyCamera, PinchingInWithNothingNearStopsNearFourDegreesAndSpringsBack) {
    viewer->SetUniversalFieldOfView(8);
    viewer->TouchBegin(Engine::Vector2(800, 500));
    // 0.9 to the 40th power is about 0.015, so an unhindered pinch would end far below the 4
    // degree limit. While the finger is down the excess is squeezed instead.
    for (int i = 0; i < 40; ++i) {
        viewer->MakeZoom(0.9);
        Frames(1);
    }
    // The tangent of half the field is what gets limited, hence 2 degrees for a limit of 4.
    const double minTan = std::tan(2 * kDeg);
    const double held = viewer->UniversalTan();
    EXPECT_LT(held, minTan);       // past the limit by the squeezed excess
    EXPECT_GT(held, minTan / 2.0); // never beyond half of it
    viewer->TouchEnd();
    // Each frame the new target keeps 80 % of the clamped target's excess.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        const double excess = minTan - *viewer->dstTan_debug;
        // The next tangent is the new target plus what is still stashed. An excess of 0.010 must
        // leave 0.008 after the frame.
        const double next = minTan - (*viewer->newTan_debug + viewer->StashTan());
        EXPECT_GT(excess, 0.0) << i;
        EXPECT_NEAR(next, 0.8 * excess, 1e-12) << i;
    }
    Frames(200);
    EXPECT_NEAR(viewer->UniversalFieldOfView(), 4.0, 1e-3);
}

TEST_F(SkyCamera, ABodyNearTheCentreLetsThePinchGoFurther) {
    FakeTargets targets;
    viewer->Targets = &targets;
    // The body is 0.05 degrees across and sits at the centre, which moves the limit from 4 degrees
    // down to half that size.
    auto jupiter = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 30), 0.05);
    targets.bodies = {{jupiter, true, false, "Jupiter"}};
    viewer->SetUniversalFieldOfView(8);
    for (int i = 0; i < 60; ++i) {
        viewer->MakeZoom(0.9);
        Frames(1);
    }
    // No touch is held here, so the view settles on the new limit by itself.
    Frames(300);
    EXPECT_NEAR(viewer->UniversalFieldOfView(), 0.025, 1e-4); // half the body's own field
}

TEST_F(SkyCamera, AFlickKeepsTurningAndSlowsByANinthEachFrame) {
    viewer->SetUniversalFieldOfView(60);
    viewer->TouchBegin(Engine::Vector2(800, 500));
    // A single move of 30 pixels just before the release gives the flick its speed.
    viewer->TouchMove(Engine::Vector2(830, 500), Engine::Vector2(30, 0));
    viewer->TouchEnd();
    double azimuth = Azimuth();
    std::vector<double> turns;
    for (int i = 0; i < 5; ++i) {
        const Vector3D before = viewer->DeltaMouse();
        Frames(1);
        // The remaining movement is multiplied by 0.9 on each frame: 30 becomes 27, then 24.3.
        EXPECT_NEAR(viewer->DeltaMouse().x, 0.9 * before.x, 1e-9) << i;
        // Wrapping the difference keeps the turn small when the azimuth passes from 360 to 0.
        turns.push_back(std::fabs(MathEx::toPI((Azimuth() - azimuth) * kDeg)));
        azimuth = Azimuth();
    }
    for (double t : turns) EXPECT_GT(t, 1e-4);
    EXPECT_LT(std::fabs(Roll()), 1e-9);
}

TEST_F(SkyCamera, ReleasingAPushPastTheZenithSpringsBackAndSnapsTo8999) {
    viewer->SetUniversalFieldOfView(60);
    Look(180, 80);
    viewer->TouchBegin(Engine::Vector2(800, 500));
    for (int i = 0; i < 200; ++i) {
        viewer->TouchMove(Engine::Vector2(800, 480), Engine::Vector2(0, -20));
        Frames(1);
    }
    // Held, the view goes past the limit, but by less than half of half the field.
    const double held = Altitude();
    EXPECT_GT(held, 89.99);
    // Half of the 60 degree field is 30, and the overshoot stays under half of that, so the
    // altitude stays below 105 however long the drag goes on.
    EXPECT_LT(held, 90.0 + 15.0);
    viewer->TouchEnd();
    // A move without distance that arrives after the release must not hold the view or stop it
    // from springing back.
    viewer->TouchMove(Engine::Vector2(800, 300), Engine::Vector2(0, 0));
    double previous = held;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LE(Altitude(), previous + 1e-9) << i; // only back
        previous = Altitude();
    }
    Frames(400);
    // The resting place is just short of the zenith, and the view must arrive there without roll.
    EXPECT_NEAR(Altitude(), 89.99, 1e-9);
    EXPECT_LT(std::fabs(Roll()), 1e-9);
}

TEST_F(SkyCamera, ANotANumberTangentLogsOneCrashLineAndResetsTheFieldTo90) {
    viewer->SetUniversalFieldOfView(30);
    LogCapture log;
    // Puts a tangent that is not a number straight into the zoom state, with a stash of zero, so
    // the next Update has to notice it.
    viewer->SetZoomStateForTests(std::nan(""), 0.0);
    Frames(1);
    ASSERT_EQ(log.errors.size(), 1u);
    // A match at position 0 means the message starts with this text. The tangents that no zoom has
    // set are written as NULL.
    EXPECT_EQ(log.errors[0].rfind("SkyViewerScript.Update: tan: NaN stashTan: 0 minTan: ", 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find("dstTan: NULL newTan: NULL MakeZoom: NULL thresholds: (0, 4, 0)"), std::string::npos)
        << log.errors[0];
    Frames(1);
    EXPECT_FLOAT_EQ(viewer->UniversalFieldOfView(), 90.0f);
    EXPECT_NEAR(viewer->UniversalTan(), 1.0, 1e-9);
    // Further frames add no second error, which shows that the reset removed the bad value and did
    // not merely report it.
    Frames(5);
    EXPECT_EQ(log.errors.size(), 1u);
    // These are absolute counts, so both queues must be empty when the test begins.
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedMessages(), 1u);
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedExceptions(), 1u);
}

TEST_F(SkyCamera, ABrokenStashFromATouchIsDroppedAndTheFieldStays) {
    viewer->SetUniversalFieldOfView(30);
    LogCapture log;
    // The broken coordinate spoils only the stashed tangent. That part is set to zero and the
    // field of 30 remains, unlike a broken main tangent, which resets the field to 90.
    viewer->TouchZoom(Engine::Vector2(std::nanf(""), 0), Engine::Vector2(10, 0), Engine::Vector2(1, 0),
                      Engine::Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(viewer->StashTan(), 0.0);
    EXPECT_NEAR(viewer->UniversalFieldOfView(), 30.0, 1e-4);
}

} // namespace
} // namespace SkyCameraTest

namespace SkyCameraTest {
namespace {

TEST_F(SkyCamera, TheObserverPlanesHugAnObjectOnlyWhenZoomedInOrInTheCloseView) {
    auto mars = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(180, 30));
    // Only the distance d matters for the planes: 10000 for Mars and 1000000 for the comet.
    mars->Position = mars->Position.normalized() * 1e4;
    auto comet = std::make_shared<FixedObject>(SkyObjectType::Comet, Dir(180, 30));
    comet->Position = comet->Position.normalized() * 1e6;
    double n = 0, f = 0;
    viewer->SetUniversalFieldOfView(1);
    viewer->GetObserverNearFar(mars.get(), jd, 1.0f, n, f); // a wide view keeps the defaults
    EXPECT_EQ(n, SkyViewerScript::ObserverNearClipPlane);
    EXPECT_EQ(f, SkyViewerScript::ObserverFarClipPlane);
    viewer->SetUniversalFieldOfView(0.2);
    viewer->GetObserverNearFar(mars.get(), jd, 1.0f, n, f);
    // The nearer plane is the larger of two candidates, here 500 against -90000; the far plane is
    // the smaller, 110000 against 200000.
    EXPECT_NEAR(n, 1e4 / 20, 1e-6);  // d/20 beats d - 100000
    EXPECT_NEAR(f, 1e4 + 1e5, 1e-6); // d + 100000 beats 20 d
    viewer->GetObserverNearFar(comet.get(), jd, 1.0f, n, f);
    // For the distant comet the fixed margin gives 900000 against 500000, so the planes lie 100000
    // on either side of it.
    EXPECT_NEAR(n, 1e6 - 1e5, 1e-3); // d - 100000 beats d/2
    EXPECT_NEAR(f, 1e6 + 1e5, 1e-3);
    viewer->SetUniversalFieldOfView(5);
    // The factor 0.4 instead of 1 marks the close view, where even a field of 5 degrees gets the
    // narrow planes.
    viewer->GetObserverNearFar(comet.get(), jd, 0.4f, n, f); // in the close view the field does not matter
    EXPECT_NEAR(n, 1e6 - 1e5, 1e-3);
    viewer->GetObserverNearFar(nullptr, jd, 0.0f, n, f);
    EXPECT_EQ(n, SkyViewerScript::ObserverNearClipPlane);
}

TEST_F(SkyCamera, ATinyCloseCometZoomedInHoldsTheSceneOrigin) {
    auto comet = std::make_shared<FixedObject>(SkyObjectType::Comet, Dir(180, 30));
    comet->Position = comet->Position.normalized() * 50.0;
    // A fixed size of 500 pixels meets the size condition, so only the field decides which origin
    // is used.
    viewer->PixelSizeMeasure = [](const Morvane::Sky::SkyObject&, double) { return 500.0; };
    viewer->SetPosition(Vector3D(0.25, 0.5, 0));
    viewer->SetTrackedObject(comet);
    viewer->SetUniversalFieldOfView(0.01);
    EXPECT_EQ(viewer->ObserverSpaceOrigin(), viewer->Position()); // not zoomed in enough
    viewer->SetUniversalFieldOfView(0.0005);
    EXPECT_EQ(viewer->ObserverSpaceOrigin(), comet->Position);
    // Near the comet the scene keeps its single-precision digits.
    const Engine::Vector3 nearby = viewer->AstroToScene(comet->Position + Vector3D(1e-6, 0, 0), false, false);
    EXPECT_NEAR(nearby.x, 1e-6, 1e-12);
}

TEST(SkyCameraBadCase, OnlySmallBodiesAndSatellitesFarZoomedInNeedTheOrigin) {
    // The body must be drawn larger than 20 scaled pixels; the cases lie 5 % above and below that.
    const double limit = 20.0 * Morvane::Utils::NotRoundedPixelScale(1);
    const double big = limit * 1.05;
    EXPECT_TRUE(SkyViewerScript::BadCaseRendering(SkyObjectType::Comet, 0.0009, big));
    EXPECT_FALSE(SkyViewerScript::BadCaseRendering(SkyObjectType::Comet, 0.0011, big));
    EXPECT_FALSE(SkyViewerScript::BadCaseRendering(SkyObjectType::Asteroid, 0.0009, limit * 0.95));
    // Satellites qualify below a field of 0.03 degrees, comets and asteroids only below 0.001. A
    // planet does not qualify even at a millionth of a degree.
    EXPECT_TRUE(SkyViewerScript::BadCaseRendering(SkyObjectType::Satellite, 0.029, big));
    EXPECT_FALSE(SkyViewerScript::BadCaseRendering(SkyObjectType::Satellite, 0.031, big));
    EXPECT_FALSE(SkyViewerScript::BadCaseRendering(SkyObjectType::Planet, 1e-6, big));
}

} // namespace
} // namespace SkyCameraTest
