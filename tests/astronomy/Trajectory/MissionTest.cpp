#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/EllipticalOrbit.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/DynamicEllipseBodyMath.h"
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
constexpr double kGM = 398600.4418; // km^3 / s^2

double KeplerPeriod(double q, double e) {
    const double a = q / (1 - e);
    return 2 * kPi * std::sqrt(a * a * a / kGM) / 86400;
}

// A flight built in flight order, each phase handing over to the next at its
// end date; every model reads its neighbours through their caches.
struct Flight {
    Mission mission;
    std::shared_ptr<FakeBody> earth;
    struct Phase {
        std::shared_ptr<IBodyMath> model;
        double until;
    };
    std::vector<Phase> phases;

    Flight() {
        earth = std::make_shared<FakeBody>([](double) { return Vector3D(); });
        earth->spinRate = 2 * kPi / 0.99726958;
        mission.Add(earth);

        const double t0 = 2460400.25, t1 = t0 + 0.03, t2 = t1 + 0.5, t3 = t2 + 0.3, t4 = t3 + 1.0, t5 = t4 + 0.2;
        // The transfer ellipse: 200 km perigee, e = 0.5.
        auto transfer = mission.Add(
            std::make_shared<DynamicEllipseBodyMath>(
                EllipticalOrbit(6571, 0.5, 28.5, 40, 20, 0, KeplerPeriod(6571, 0.5), t1), BodyMath::EclipticFrame()),
            earth);
        auto launch = mission.Add(
            std::make_shared<LaunchBodyMath>(earth, transfer, t0, t1, Vector3D(-80.6, 28.5, 1.0), 28.5), earth);
        // The working orbit: a published element set of an eccentric orbit, so the merge follows an ellipse.
        auto target = mission.Add(SatelliteAt(t2, 20000, 0.3, 10, 60, 80, 0), earth);
        auto merge = mission.Add(std::make_shared<MergeEllipseBodyMath>(earth, transfer, target, t2, t3), earth);
        auto landing =
            mission.Add(std::make_shared<LandingBodyMath>(earth, target, Vector3D(30, 10, 1.0), t4, t5), earth);
        auto site = mission.Add(std::make_shared<StationaryBodyMath>(earth, 10, 30, 1.0), earth);
        phases = {{launch, t1}, {transfer, t2}, {merge, t3}, {target, t4}, {landing, t5}, {site, INFINITY}};
        start = t0;
    }

    // The path a user sees: the phase whose interval holds jd, read through its cache.
    Vector3D Shown(double jd) const {
        for (const Phase& p : phases)
            if (jd < p.until) return p.model->Cache()->GetPositionFromCache(jd);
        return phases.back().model->Cache()->GetPositionFromCache(jd);
    }

    double start = 0;
};

} // namespace

TEST(MissionTest, PhasesMeetAtEveryHandOver) {
    Flight flight;
    ASSERT_TRUE(std::dynamic_pointer_cast<MergeEllipseBodyMath>(flight.phases[2].model)->IsElliptic());
    // Stated tolerance: 1e-6 Earth radii (about 6 m).
    const double tolerance = 1e-6;
    for (size_t k = 0; k + 1 < flight.phases.size(); ++k) {
        const double at = flight.phases[k].until;
        IBodyMath& before = *flight.phases[k].model;
        IBodyMath& after = *flight.phases[k + 1].model;
        const Vector3D arriving = before.Cache()->GetPositionFromCache(at - 1e-9);
        const Vector3D leaving = after.Cache()->GetPositionFromCache(at);
        EXPECT_LT((arriving - leaving).magnitude(), tolerance) << "hand-over " << k;
        EXPECT_LT((before.GetPosition(at) - after.GetPosition(at)).magnitude(), tolerance) << "hand-over " << k;
    }
}

TEST(MissionTest, ShownPathHasNoJumps) {
    Flight flight;
    // Across each hand-over the path moves no further in 1e-6 day than just
    // before or just after it: no jump (the speed itself may change, as at
    // touchdown).
    for (size_t k = 0; k + 1 < flight.phases.size(); ++k) {
        const double at = flight.phases[k].until, dt = 1e-6;
        const double across = (flight.Shown(at) - flight.Shown(at - dt)).magnitude();
        const double before = (flight.Shown(at - dt) - flight.Shown(at - 2 * dt)).magnitude();
        const double after = (flight.Shown(at + dt) - flight.Shown(at)).magnitude();
        EXPECT_LT(across, 1.5 * std::max(before, after)) << "hand-over " << k;
    }
    // The craft starts at its pad, flies above the surface and ends at the site.
    const double end = flight.phases[4].until;
    EXPECT_NEAR(flight.Shown(flight.start).magnitude(), 1.0, 1e-12);
    for (double jd = flight.start + 0.001; jd < end; jd += 0.0137)
        EXPECT_GT(flight.Shown(jd).magnitude(), 1.0 - 1e-9) << jd - flight.start;
    EXPECT_NEAR(flight.Shown(end + 0.2).magnitude(), 1.0, 1e-12);
}
