/*
 * Checks how ScreenPosKeeper holds a tracked object at its screen point while the sky turns.
 * Remember notes the point for one date, and Apply at a later date turns the viewer to bring the
 * object back there; it returns false when nothing is tracked or the selection has changed since.
 * The other tests take the steps singly: solving a rotation for a direction and a point, choosing
 * between two upright solutions, and fading to the simple rotation beyond the screen edge. The
 * fixture supplies the viewer, navigator, date and selection, which the tests change directly.
 */
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

namespace SkyCameraTest {
namespace {

TEST_F(SkyCamera, WithNothingTrackedTheKeeperLeavesTheView) {
    ScreenPosKeeper::Remember(*viewer, jd);
    EXPECT_EQ(ScreenPosKeeper::ScreenCenteredPos(), Vector3D());
    const QuaternionD before = viewer->Rotation();
    EXPECT_FALSE(ScreenPosKeeper::Apply(*viewer, jd));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(viewer->Rotation(), before)), 1.0, 1e-15);
}

TEST_F(SkyCamera, AnotherSelectionStopsTheKeeperUntilTheNextRemember) {
    auto mars = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(185, 32));
    viewer->SetTrackedObject(mars);
    ScreenPosKeeper::Remember(*viewer, jd);
    EXPECT_TRUE(ScreenPosKeeper::Apply(*viewer, jd));
    // The selection changes after Remember, so the remembered point belongs to another object and
    // Apply must refuse it.
    selected = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(170, 20));
    EXPECT_FALSE(ScreenPosKeeper::Apply(*viewer, jd));
    ScreenPosKeeper::Remember(*viewer, jd); // the selection is what the viewer follows now
    EXPECT_TRUE(ScreenPosKeeper::Apply(*viewer, jd));
}

TEST(ScreenKeeping, TenDegreesBeyondTheEdgeKeepsSixTenthsOfTheSimpleRotation) {
    // The first argument is the distance past the edge in half screen heights: 10 / 30 of a 60
    // degree view is 10 degrees. The results fit a ramp from 1 to 16 degrees, here (10 - 1) / 15 =
    // 0.6, and the share counts towards the simple rotation.
    EXPECT_NEAR(ScreenPosKeeper::FadeShare(10.0 / (60.0 / 2.0), 60.0), 0.6, 1e-12);
    EXPECT_EQ(ScreenPosKeeper::FadeShare(-0.5, 60.0), 0.0);                // on screen: all kept
    EXPECT_EQ(ScreenPosKeeper::FadeShare(1.0 / 30.0, 60.0), 0.0);          // 1 degree out
    EXPECT_EQ(ScreenPosKeeper::FadeShare(16.0 / 30.0, 60.0), 1.0);         // 16 degrees out
    EXPECT_EQ(ScreenPosKeeper::FadeShare(3.4028234663852886e38, 60), 1.0); // behind
}

TEST_F(SkyCamera, TheFadeMixesTheTwoForwardsByThatShare) {
    viewer->SetUniversalFieldOfView(90);
    // The field of view is read back instead of assumed to be 90, since the distance below must be
    // in half heights of the view actually in use.
    const double fov = viewer->FieldOfView();
    // 10 degrees (e = 20/fov half heights) beyond the right edge.
    const double e = 10.0 / (fov / 2.0);
    const Vector3D p(W / 2.0 + e * H / 2.0, 0, 1);
    const QuaternionD simple = QuaternionD::LookRotation(Dir(150, 10), navigator->Up(jd));
    const QuaternionD kept = QuaternionD::LookRotation(Dir(210, 10), navigator->Up(jd));
    const QuaternionD mixed = ScreenPosKeeper::ScreenKeepingFade(*viewer, p, simple, kept, navigator->Up(jd));
    // Ten degrees out gives a share of 0.6, so the simple forward weighs 0.6 and the kept one 0.4.
    // The vectors are mixed linearly and then normalized.
    const Vector3D expected = (Dir(150, 10) * 0.6 + Dir(210, 10) * 0.4).normalized();
    EXPECT_NEAR(Vector3D::Angle(mixed * Vector3D::forward(), expected), 0.0, 1e-9);
}

// The wanted point is in pixels from the screen centre, with y growing upwards.
struct Placement {
    double azimuth, altitude; // of w
    double x, y;              // wanted screen point
};

TEST_F(SkyCamera, TheSolverShowsTheDirectionAtThePointUpright) {
    viewer->SetUniversalFieldOfView(60);
    for (const Placement& c : {Placement{30, 20, 0, 0}, Placement{30, 20, 300, -200}, Placement{200, 60, -500, 300},
                               Placement{90, -10, 650, 450}, Placement{300, 60, 100, -300}}) {
        const Vector3D w = Dir(c.azimuth, c.altitude);
        const QuaternionD r = ScreenPosKeeper::RotationByDirAndScreen(*viewer, jd, w, Vector3D(c.x, c.y, 1),
                                                                      navigator->Up(jd), viewer->Tan());
        // Projecting the direction back through the solved rotation, with the same Tan, must
        // return the wanted point to within half a pixel.
        const Vector3D seen = SkyViewerScript::ScreenCentered(w, r, viewer->Tan());
        EXPECT_NEAR(seen.x, c.x, 0.5) << c.azimuth << " " << c.altitude;
        EXPECT_NEAR(seen.y, c.y, 0.5) << c.azimuth << " " << c.altitude;
        // A level right axis rules out roll but would also hold for a camera standing on its head,
        // so the up axis is checked next.
        EXPECT_LT(std::fabs(Vector3D::Dot(r * Vector3D::right(), navigator->Up(jd))), 1e-9);
        EXPECT_GT(Vector3D::Dot(r * Vector3D::up(), navigator->Up(jd)), 0.0); // not upside down
    }
}

TEST_F(SkyCamera, APointNoUprightCameraCanReachIsPulledIn) {
    viewer->SetUniversalFieldOfView(90);
    // Half a degree from the zenith cannot be shown 700 px aside by an upright camera.
    const Vector3D w = Dir(40, 89.5);
    // An upright camera has the zenith on its vertical centre line, so a direction half a degree
    // from the zenith stays close to that line whichever way the camera faces.
    const QuaternionD r =
        ScreenPosKeeper::RotationByDirAndScreen(*viewer, jd, w, Vector3D(700, 0, 1), navigator->Up(jd), viewer->Tan());
    const Vector3D seen = SkyViewerScript::ScreenCentered(w, r, viewer->Tan());
    ASSERT_TRUE(std::isfinite(seen.x));
    EXPECT_GT(seen.z, 0);
    // The result lies between the centre line and the wanted 700: the offset is reduced, not
    // dropped.
    EXPECT_LT(std::fabs(seen.x), 700.0);
    EXPECT_GT(std::fabs(seen.x), 0.0);
    EXPECT_LT(std::fabs(Vector3D::Dot(r * Vector3D::right(), navigator->Up(jd))), 1e-9);
}

TEST_F(SkyCamera, NearTheZenithBothUprightSolutionsShowTheDirectionAtThePoint) {
    viewer->SetUniversalFieldOfView(60);
    // w 10 degrees below the zenith, wanted 10.005 degrees above the centre: one
    // camera looks towards w at 69.995 degrees, the other away from it at 89.995.
    const Vector3D w = Dir(0, 80);
    // An angle above the centre becomes pixels as its tangent times the half height, divided by
    // Tan. For 10.005 degrees the solutions are 80 - 10.005 = 69.995, and 80 + 10.005 = 90.005,
    // which is 89.995 on the far side of the zenith.
    const double y = std::tan(10.005 * kDeg) * (H / 2.0) / viewer->Tan();
    for (auto [azimuth, altitude] : {std::pair{0.0, 70.0}, std::pair{180.0, 89.99}}) {
        Look(azimuth, altitude);
        const QuaternionD r = ScreenPosKeeper::RotationByDirAndScreen(*viewer, jd, w, Vector3D(0, y, 1),
                                                                      navigator->Up(jd), viewer->Tan());
        // Undoing the navigator's rotation puts the forward vector in the local horizon frame,
        // where the arcsine of y is the altitude.
        const Vector3D local = QuaternionD::Inverse(navigator->LookRotation(jd)) * (r * Vector3D::forward());
        // The one nearer the current view.
        EXPECT_NEAR(std::asin(local.y) / kDeg, altitude < 80 ? 69.995 : 89.995, 1e-6) << altitude;
        const Vector3D seen = SkyViewerScript::ScreenCentered(w, r, viewer->Tan());
        EXPECT_NEAR(seen.x, 0.0, 0.5);
        EXPECT_NEAR(seen.y, y, 0.5);
        EXPECT_LT(std::fabs(Vector3D::Dot(r * Vector3D::right(), navigator->Up(jd))), 1e-9);
    }
}

TEST_F(SkyCamera, AtTheLiftLimitTheCandidateBelowItWins) {
    Look(180, 89.99);
    const QuaternionD current = viewer->Rotation();
    const QuaternionD look = navigator->LookRotation(jd);
    // Over the zenith by half a degree, nearest the current view, against one 20 degrees lower.
    const QuaternionD over = QuaternionD::AngleAxis(-0.51 * kDeg, current * Vector3D::right()) * current;
    // A positive turn about the right axis lowers the view, here from 89.99 to 69.99 degrees.
    const QuaternionD lower = QuaternionD::AngleAxis(20 * kDeg, current * Vector3D::right()) * current;
    // The rest of the test needs this: 89.99 + 0.51 = 90.5 degrees must exceed the allowed lift.
    ASSERT_GT(SkyViewerScript::RotationLiftExcess(over, look), SkyViewerScript::LiftGap);
    // The lower candidate wins although it is 20 degrees from the current view and the other only
    // 0.51. The swapped call shows that argument order does not matter.
    EXPECT_NEAR(QuaternionD::Dot(ScreenPosKeeper::ChooseCandidate(over, lower, current, look), lower), 1.0, 1e-12);
    EXPECT_NEAR(QuaternionD::Dot(ScreenPosKeeper::ChooseCandidate(lower, over, current, look), lower), 1.0, 1e-12);
    // Both below: the nearer one.
    const QuaternionD near = QuaternionD::AngleAxis(1 * kDeg, current * Vector3D::right()) * current;
    // With both within the limit, distance decides: 1 degree beats 20.
    EXPECT_NEAR(QuaternionD::Dot(ScreenPosKeeper::ChooseCandidate(lower, near, current, look), near), 1.0, 1e-12);
}

TEST_F(SkyCamera, ATrackedPlanetHoldsItsScreenPointWhileTimeRuns) {
    viewer->SetUniversalFieldOfView(20);
    auto jupiter = std::make_shared<FixedObject>(SkyObjectType::Planet, Dir(186, 33));
    viewer->SetTrackedObject(jupiter);
    const Vector3D start = ScreenOf(jupiter->Position.normalized());
    // The object has to start on screen, where the fade share is 0 and the point is kept in full.
    ASSERT_TRUE(SkyViewerScript::InScreen(start));
    double worst = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Remember must run before the date moves and Apply after it; otherwise there would be no
        // motion between them to undo.
        ScreenPosKeeper::Remember(*viewer, jd);
        jd += 1.0 / 24.0 / 60.0; // a minute a frame: two hours in all
        ASSERT_TRUE(ScreenPosKeeper::Apply(*viewer, jd));
        const Vector3D now = ScreenOf(jupiter->Position.normalized());
        // Drift is measured from the first frame's point, so small errors adding up over 120
        // rounds of Remember and Apply would show.
        worst = std::max(worst, std::hypot(now.x - start.x, now.y - start.y));
        EXPECT_LT(std::fabs(Roll()), 1e-9);
    }
    EXPECT_LT(worst, 1.0);
    // Without the keeper the sky would have carried it far away.
    EXPECT_GT(Vector3D::Angle(Dir(186, 33), jupiter->Position.normalized()), 10 * kDeg);
}

} // namespace
} // namespace SkyCameraTest
