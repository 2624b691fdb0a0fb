#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/CachingOrbit.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

// Moves along x at 2 km per day and records every evaluation.
class CountingOrbit : public CachingOrbit {
public:
    std::vector<double> evaluated;
    Vector3D computePosition(double jd) override {
        evaluated.push_back(jd);
        return Vector3D(2.0 * jd, 1.0, 0.0);
    }
    double getPeriod() const override { return 1; }
    double getBoundingRadius() const override { return 1; }
};

} // namespace

TEST(CachingOrbitTest, SameDateEvaluatesOnce) {
    CountingOrbit orbit;
    orbit.positionAtTime(10.0);
    const Vector3D p = orbit.positionAtTime(10.0);
    EXPECT_EQ(orbit.evaluated.size(), 1u);
    EXPECT_EQ(p.x, 20.0);
}

TEST(CachingOrbitTest, OneSlotOnly) {
    CountingOrbit orbit;
    orbit.positionAtTime(1.0);
    orbit.positionAtTime(2.0);
    orbit.positionAtTime(1.0);
    EXPECT_EQ(orbit.evaluated, (std::vector<double>{1.0, 2.0, 1.0}));
}

TEST(CachingOrbitTest, DefaultVelocityByOneMinuteDifference) {
    CountingOrbit orbit;
    const Vector3D v = orbit.velocityAtTime(5.0);
    ASSERT_EQ(orbit.evaluated.size(), 2u);
    EXPECT_EQ(orbit.evaluated[0], 5.0);
    EXPECT_EQ(orbit.evaluated[1], 5.0 + 1.0 / 1440.0);
    EXPECT_NEAR(v.x, 2.0, 1e-6);
    EXPECT_EQ(v.y, 0.0);
    // The velocity read left the position flag false: the position is computed again.
    orbit.positionAtTime(5.0);
    EXPECT_EQ(orbit.evaluated.size(), 3u);
    // The velocity of that date is still cached.
    orbit.velocityAtTime(5.0);
    EXPECT_EQ(orbit.evaluated.size(), 3u);
}

TEST(CachingOrbitTest, PositionThenVelocityAtTheSameDate) {
    CountingOrbit orbit;
    orbit.positionAtTime(3.0);
    orbit.velocityAtTime(3.0); // position from the cache, one new evaluation
    EXPECT_EQ(orbit.evaluated.size(), 2u);
    orbit.positionAtTime(3.0); // the velocity kept the slot's date and position
    EXPECT_EQ(orbit.evaluated.size(), 2u);
}

TEST(CachingOrbitTest, FreshOrbitComputesEvenAtTheInitialDate) {
    CountingOrbit orbit;
    const Vector3D p = orbit.positionAtTime(-1e30);
    EXPECT_EQ(orbit.evaluated.size(), 1u);
    EXPECT_EQ(p.y, 1.0);
    CountingOrbit other;
    other.velocityAtTime(-1e30);
    EXPECT_EQ(other.evaluated.size(), 2u);
}

TEST(CachingOrbitTest, ContractDefaults) {
    CountingOrbit orbit;
    EXPECT_TRUE(orbit.isPeriodic());
    double begin = 1, end = 1;
    orbit.getValidRange(begin, end);
    EXPECT_EQ(begin, 0.0);
    EXPECT_EQ(end, 0.0);
}
