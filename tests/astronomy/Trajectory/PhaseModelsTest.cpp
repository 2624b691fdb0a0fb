/*
 * Checks the models that carry a craft through a launch, a descent or a transfer by comparing
 * their positions with those of the models they leave and join. The tests build a spinning body at
 * the origin, put simple orbits around it, and ask the phase model for positions at, near and
 * beyond its start and end dates. Earth::Add gives a craft the cache that ties it to its parent,
 * and the tests do this before they query it. Dates are Julian days, and launch and landing sites
 * lie at distance 1 from the body's centre.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/LandingBodyMath.h"
#include "astronomy/bodies/LaunchBodyMath.h"
#include "astronomy/bodies/MergeEllipseBodyMath.h"
#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "tests/astronomy/Trajectory/ElementSetText.h"
#include "tests/astronomy/Trajectory/TrajectoryFakes.h"

using namespace Morvane::Astronomy;
using namespace TrajectoryTest;
using Planets::Celestia::EllipticalOrbit;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kJD = 2460100.0;

// The body stays at the origin, so positions relative to it and real positions coincide. Models
// get their caches as raw pointers owned by mission, so an Earth has to outlive the queries made
// on its craft.
struct Earth {
    Mission mission;
    std::shared_ptr<FakeBody> body;

    Earth() {
        body = std::make_shared<FakeBody>([](double) { return Vector3D(); });
        // One turn takes 0.99726958 days, so the body turns about 108 degrees in 0.3 days.
        body->spinRate = 2 * kPi / 0.99726958;
        mission.Add(body);
    }
    // A craft model around the Earth, with its cache.
    template <class Model>
    std::shared_ptr<Model> Add(std::shared_ptr<Model> model) {
        return mission.Add(std::move(model), body);
    }
    // The period and radius are used twice: Circle turns them into motion and FakeBody reports
    // them as its period and size. Tests can therefore expect the same numbers from models that
    // take these values over.
    std::shared_ptr<FakeBody> CircularOrbit(double radius, double period, Vector3D u, Vector3D n) {
        return Add(std::make_shared<FakeBody>(Circle(radius, 2 * kPi / period, kJD, u, n), period, radius));
    }
    Vector3D Site(double lon, double lat, double alt, double jd) {
        // The order changes here: Site takes longitude first, StationaryBodyMath latitude first.
        // An alt of 1.0 gives a point at distance 1, so it counts from the centre.
        StationaryBodyMath site(body, lat, lon, alt);
        return site.GetPosition(jd);
    }
};

// How far a model is from its hand-over point, eps days before it, against
// how far it moves in eps: a jump would keep the first from shrinking.
double JumpRatio(IBodyMath& model, const Vector3D& handOver, double jd) {
    // Smooth motion shrinks the gap in step with the time, so going from 1e-5 to 1e-7 days gives a
    // ratio near 100, while a large jump gives about 1. Doubles near 2460100 are about 4.7e-10
    // days apart, which shifts the smaller offset by up to roughly 0.25 percent. The callers'
    // limit of 90 leaves room for that.
    const double far = (model.GetPosition(jd - 1e-5) - handOver).magnitude();
    const double near = (model.GetPosition(jd - 1e-7) - handOver).magnitude();
    return far / near;
}

} // namespace

TEST(LaunchBodyMathTest, LocalRotationCarriesSitesWithTheBodysSpin) {
    Earth earth;
    for (double jd : {kJD, kJD + 0.3}) {
        const Vector3D expected = earth.Site(-80.6, 28.5, 1.0, jd);
        // The body-fixed direction has y along the spin axis and longitude running from x toward
        // z. The second date shows that the rotation follows the spin and is not merely right at
        // one angle.
        EXPECT_NEAR((LaunchBodyMath::LocalRotation(*earth.body, jd) *
                         Vector3D(std::cos(28.5 * kPi / 180) * std::cos(-80.6 * kPi / 180), std::sin(28.5 * kPi / 180),
                                  std::cos(28.5 * kPi / 180) * std::sin(-80.6 * kPi / 180)) -
                     expected)
                        .magnitude(),
                    0, 1e-12);
    }
}

TEST(LaunchBodyMathTest, ParkingOrbitLaunchWithoutNextModel) {
    Earth earth;
    const Vector3D site(-80.6, 28.5, 1.0);
    const Vector3D toDir(0, 0, 1), up(0, 1, 0);
    auto launch = earth.Add(std::make_shared<LaunchBodyMath>(earth.body, site, toDir, up, kJD, kJD + 0.05));
    EXPECT_EQ(launch->GetPosition(kJD), earth.Site(-80.6, 28.5, 1.0, kJD));
    // A date before the launch gives the launch position itself, not a point carried back with the
    // spin.
    EXPECT_EQ(launch->GetPosition(kJD - 1), launch->LaunchPos());
    EXPECT_DOUBLE_EQ(launch->OrbitPeriod(kJD), LaunchBodyMath::RP);
    EXPECT_DOUBLE_EQ(launch->OrbitSize(kJD), LaunchBodyMath::RH);
    EXPECT_DOUBLE_EQ(launch->Curvature(), 1000);
    EXPECT_DOUBLE_EQ(launch->MinValidDate(), kJD);
    // At the merge date it is at parking height, on the great circle through
    // toDir, and it stays at that height afterwards.
    const Vector3D end = launch->GetPosition(kJD + 0.05);
    EXPECT_NEAR(end.magnitude(), 1.03, 1e-12);
    EXPECT_NEAR(Vector3D::Dot(end, launch->LaunchAxis()), 0, 1e-12);
    for (double t : {0.06, 0.2}) EXPECT_NEAR(launch->GetPosition(kJD + t).magnitude(), 1.03, 1e-12);
    // The tolerance is wide: pi / 0.05 is about 62.8 rad/day, half a turn spread over the flight.
    // The flight angle may thus differ by up to half a turn from what RAS covers in that time.
    EXPECT_NEAR(launch->MergeAngleSpeed(), LaunchBodyMath::RAS, kPi / 0.05);
}

TEST(LaunchBodyMathTest, InclinationLaunchMeetsTheNextModelAtTheMergeDate) {
    Earth earth;
    auto next = earth.CircularOrbit(1.1, 0.07, Vector3D(1, 0, 0), Vector3D(0.3, 1, 0.2));
    const double merge = kJD + 0.04;
    auto launch =
        earth.Add(std::make_shared<LaunchBodyMath>(earth.body, next, kJD, merge, Vector3D(-80.6, 28.5, 1.0), 51.6));
    EXPECT_EQ(launch->GetPosition(kJD), earth.Site(-80.6, 28.5, 1.0, kJD));
    EXPECT_EQ(launch->GetPosition(merge), next->GetPosition(merge));
    EXPECT_EQ(launch->GetPosition(merge + 0.01), next->GetPosition(merge + 0.01));
    EXPECT_GT(JumpRatio(*launch, next->GetPosition(merge), merge), 90);
    EXPECT_DOUBLE_EQ(launch->OrbitSize(kJD), 1.1);
    // The period is scaled up from the flight itself: 0.04 days for half a turn would give 0.08
    // days. It does not come from the 0.07 of the next model, though the size above is that
    // model's radius.
    EXPECT_DOUBLE_EQ(launch->OrbitPeriod(kJD), (merge - kJD) * 2 * kPi / launch->FlightAngle());
    // The flight plane of an inclined launch leans from the pole by the inclination.
    const Vector3D pole = LaunchBodyMath::LocalRotation(*earth.body, kJD) * Vector3D(0, 1, 0);
    // LaunchAxis points away from the pole, at 180 - 51.6 = 128.4 degrees from it, so it is
    // negated before the angle is taken.
    EXPECT_NEAR(Vector3D::Angle(-launch->LaunchAxis(), pole) * 180 / kPi, 51.6, 1e-9);
}

TEST(LaunchBodyMathTest, InclinationBelowTheLatitudeStartsDueEast) {
    Earth earth;
    auto next = earth.CircularOrbit(1.1, 0.07, Vector3D(1, 0, 0), Vector3D(0, 1, 0));
    auto launch =
        earth.Add(std::make_shared<LaunchBodyMath>(earth.body, next, kJD, kJD + 0.04, Vector3D(30, 45.0, 1.0), 20.0));
    // The site is the northernmost point of its own flight plane.
    const Vector3D pole = LaunchBodyMath::LocalRotation(*earth.body, kJD) * Vector3D(0, 1, 0);
    // A plane through the centre and a site at latitude 45 cannot lean less than 45 degrees from
    // the equator. The requested 20 degrees is out of reach, and the smallest possible inclination
    // is used instead.
    EXPECT_NEAR(Vector3D::Angle(-launch->LaunchAxis(), pole) * 180 / kPi, 45.0, 1e-9);
    EXPECT_EQ(launch->GetPosition(kJD + 0.04), next->GetPosition(kJD + 0.04));
}

TEST(LaunchBodyMathTest, LaunchesFromAModelAndTowardTheMergePoint) {
    Earth earth;
    auto from = earth.CircularOrbit(1.05, 0.065, Vector3D(0, 0, 1), Vector3D(0, 1, 0));
    auto next = earth.CircularOrbit(1.3, 0.09, Vector3D(1, 0, 0), Vector3D(0.1, 1, 0));
    // This overload takes a moving model in place of a site, so the launch point is wherever that
    // model is on the launch date.
    auto fromModel = earth.Add(std::make_shared<LaunchBodyMath>(earth.body, from, next, kJD, kJD + 0.05));
    EXPECT_EQ(fromModel->GetPosition(kJD), from->GetPosition(kJD));
    EXPECT_EQ(fromModel->GetPosition(kJD + 0.05), next->GetPosition(kJD + 0.05));
    EXPECT_GT(JumpRatio(*fromModel, next->GetPosition(kJD + 0.05), kJD + 0.05), 90);

    const Vector3D up(0, 1, 0);
    auto toward =
        earth.Add(std::make_shared<LaunchBodyMath>(earth.body, next, Vector3D(10, 5, 1.0), up, kJD, kJD + 0.05));
    // The sign of the axis decides which way round the great circle the flight goes. It has to lie
    // on the side of launch position x up; zero is accepted for the case where the two are
    // perpendicular.
    EXPECT_GE(Vector3D::Dot(Vector3D::Cross(toward->LaunchPos().normalized(), up), toward->LaunchAxis()), 0);
    EXPECT_EQ(toward->GetPosition(kJD + 0.05), next->GetPosition(kJD + 0.05));
}

TEST(LaunchBodyMathTest, AxisCorrectionTurnsTheFlightIntoTheTargetsPlane) {
    Earth earth;
    const Vector3D normal = Vector3D(0.4, 1, -0.3).normalized();
    auto target = earth.CircularOrbit(1.2, 0.08, Vector3D(1, 0, 0.4), normal);
    auto launch = earth.Add(std::make_shared<LaunchBodyMath>(earth.body, Vector3D(0, 0, 1.0), Vector3D(0, 0, 1),
                                                             Vector3D(0, 1, 0), kJD, kJD + 0.05));
    // The correction changes where the flight ends, so it is set before the end position is read.
    launch->SetAxisCorrection(*target);
    const Vector3D end = launch->GetPosition(kJD + 0.05);
    // Normalizing takes out the distance, so the tolerance is in effect an angle of 1e-9 radians
    // off the target's plane.
    EXPECT_NEAR(Vector3D::Dot(end.normalized(), normal), 0, 1e-9);
    EXPECT_EQ(launch->GetPosition(kJD), launch->LaunchPos());
}

TEST(LandingBodyMathTest, DescendsFromAnOrbitToASite) {
    Earth earth;
    auto from = earth.CircularOrbit(1.05, 0.065, Vector3D(1, 0, 0), Vector3D(0.2, 1, 0));
    const double start = kJD + 1, finish = kJD + 1.04;
    auto landing = earth.Add(std::make_shared<LandingBodyMath>(earth.body, from, Vector3D(30, 10, 1.0), start, finish));
    const Vector3D at = landing->GetPosition(start);
    EXPECT_NEAR(at.magnitude(), landing->StartDistance(), 1e-12);
    EXPECT_EQ(at, from->GetPosition(start));
    EXPECT_EQ(at.normalized(), landing->StartDirection());
    // The site is taken at the finish date because the body turns during the descent: 0.04 days is
    // about 14.4 degrees, so the site at the start date would be a different point.
    const Vector3D site = earth.Site(30, 10, 1.0, finish);
    EXPECT_EQ(landing->GetPosition(finish), site);
    // After touchdown the position is held. A site that went on turning would be about one degree
    // further after a day, since the body makes 1.0027 turns in that time.
    EXPECT_EQ(landing->GetPosition(finish + 1), site);
    EXPECT_GT(JumpRatio(*landing, site, finish), 90);
    EXPECT_DOUBLE_EQ(landing->MinValidDate(), start);
    EXPECT_DOUBLE_EQ(landing->MaxValidDate(), finish);
    EXPECT_DOUBLE_EQ(landing->Curvature(), 1000);
    EXPECT_NEAR(landing->OrbitPeriod(start), 0.065, 1e-6);
    EXPECT_DOUBLE_EQ(landing->OrbitSize(start), 1.05);
}

TEST(LandingBodyMathTest, DescendsOntoAnotherModelOrFromADirection) {
    Earth earth;
    auto from = earth.CircularOrbit(1.05, 0.065, Vector3D(1, 0, 0), Vector3D(0, 1, 0));
    // The 0 * jd term keeps the parameter in use while the point stands still.
    auto next = earth.Add(std::make_shared<FakeBody>([](double jd) { return Vector3D(0.2, 0.99 + 0 * jd, 0.1); }));
    auto onto = earth.Add(std::make_shared<LandingBodyMath>(earth.body, from, next, kJD, kJD + 0.03));
    EXPECT_EQ(onto->GetPosition(kJD), from->GetPosition(kJD));
    EXPECT_EQ(onto->GetPosition(kJD + 0.03), Vector3D(0.2, 0.99, 0.1));

    auto parked = earth.Add(
        std::make_shared<LandingBodyMath>(earth.body, Vector3D(-60, -20, 1.0), Vector3D(1, 0, 0), kJD, kJD + 0.03));
    // With no model to leave, the descent begins at the height and period that LaunchBodyMath
    // defines, so a change to those constants moves this start too.
    EXPECT_NEAR(parked->GetPosition(kJD).magnitude(), LaunchBodyMath::RH, 1e-12);
    EXPECT_EQ(parked->GetPosition(kJD + 0.03), earth.Site(-60, -20, 1.0, kJD + 0.03));
    EXPECT_DOUBLE_EQ(parked->OrbitPeriod(kJD), LaunchBodyMath::RP);
}

TEST(MergeEllipseBodyMathTest, HandsOverExactlyOutsideItsInterval) {
    Earth earth;
    auto from = earth.CircularOrbit(1.2, 0.08, Vector3D(1, 0, 0), Vector3D(0.1, 1, 0));
    auto next = earth.CircularOrbit(3.0, 0.3, Vector3D(0, 0, 1), Vector3D(-0.2, 1, 0.1));
    const double start = kJD + 0.5, finish = kJD + 0.8;
    auto merge = earth.Add(std::make_shared<MergeEllipseBodyMath>(earth.body, from, next, start, finish));
    EXPECT_FALSE(merge->IsElliptic());
    // The 1e-9 is about two steps of a double at this size, so the date is still distinct from
    // start.
    for (double jd : {kJD, start - 1e-9}) EXPECT_EQ(merge->GetPosition(jd), from->GetPosition(jd));
    for (double jd : {finish, finish + 0.4}) EXPECT_EQ(merge->GetPosition(jd), next->GetPosition(jd));
    EXPECT_EQ(merge->GetPosition(start), from->GetPosition(start));
    EXPECT_GT(JumpRatio(*merge, next->GetPosition(finish), finish), 90);
    EXPECT_DOUBLE_EQ(merge->OrbitPeriod(start - 0.1), 0.08);
    EXPECT_DOUBLE_EQ(merge->OrbitPeriod(finish), 0.3);
    // The size is already that of the next model at the start, although the craft is then still at
    // radius 1.2.
    EXPECT_DOUBLE_EQ(merge->OrbitSize(start), 3.0);
    // In the middle the period is that of the angular speed there.
    const double mid = (start + finish) / 2, d = 1e-5;
    const double speed = Vector3D::Angle(merge->GetPosition(mid - d), merge->GetPosition(mid + d)) / (2 * d);
    EXPECT_NEAR(merge->OrbitPeriod(mid), 2 * kPi / speed, 0.01 * 2 * kPi / speed);
}

TEST(MergeEllipseBodyMathTest, OntoAnEccentricSatelliteOrbitItFollowsAnEllipse) {
    Earth earth;
    auto from = earth.CircularOrbit(1.1, 0.07, Vector3D(1, 0, 0), Vector3D(0, 1, 0));
    // An element set of 12000 km perigee, e = 0.4.
    auto satellite = earth.Add(SatelliteAt(kJD, 12000, 0.4, 5, 30, 60, 0));
    EXPECT_NEAR(satellite->Eccentricity(), 0.4, 1e-12);
    const double start = kJD + 0.2, finish = kJD + 0.5;
    auto merge = earth.Add(std::make_shared<MergeEllipseBodyMath>(earth.body, from, satellite, start, finish));
    EXPECT_TRUE(merge->IsElliptic());
    EXPECT_EQ(merge->GetPosition(start - 1e-3), from->GetPosition(start - 1e-3));
    // At the start the elliptic variant is held to a distance of 1e-9, where the circular one
    // above is compared by equality.
    EXPECT_LT((merge->GetPosition(start) - from->GetPosition(start)).magnitude(), 1e-9);
    EXPECT_GT(JumpRatio(*merge, satellite->GetPosition(finish), finish), 90);
    EXPECT_EQ(merge->GetPosition(finish + 0.1), satellite->GetPosition(finish + 0.1));

    // A nearly circular satellite orbit keeps the circular variant.
    auto round = earth.Add(SatelliteAt(kJD, 12000, 0.005, 5, 30, 60, 0));
    auto circular = earth.Add(std::make_shared<MergeEllipseBodyMath>(earth.body, from, round, start, finish));
    // The two cases bracket the switch between variants: 0.005 stays circular and 0.4 does not.
    // The exact limit between them is not pinned here.
    EXPECT_FALSE(circular->IsElliptic());
}
