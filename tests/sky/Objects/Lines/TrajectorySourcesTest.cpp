/*
 * Checks what the path sources report about an object: its position at a date, its period and
 * size, and the depth range needed to draw it. The objects are fixed points or bodies with
 * scripted models, so the expected values can be worked out by hand. Relative sources take their
 * axes from a scripted navigator, while the solar source adds up positions along a chain of
 * parents.
 */
#include "sky/Objects/Lines/RelativeTrajectoryObject.h"

#include "sky/Objects/Lines/OrbitTrajectoryObject.h"
#include "sky/Objects/Lines/SolarTrajectoryObject.h"
#include "sky/Objects/StaticObject.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"
#include "tests/sky/Objects/Solar/SolarTestSupport.h"

using namespace LinesFixture;
using SolarTestSupport::At;
using SolarTestSupport::Body;
using SolarTestSupport::ScriptedNavigator;

namespace {

// A fixed object at a set place.
class Fixed : public StaticObject {
public:
    explicit Fixed(Vector3D at) : at_(at) {}
    SkyObjectType type() const override { return SkyObjectType::DeepSpace; }
    Vector3D GetPosition(double, INavigator&) override { return at_; }

private:
    Vector3D at_;
};

void ExpectNear(const Vector3D& a, const Vector3D& b, double tolerance, const std::string& what) {
    EXPECT_NEAR((a - b).magnitude(), 0, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

struct FixedCase {
    const char* what;
    Vector3D at;
    double length;
};

// The direction has to survive the cut: (3e5, 4e5, 0) is 5e5 long and comes back with length
// 65536, still pointing along (0.6, 0.8, 0). Up to the limit the length is kept, as for (30, 40,
// 0) with 50.
TEST(RelativeTrajectory, AFixedObjectBeyond65536UnitsIsDrawnAt65536InItsTrueDirection) {
    auto navigator = std::make_shared<ScriptedNavigator>();
    navigator->forward = {1, 0, 0};
    const FixedCase cases[] = {
        {"near", {30, 40, 0}, 50},
        {"just inside", {0, 65536, 0}, 65536},
        {"far", {3e5, 4e5, 0}, 65536},
        {"very far", {0, 0, -5e7}, 65536},
    };
    for (const auto& c : cases) {
        Fixed object(c.at);
        RelativeTrajectoryObject source(&object, navigator);
        const Vector3D p = source.TrajectoryPosition(0, false);
        EXPECT_NEAR(p.magnitude(), c.length, 1e-6 * c.length) << c.what;
        // The source answers in the navigator's look axes. Turning the point back by the same
        // rotation allows a comparison with the place that was set.
        const Vector3D back = navigator->LookRotation(0) * p;
        ExpectNear(back.normalized(), c.at.normalized(), 1e-12, c.what);
        EXPECT_EQ(source.TrajectoryPeriod(0), 1.0) << c.what;
    }
}

struct PeriodCase {
    SkyObjectType type;
    double orbitPeriod, expected;
};

// The orbit's period counts for satellites and satellite groups and is capped at 1, so 5 becomes
// 1. The planet gets 1 although its model says 0.0625.
TEST(RelativeTrajectory, ASatellitesRelativePeriodIsItsOrbitsButAtMostADay) {
    auto navigator = std::make_shared<ScriptedNavigator>();
    const PeriodCase cases[] = {
        {SkyObjectType::Satellite, 0.0625, 0.0625},
        {SkyObjectType::Satellite, 5, 1},
        {SkyObjectType::SatelliteGroup, 0.5, 0.5},
        {SkyObjectType::Planet, 0.0625, 1},
    };
    for (const auto& c : cases) {
        auto model = std::make_shared<PeriodicBodyMath>([](double) { return Vector3D(1.1, 0, 0); }, c.orbitPeriod, 1.1);
        auto object = Body(7, c.type, model);
        RelativeTrajectoryObject source(object.get(), navigator);
        EXPECT_EQ(source.TrajectoryPeriod(0), c.expected) << int(c.type) << " " << c.orbitPeriod;
    }
}

// With the height of 8 included the size would be sqrt(89), about 9.43.
TEST(RelativeTrajectory, TheSizeLeavesOutTheHeightAboveTheObserver) {
    auto navigator = std::make_shared<ScriptedNavigator>();
    navigator->position = {0, 1, 0}; // the zenith along +y
    Fixed object({3, 8, 4});
    RelativeTrajectoryObject source(&object, navigator);
    // A fixed object is a direction from the observer; up is y, so (3, 8, 4) spans 5 across.
    EXPECT_NEAR(source.TrajectorySize(0, false), 5, 1e-9);
}

TEST(SolarTrajectory, APathIsDrawnAroundTheChosenParentAcrossAChangeOfItsOwnParent) {
    auto earth = Body(3, SkyObjectType::Planet, At({1000, 0, 0}));
    auto moon = Body(301, SkyObjectType::Planet, At({60, 0, 0}), 1737, earth);
    // A mission about the Earth, then about the Moon.
    auto aboutEarth = std::make_shared<SolarOrbit>("out", earth, At({5, 0, 0}), false, 0.0);
    auto aboutMoon = std::make_shared<SolarOrbit>("in", moon, At({0, 2, 0}), false, 0.0);
    const double handOver = 2460000.5, before = handOver - 1, after = handOver + 1;
    // The two segments share this date as end and start, so the orbit about the Earth hands over
    // to the one about the Moon without a gap.
    aboutEarth->finishJD = aboutMoon->startJD = handOver;
    auto mission = std::make_shared<SolarObject>(1000, SkyObjectType::Mission, "m", aboutEarth, 1.0, false);
    mission->Orbits({aboutEarth, aboutMoon});
    SolarTrajectoryObject source(mission.get());
    // The chosen parent holds for all dates. After the hand-over the Moon's (60, 0, 0) and the
    // mission's (0, 2, 0) add up to (60, 2, 0). The Earth's own 1000 does not enter, since the
    // path is measured from the Earth.
    source.TrajectoryParent(earth);
    ExpectNear(source.TrajectoryPosition(before, false), {5, 0, 0}, 1e-9, "before");
    ExpectNear(source.TrajectoryPosition(after, false), {60, 2, 0}, 1e-9, "after, still about the Earth");
    EXPECT_EQ(source.TrajectoryParent(after), earth);
    // Null clears the choice, and the parent is again that of the segment in force at the date.
    source.TrajectoryParent(nullptr);
    EXPECT_EQ(source.TrajectoryParent(after), moon);
    ExpectNear(source.TrajectoryPosition(after, false), {0, 2, 0}, 1e-9, "about its own parent");
}

// The last output is a length, not a far distance: near plus range reaches 100 + 10 = 110. For an
// object 1 unit away the near value would fall below zero, so it stops at the viewer's own near
// plane.
TEST(OrbitTrajectory, TheDepthRangeLeavesRoomOnBothSidesOfTheObject) {
    TestViewer viewer;
    viewer.position = {0, 0, 0};
    double near = 0, range = 0;
    OrbitTrajectoryObject::GetLocalNearFar({0, 0, 100}, viewer, 10, near, range);
    EXPECT_NEAR(near, 100 * viewer.UniversalCos() - 10, 1e-9);
    EXPECT_NEAR(near + range, 110, 1e-9);
    OrbitTrajectoryObject::GetLocalNearFar({0, 0, 1}, viewer, 10, near, range);
    EXPECT_EQ(near, viewer.Near());
}

} // namespace
