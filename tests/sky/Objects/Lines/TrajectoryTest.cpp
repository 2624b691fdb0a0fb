/*
 * Checks how a path is sampled, kept up to date, faded and hit by the pointer, both on a
 * Trajectory alone and through TrajectoryManager. A test shows a scripted source at a date, moves
 * on with Update and reads the samples back. Index 0 holds the date the path was last built from,
 * with the past below it and the future above, so Times()[0] tells a path that was trimmed or
 * extended from one that was rebuilt. Fades follow the frame time and not the date passed to
 * Update, so those tests count frames of a sixtieth of a second.
 */
#include "sky/Objects/Lines/Trajectory.h"

#include "sky/Objects/Lines/TrajectoryManager.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

#include <algorithm>
#include <limits>

using namespace LinesFixture;

namespace {

constexpr double kJd = 100.0;

struct Paths : LinesTest {
    // The path is given the address of the fixture's viewer, so moving that viewer later also
    // affects paths already shown.
    std::unique_ptr<Trajectory> Show(const std::shared_ptr<ITrajectoryObject>& source, double jd = kJd,
                                     double pastTail = 0.5) {
        auto t = std::make_unique<Trajectory>("Trajectory Test", TrajectorySettings(pastTail), lineTemplate,
                                              parentNode->transform(), true);
        t->ShowTrajectory(source, &viewer, jd, false);
        return t;
    }
    static std::vector<double> Gaps(const Trajectory& t) {
        std::vector<double> gaps;
        const auto& p = t.Positions();
        for (int32_t i = p.FirstIndex(); i < p.LastIndex(); ++i) gaps.push_back((p[i + 1] - p[i]).magnitude());
        return gaps;
    }
};

struct TickCase {
    double jd;
    int64_t ticks;
};

// A tick is about 1.26 microseconds. The fractions used here are sums of powers of two, so the
// large dates convert without rounding. NaN and infinity have no whole number and give 0.
TEST(TrajectoryTicks, ADateIsASignedWholeNumberOfTwoToTheMinus36Days) {
    const int64_t day = int64_t{1} << 36;
    const TickCase cases[] = {
        {0, 0},
        {1, day},
        {0.5, day / 2},
        {-1.5, -(day + day / 2)},
        {2451545.25, 2451545 * day + day / 4},
        {1e-12, 0}, // 0.069 ticks rounds down
        {3e-11, 2}, // 2.06 ticks
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Trajectory::LongJD(c.jd), c.ticks) << c.jd;
}

// Each pair is the number of samples drawn, then the number kept.
struct CountCase {
    double pastTail;
    std::array<int32_t, 2> past, future;
};

// The drawn counts of both sides add up to 1000, and each side keeps 100 more than it draws. For a
// tail of 0.3 that is 300 drawn and 400 kept in the past, 700 and 800 in the future.
TEST_F(Paths, SettingsGiveAThousandSamplesAPeriodDrawnAndKeptOnEachSide) {
    const CountCase cases[] = {
        {0.5, {500, 600}, {500, 600}},
        {0.3, {300, 400}, {700, 800}}, // 1 − 0.3 must not come out as 699
        {0.25, {250, 350}, {750, 850}},
        {0.1, {100, 200}, {900, 1000}},
    };
    for (const auto& c : cases) {
        Trajectory t("t", TrajectorySettings(c.pastTail), lineTemplate, parentNode->transform(), true);
        EXPECT_EQ(t.PastCount(), c.past) << c.pastTail;
        EXPECT_EQ(t.FutureCount(), c.future) << c.pastTail;
    }
}

TEST_F(Paths, OnACircleSamplesAreTheBaseStepApartForTheViewScaleAndTheDrawnPartIsHalfAPeriodEachSide) {
    auto circle = Circle(10, 10);
    auto t = Show(circle);
    // Seen from 20 units off the circle's centre every point is sqrt(500) away.
    const double spacing = Trajectory::BaseSpaceStep * std::sqrt(500.0) * viewer.UniversalTan();
    // The scale is the inverse of distance times the view's tangent, so it grows as the camera
    // comes nearer.
    EXPECT_NEAR(t->SampleScale(), 1 / (std::sqrt(500.0) * viewer.UniversalTan()), 1e-12);
    for (double gap : Gaps(*t)) EXPECT_NEAR(gap, spacing, 0.01 * spacing);
    const auto& times = t->Times();
    EXPECT_EQ(times[0], kJd);
    for (int32_t i = times.FirstIndex(); i <= times.LastIndex(); ++i)
        EXPECT_EQ(std::fmod(times[i] * Trajectory::JDFactor, 1.0), 0.0) << "sample " << i << " is not on a tick";
    // The circle is 2 * pi * 10 units long and takes 10 days, so the point covers about 6.28 units
    // a day. Dividing the spacing by that speed gives days.
    const double step = spacing / (2 * std::numbers::pi * 10 / 10); // days between samples
    // The ends fall on samples, so each may miss its date by up to one step. Five days are half
    // the period that is drawn, and six include the extra tenth that is kept.
    EXPECT_NEAR(t->FirstVisibleJD(), kJd - 5, step);
    EXPECT_NEAR(t->LastVisibleJD(), kJd + 5, step);
    EXPECT_NEAR(times.First(), kJd - 6, step);
    EXPECT_NEAR(times.Last(), kJd + 6, step);
    EXPECT_EQ(t->From(), 0);
    EXPECT_TRUE(t->CanBeCycled());

    // A point moving one unit a day is 10 units off after its period of 10 days, so its ends do
    // not meet.
    auto line = std::make_shared<ScriptedSource>();
    line->position = [](double jd) { return Vector3D(jd - kJd, 0, 0); };
    EXPECT_FALSE(Show(line)->CanBeCycled());
}

TEST_F(Paths, NearPerihelionOfAnIrregularOrbitTheBendTestRefinesTheSteps) {
    // a = 10, e = 0.95, perihelion at jd 100; the camera far enough for coarse steps.
    auto kepler = [](double jd) {
        const double e = 0.95, a = 10, m = 2 * std::numbers::pi * (jd - kJd) / 10;
        double E = m;
        // Newton's method on Kepler's equation E - e * sin(E) = m. The divisor is at least 1 - e =
        // 0.05, so it cannot reach zero.
        for (int i = 0; i < 60; ++i) E -= (E - e * std::sin(E) - m) / (1 - e * std::cos(E));
        return Vector3D(a * (std::cos(E) - e), a * std::sqrt(1 - e * e) * std::sin(E), 0);
    };
    viewer.position = {0, 0, -40};
    // Gives the sharpest bend between neighbouring segments, in radians. The same motion is
    // sampled both times; what differs is the regular flag of the orbit segment.
    auto turn = [&](bool regular) {
        auto model = std::make_shared<PeriodicBodyMath>(kepler, 10, 10);
        auto orbit = std::make_shared<SolarOrbit>("comet", nullptr, model, regular, 1.0);
        auto source = std::make_shared<ScriptedSource>();
        source->position = kepler;
        source->orbit = [orbit](double) { return orbit; };
        // Shown half a day before perihelion, so the sharp turn lies among the future samples and
        // not at the starting sample.
        auto t = Show(source, kJd - 0.5);
        const auto& p = t->Positions();
        double worst = 0;
        // A bend needs a sample on either side, so the first and the last are left out.
        for (int32_t i = p.FirstIndex() + 1; i < p.LastIndex(); ++i)
            worst = std::max(worst, Vector3D::Angle(p[i] - p[i - 1], p[i + 1] - p[i]));
        return worst;
    };
    const double tenDegrees = 0.17453292519943295;
    // With the regular flag the coarse steps stay and some bend exceeds 40 degrees. Without it the
    // steps are refined until the sharpest stays below 25.
    EXPECT_GT(turn(true), 4 * tenDegrees);
    EXPECT_LT(turn(false), 2.5 * tenDegrees);
}

TEST_F(Paths, TimeRunningTrimsAndExtendsTheEndsAndOnlyAFarDateOrANewParentRebuilds) {
    auto circle = Circle(10, 10);
    auto t = Show(circle);
    const int32_t first = t->Positions().FirstIndex(), last = t->Positions().LastIndex();
    // A day and a half lies within the kept range, so the samples keep their indices while both
    // ends move forward. The kept past now starts no earlier than 6 days before the new date, and
    // From has moved on from 0.
    t->Update(false, kJd + 1.5);
    EXPECT_EQ(t->Times()[0], kJd) << "rebuilt";
    EXPECT_GT(t->Positions().FirstIndex(), first);
    EXPECT_GT(t->Positions().LastIndex(), last);
    EXPECT_GT(t->From(), 0);
    EXPECT_GE(t->Times().First(), kJd + 1.5 - 6 - 1e-9);
    EXPECT_GE(t->Times().Last(), kJd + 1.5 + 5);

    // The date is far beyond the last kept sample, so no old sample can be reused.
    t->Update(false, kJd + 400.25);
    EXPECT_EQ(t->Times()[0], kJd + 400.25) << "a far date resamples from the date itself";
    EXPECT_EQ(t->From(), 0);

    circle->parent = SolarTestSupport::Body(1, SkyObjectType::Planet, SolarTestSupport::At({1, 0, 0}));
    // A quarter of a day alone would just move the ends, so a new date at index 0 here comes from
    // the parent.
    t->Update(false, kJd + 400.5);
    EXPECT_EQ(t->Times()[0], kJd + 400.5) << "a new parent resamples";
}

TEST_F(Paths, ThePriorityPathResamplesForZoomOneAFrameAndNoneInFastMode) {
    TrajectoryManager manager;
    auto a = Circle(10, 10), b = Circle(10, 12);
    for (auto& [source, name] : {std::pair{a, "A"}, std::pair{b, "B"}})
        manager.ShowTrajectory(source, &viewer, lineTemplate, parentNode->transform(), name, TrajectorySettings(0.5),
                               false, kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    auto scaleOf = [&](const std::shared_ptr<ScriptedSource>& s) {
        return manager.GetTrajectory(s, &viewer)->SampleScale();
    };
    // Both circles have radius 10 and differ in period alone, so one starting scale serves for
    // both paths.
    const double before = scaleOf(a);
    // The distance to the circle drops from sqrt(500), about 22.4, to sqrt(106.25), about 10.3, a
    // factor of 2.17.
    viewer.position = {0, 0, -2.5}; // the path is now more than twice as near
    auto resampled = [&] { return int(scaleOf(a) != before) + int(scaleOf(b) != before); };
    // The first argument turns fast mode on, which holds resampling back. The two normal updates
    // after it then take one path each.
    manager.Update(true, kJd);
    EXPECT_EQ(resampled(), 0);
    manager.Update(false, kJd);
    EXPECT_EQ(resampled(), 1);
    manager.Update(false, kJd);
    EXPECT_EQ(resampled(), 2);
}

TEST_F(Paths, TwoCamerasShowingOneObjectGetTwoLineNodes) {
    TrajectoryManager manager;
    TestViewer second;
    auto circle = Circle(10, 10);
    // A path belongs to a pair of object and viewer, so the second camera gets a path of its own,
    // and its node name a number.
    for (const IViewer* v : {static_cast<const IViewer*>(&viewer), static_cast<const IViewer*>(&second)})
        manager.ShowTrajectory(circle, v, lineTemplate, parentNode->transform(), "X", TrajectorySettings(0.5), false,
                               kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(manager.GetTrajectory(circle, &viewer)->GetLineMesh()->sceneObject()->name(), "Trajectory X");
    EXPECT_EQ(manager.GetTrajectory(circle, &second)->GetLineMesh()->sceneObject()->name(), "Trajectory X 1");
    EXPECT_EQ(manager.GetTrajectoryObjects(&second).size(), 1u);
    EXPECT_TRUE(manager.GetTrajectoryObjects(nullptr).empty());
    EXPECT_EQ(manager.GetTrajectory(nullptr, &viewer), nullptr);

    // The motion keeps the period it was made with. What the manager sees as 0 is the reported
    // period.
    auto still = Circle(10, 10);
    still->period = 0;
    manager.ShowTrajectory(still, &viewer, lineTemplate, parentNode->transform(), "Y", TrajectorySettings(0.5), false,
                           kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(manager.GetTrajectory(still, &viewer), nullptr) << "a path without a period is not shown";
}

TEST_F(Paths, AHitOnASampleIsExactOutsideTheTailsOuterFifthAndTheRadiusIsExclusive) {
    TrajectoryManager manager;
    auto circle = Circle(10, 10);
    manager.ShowTrajectory(circle, &viewer, lineTemplate, parentNode->transform(), "C", TrajectorySettings(0.5), false,
                           kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    Trajectory& t = *manager.GetTrajectory(circle, &viewer);
    const auto& p = t.Positions();
    // Moves an index back, if need be, to one an even number of steps from the first sample. With
    // the first at -7, -4 becomes -5. Adding 2 before the second remainder keeps the result from
    // being negative, as % takes the sign of its left side in C++.
    auto candidate = [&](int32_t near) { return near - ((near - p.FirstIndex()) % 2 + 2) % 2; };
    struct Case {
        const char* what;
        int32_t index;
        bool found;
    };
    // One index lies just behind the object, the other two samples or fewer from the far end of
    // the drawn past.
    const int32_t inner = candidate(t.From() - 4), outer = candidate(t.FirstVisible() + 2);
    const Case cases[] = {{"inner past", inner, true}, {"outer fifth of the past", outer, false}};
    for (const auto& c : cases) {
        double x = 0, y = 0, jd = 0, pixels = 0;
        ASSERT_TRUE(viewer.Pixel(p[c.index], x, y));
        EXPECT_EQ(t.HitTest(x, y, jd, pixels), c.found) << c.what;
        if (!c.found) continue;
        EXPECT_NEAR(pixels, 0, 1e-6) << c.what;
        EXPECT_EQ(jd, t.Times()[c.index]) << c.what;
    }
    // The manager finds a hit only strictly inside the radius: on a sample the distance is 0.
    double x = 0, y = 0, jd = 0, pixels = 0;
    ASSERT_TRUE(viewer.Pixel(p[inner], x, y));
    Trajectory* hit = nullptr;
    EXPECT_FALSE(manager.HitTest({float(x), float(y)}, 0.0f, jd, hit));
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(jd, 0);
    EXPECT_TRUE(manager.HitTest({float(x), float(y)}, 0.5f, jd, hit));
    EXPECT_EQ(hit, &t);
    // Off the line by a few pixels the distance is to the nearest point of the line.
    ASSERT_TRUE(t.HitTest(x + 3, y + 2, jd, pixels));
    // The sample itself is sqrt(13), about 3.6 px, from the moved pointer, so the nearest point of
    // the line cannot be farther. The lower bound shows that the distance is measured from the
    // pointer and not from the sample.
    EXPECT_GT(pixels, 0.5);
    EXPECT_LE(pixels, std::hypot(3.0, 2.0) + 1e-9);
}

TEST_F(Paths, AHiddenPathFadesOutStillHitTestableAndLeavesTheManagerAfterItsFade) {
    TrajectoryManager manager;
    auto circle = Circle(10, 10);
    manager.ShowTrajectory(circle, &viewer, lineTemplate, parentNode->transform(), "C", TrajectorySettings(0.5), false,
                           kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    // This pointer is used only while the manager still has the path, so nothing reads it after
    // the fade.
    Trajectory* t = manager.GetTrajectory(circle, &viewer);
    double x = 0, y = 0, jd = 0;
    ASSERT_TRUE(viewer.Pixel(t->Positions()[-4], x, y));
    manager.HideTrajectory(circle, &viewer, true);
    // The node is renamed as soon as the fade begins, while the path itself stays with the manager
    // until the end.
    EXPECT_EQ(t->GetLineMesh()->sceneObject()->name(), "toDestroy");
    Trajectory* hit = nullptr;
    for (int frame = 0; frame < 10; ++frame) manager.Update(false, kJd);
    EXPECT_GT(t->Alpha(), 0.25f);
    EXPECT_TRUE(manager.HitTest({float(x), float(y)}, 5, jd, hit));
    // With the 10 frames before, this makes 55, or 0.92 s, which is short of the full fade. Ten
    // more bring it to 1.08 s.
    for (int frame = 0; frame < 45; ++frame) manager.Update(false, kJd);
    EXPECT_NE(manager.GetTrajectory(circle, &viewer), nullptr) << "gone before its second of fading";
    for (int frame = 0; frame < 10; ++frame) manager.Update(false, kJd);
    EXPECT_EQ(manager.GetTrajectory(circle, &viewer), nullptr);
    EXPECT_FALSE(manager.HitTest({float(x), float(y)}, 5, jd, hit));
}

TEST_F(Paths, ANewParentIsTakenAtOnceOrAfterTheFadeAndThePathIsRedrawnAroundIt) {
    TrajectoryManager manager;
    auto circle = Circle(10, 10);
    manager.ShowTrajectory(circle, &viewer, lineTemplate, parentNode->transform(), "C", TrajectorySettings(0.5), false,
                           kJd, {1, 1, 1, 1}, {1, 1, 1, 1});
    Trajectory* t = manager.GetTrajectory(circle, &viewer);
    auto first = SolarTestSupport::Body(1, SkyObjectType::Planet, SolarTestSupport::At({1, 0, 0}));
    auto second = SolarTestSupport::Body(2, SkyObjectType::Planet, SolarTestSupport::At({2, 0, 0}));

    // Without a fade the source has its new parent on return, but the samples are rebuilt in the
    // next Update.
    manager.SetParent(circle, first, kJd + 0.5, false);
    EXPECT_EQ(circle->parent, first) << "taken at once";
    manager.Update(false, kJd + 0.5);
    EXPECT_EQ(t->Times()[0], kJd + 0.5) << "resampled around the new parent";

    manager.SetParent(circle, second, kJd + 0.75, true);
    EXPECT_EQ(circle->parent, first) << "kept while the path fades out";
    // The limit of 70 frames is a little over the second a fade takes, so a parent that is never
    // handed over ends the loop and fails the check below.
    for (int frame = 0; frame < 70 && circle->parent != second; ++frame) manager.Update(false, kJd + 0.5);
    EXPECT_EQ(circle->parent, second);
    EXPECT_EQ(manager.GetTrajectory(circle, &viewer), t) << "the same path, shown again";
    // The path is rebuilt for the date given to SetParent, not for the earlier one that the
    // updates passed.
    EXPECT_EQ(t->Times()[0], kJd + 0.75);
}

TEST_F(Paths, ALandedObjectsPathStopsAtTheLandingAndFadesOutOverASecond) {
    auto circle = Circle(10, 10);
    auto model = std::make_shared<PeriodicBodyMath>(circle->position, 10, 10);
    auto flying = std::make_shared<SolarOrbit>("flight", nullptr, model, true, 1.0);
    auto landed = std::make_shared<SolarOrbit>("landed", nullptr, SolarOrbit::OrbitType::Stationary, model, true, 1.0);
    flying->finishJD = landed->startJD = kJd + 1;
    // The hand-over date itself already belongs to the landed segment, so the last sample of the
    // flight has to lie strictly before it.
    circle->orbit = [=](double jd) { return jd < kJd + 1 ? flying : landed; };
    auto t = Show(circle);
    EXPECT_LT(t->Times().Last(), kJd + 1);
    EXPECT_GT(t->Times().Last(), kJd + 0.8);
    double alpha = 1;
    for (int frame = 0; frame < 30; ++frame) {
        Frame(1.0 / 60.0);
        t->Update(false, kJd + 1.5);
        alpha = t->Alpha();
    }
    // Thirty frames are half a second. The tolerance of 0.02 allows for one frame, which is worth
    // about 0.017.
    EXPECT_NEAR(alpha, 0.5, 0.02);
    EXPECT_LT(t->Times().Last(), kJd + 1) << "the landed stretch is not drawn";
    // Now 61 frames in all, one more than a second, so that rounding in the summed steps cannot
    // leave a trace of alpha. At 0 the node is switched off too.
    for (int frame = 0; frame < 31; ++frame) {
        Frame(1.0 / 60.0);
        t->Update(false, kJd + 1.5);
    }
    EXPECT_EQ(t->Alpha(), 0.0f);
    EXPECT_FALSE(t->GetLineMesh()->sceneObject()->activeSelf());
}

TEST_F(Paths, ANonFiniteSampleEndsThePathThereWithOneLogLine) {
    auto broken = Circle(10, 10);
    // A copy of the function is needed: a lambda that called broken->position would call itself
    // once it has been assigned.
    auto good = broken->position;
    broken->position = [good](double jd) {
        return jd > kJd + 2 ? Vector3D(std::numeric_limits<double>::quiet_NaN(), 0, 0) : good(jd);
    };
    // Created before the path is shown, since the first sampling already meets the bad date.
    LogLines log("Trajectory.AddTail:");
    auto t = Show(broken);
    // The path must end before the bad stretch, yet come within half a day of it, so the good
    // samples are kept.
    EXPECT_LE(t->Times().Last(), kJd + 2);
    EXPECT_GT(t->Times().Last(), kJd + 1.5);
    // Both updates move the wanted end further into the bad dates, and the line must not be logged
    // again.
    t->Update(false, kJd + 0.1);
    t->Update(false, kJd + 0.2);
    EXPECT_EQ(log.lines.size(), 1u);
    for (int32_t i = t->Positions().FirstIndex(); i <= t->Positions().LastIndex(); ++i)
        EXPECT_TRUE(std::isfinite(t->Positions()[i].x));
}

TEST_F(Paths, AnEmptyPathHasNoVisibleDates) {
    Trajectory t("t", TrajectorySettings(0.5), lineTemplate, parentNode->transform(), true);
    EXPECT_EQ(t.FirstVisibleJD(), 0);
    EXPECT_EQ(t.LastVisibleJD(), 0);
    EXPECT_EQ(t.Alpha(), 0.0f);
    // Starts at 1 so that the check below can tell that a miss sets the date to 0.
    double jd = 1, pixels = 0;
    EXPECT_FALSE(t.HitTest(500, 500, jd, pixels));
    EXPECT_EQ(jd, 0);
}

struct OffsetCase {
    Vector3D p;
    double offset;
};

// The offset is the fraction of the way from a to b. For (2.5, -1) the dot product with b - a is
// 25 and the squared length 100, giving 0.25. Beyond the ends, -0.2 becomes 0 and 1.2 becomes 1.
TEST(TrajectorySegments, TheNearestOffsetIsTheProjectionClampedToTheSegment) {
    const Vector3D a(0, 0, 0), b(10, 0, 0);
    const OffsetCase cases[] = {
        {{5, 3, 0}, 0.5}, {{-2, 1, 0}, 0}, {{12, 0, 0}, 1}, {{10, 5, 0}, 1}, {{2.5, -1, 0}, 0.25}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Trajectory::NearestOffsetInSegment(c.p, a, b), c.offset) << c.p.x;
    // The squared length is 0 here, so the projection would divide zero by zero. The defined
    // answer is 1, the segment's end.
    EXPECT_EQ(Trajectory::NearestOffsetInSegment({1, 1, 0}, a, a), 1) << "a point segment";
}

} // namespace
