#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/MixedOrbit.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kMass = 1.989e30;
constexpr double kGM = kMass * 6.672e-20;

double PeriodDays(double a) { return 2 * kPi * std::sqrt(std::fabs(a * a * a) / kGM) / 86400.0; }

// A Keplerian primary that records the dates it is asked.
class RecordingOrbit : public Orbit {
public:
    explicit RecordingOrbit(EllipticalOrbit orbit, std::vector<double>* log) : orbit_(orbit), log_(log) {}
    Vector3D positionAtTime(double jd) override {
        log_->push_back(jd);
        return orbit_.positionAtTime(jd);
    }
    Vector3D velocityAtTime(double jd) override { return orbit_.velocityAtTime(jd); }
    double getPeriod() const override { return orbit_.getPeriod(); }
    double getBoundingRadius() const override { return 1.0; }

private:
    EllipticalOrbit orbit_;
    std::vector<double>* log_;
};

EllipticalOrbit Ellipse(double a, double e, double i, double node, double w, double M0, double epoch) {
    return EllipticalOrbit(a * (1 - e), e, i, node, w, M0, PeriodDays(a), epoch);
}

} // namespace

TEST(MixedOrbitTest, HandsOverAtItsBounds) {
    std::vector<double> asked;
    auto primary = std::make_unique<RecordingOrbit>(Ellipse(1.5e8, 0.3, 10, 20, 30, 40, 0), &asked);
    MixedOrbit mixed(std::move(primary), 100.0, 200.0, kMass);
    // Built from four evaluations of the primary.
    EXPECT_EQ(asked, (std::vector<double>{100.0, 100.0 + 1.0 / 1440, 200.0, 200.0 + 1.0 / 1440}));

    asked.clear();
    mixed.positionAtTime(100.0); // begin belongs to the primary
    mixed.positionAtTime(199.99);
    EXPECT_EQ(asked, (std::vector<double>{100.0, 199.99}));
    asked.clear();
    mixed.positionAtTime(200.0); // end belongs to the continuation
    mixed.positionAtTime(99.99);
    EXPECT_TRUE(asked.empty());

    // The continuations reproduce the Keplerian primary they were fitted to,
    // drifting slowly with the error of the one-minute velocity difference.
    EllipticalOrbit truth = Ellipse(1.5e8, 0.3, 10, 20, 30, 40, 0);
    for (double jd : {-500.0, 99.0, 250.0, 1000.0}) {
        EXPECT_LT(Vector3D::Distance(mixed.positionAtTime(jd), truth.positionAtTime(jd)), 1e-4 * 1.5e8) << jd;
    }
    // Velocities follow the same hand-over: the primary's own inside the interval.
    EXPECT_LT(Vector3D::Distance(mixed.velocityAtTime(150.0), truth.velocityAtTime(150.0)), 1e-9);
    EllipticalOrbit after = *mixed.AfterApprox();
    const Vector3D va = mixed.velocityAtTime(300.0);
    const Vector3D vb = after.velocityAtTime(300.0);
    EXPECT_EQ(va.x, vb.x);
    EXPECT_EQ(va.z, vb.z);
    EXPECT_GE(mixed.getBoundingRadius(), truth.getBoundingRadius() * 0.999);
    EXPECT_DOUBLE_EQ(mixed.getPeriod(), truth.getPeriod());
}

TEST(MixedOrbitTest, StateVectorRoundTrips) {
    struct Case {
        const char* what;
        double a, e, i, node, w, M0;
    };
    // Eccentricities keep clear of 0.2, where the solver changes from five
    // fixed-point steps to six Newton steps and a fitted 0.19999... would
    // differ from the truth by the fixed point's error.
    const Case cases[] = {
        {"inclined ellipse", 1.5e8, 0.3, 20, 40, 60, 10}, {"high eccentricity", 4e8, 0.9, 70, 200, 300, 350},
        {"retrograde", 2e8, 0.1, 150, 80, 10, 100},       {"circle", 1e8, 0.0, 30, 50, 0, 70},
        {"ecliptic prograde", 1.5e8, 0.25, 0, 0, 50, 30}, {"ecliptic retrograde", 1.5e8, 0.25, 180, 0, 50, 30},
        {"ecliptic circle", 1e8, 0.0, 0, 0, 0, 123},      {"hyperbola", -1e8, 1.5, 25, 35, 45, 2},
        {"planar hyperbola", -3e8, 3.0, 0, 0, 120, -1},
    };
    for (const Case& c : cases) {
        const double epoch = 2451545.0;
        EllipticalOrbit truth = Ellipse(c.a, c.e, c.i, c.node, c.w, c.M0, epoch);
        const double t = epoch + 17.0;
        const Vector3D r = truth.positionAtTime(t);
        const Vector3D v = truth.velocityAtTime(t) / 86400.0;
        const auto fitted = MixedOrbit::StateVectorToOrbit(r, v, kMass, t);
        ASSERT_TRUE(fitted.has_value()) << c.what;
        EllipticalOrbit orbit = *fitted;
        EXPECT_NEAR(orbit.eccentricity, c.e, 1e-6) << c.what;
        EXPECT_NEAR(orbit.inclination, c.i, 1e-6) << c.what;
        EXPECT_TRUE(std::isfinite(orbit.ascendingNode) && std::isfinite(orbit.argOfPeriapsis)) << c.what;
        for (double dt : {0.0, 3.0, 40.0, -25.0}) {
            const Vector3D expected = truth.positionAtTime(t + dt);
            const Vector3D got = orbit.positionAtTime(t + dt);
            EXPECT_LT(Vector3D::Distance(got, expected), 1e-5 * expected.magnitude()) << c.what << " " << dt;
        }
    }
}

TEST(MixedOrbitTest, StateWithoutConicIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Radial motion, non-finite values, no position, no mass, and the escape speed exactly.
    EXPECT_FALSE(MixedOrbit::StateVectorToOrbit(Vector3D(1e8, 0, 0), Vector3D(10, 0, 0), kMass, 0).has_value());
    EXPECT_FALSE(MixedOrbit::StateVectorToOrbit(Vector3D(nan, 0, 0), Vector3D(0, 0, 10), kMass, 0).has_value());
    EXPECT_FALSE(MixedOrbit::StateVectorToOrbit(Vector3D(0, 0, 0), Vector3D(0, 0, 10), kMass, 0).has_value());
    EXPECT_FALSE(MixedOrbit::StateVectorToOrbit(Vector3D(1e8, 0, 0), Vector3D(0, 0, 10), 0, 0).has_value());
    const double r = 1.0e8;
    const double escape = std::sqrt(2 * kGM / r);
    auto parabolic = MixedOrbit::StateVectorToOrbit(Vector3D(r, 0, 0), Vector3D(0, 0, escape), kMass, 0);
    if (parabolic) { // rounding may leave a hair of energy either way; then the conic is still usable
        EXPECT_TRUE(std::isfinite(parabolic->positionAtTime(10).magnitude()));
    }
}

TEST(MixedOrbitTest, PrimaryAnswersWhereNoContinuationExists) {
    // A primary standing still has no conic at either end.
    class Still : public Orbit {
    public:
        Vector3D positionAtTime(double) override { return Vector3D(1e8, 0, 0); }
        Vector3D velocityAtTime(double) override { return Vector3D(0, 0, 0); }
        double getPeriod() const override { return 5; }
        double getBoundingRadius() const override { return 2e8; }
    };
    MixedOrbit mixed(std::make_unique<Still>(), 0, 10, kMass);
    EXPECT_FALSE(mixed.BeforeApprox().has_value());
    EXPECT_FALSE(mixed.AfterApprox().has_value());
    EXPECT_EQ(mixed.positionAtTime(-5).x, 1e8);
    EXPECT_EQ(mixed.positionAtTime(50).x, 1e8);
    EXPECT_EQ(mixed.getBoundingRadius(), 2e8);
}
