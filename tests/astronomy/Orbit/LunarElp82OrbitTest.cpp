#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kHour = 1.0 / 24.0;

std::array<double, 3> Exact(double jd) {
    LunarElp82Orbit orbit;
    std::array<double, 3> e{};
    orbit.GetElp82bSphericalCoor((jd - kJ2000) / 36525.0, e);
    return e;
}

} // namespace

TEST(LunarElp82OrbitTest, MoonAtJ2000) {
    const auto e = Exact(kJ2000);
    EXPECT_NEAR(e[0], 3.897651, 1e-6);
    EXPECT_NEAR(e[1], 0.090249, 1e-6);
    EXPECT_NEAR(e[2] * 149597870.7, 402448.7, 0.1);

    LunarElp82Orbit orbit;
    const Vector3D p = orbit.positionAtTime(kJ2000);
    EXPECT_NEAR(p.x, -291608, 1);
    EXPECT_NEAR(p.y, 36271, 1);
    EXPECT_NEAR(p.z, 274980, 1);
    EXPECT_DOUBLE_EQ(orbit.getPeriod(), 27.321661);
    EXPECT_DOUBLE_EQ(orbit.getBoundingRadius(), 486604.8);
}

// The first date of the theory's published example program (mean ecliptic
// and equinox J2000.0, km).
TEST(LunarElp82OrbitTest, AgreesWithThePublishedExample) {
    LunarElp82Orbit orbit;
    const Vector3D p = orbit.positionAtTime(2469000.5);
    EXPECT_NEAR(p.x, -361602.98536, 0.001);
    EXPECT_NEAR(-p.z, 44996.99510, 0.001);
    EXPECT_NEAR(p.y, -30696.65316, 0.001);
}

TEST(LunarElp82OrbitTest, StartValuesAreTheZeroArgumentTerms) {
    const double expected[9] = {0, 0, 385000.55844680336, -0.00011, 0, 0.00206, 0, 0, 0};
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(LunarElp82Orbit::elp82b_constants[static_cast<std::size_t>(i)], expected[i], 1e-9) << i;
    }
}

// Walks the instruction stream independently of the evaluator: it must end
// exactly at its last byte, consume every coefficient pair, stay within the
// stack and hold the summed terms of every accumulator.
TEST(LunarElp82OrbitTest, InstructionStreamHoldsEveryTerm) {
    const auto& ins = LunarElp82Orbit::elp82b_instructions;
    std::array<int, 9> perAccumulator{};
    std::size_t pos = 0;
    int depth = 0;
    int maxDepth = 0;
    int nodes = 0;
    bool ended = false;
    int maxIndex = 0;
    while (pos < ins.size()) {
        const unsigned b0 = ins[pos++];
        if (b0 == 255) {
            ended = true;
            break;
        }
        if (b0 == 254) {
            ASSERT_GT(depth, 0);
            --depth;
            continue;
        }
        ASSERT_LT(pos, ins.size());
        const int index = static_cast<int>((b0 & 15u) * 256 + ins[pos++]);
        maxIndex = std::max(maxIndex, index);
        ++nodes;
        maxDepth = std::max(maxDepth, ++depth);
        for (unsigned k = 0; k < b0 / 16; ++k) {
            ASSERT_LT(pos, ins.size());
            const unsigned acc = ins[pos++];
            ASSERT_LT(acc, 9u);
            ++perAccumulator[acc];
        }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(pos, ins.size());
    EXPECT_EQ(depth, 0);
    EXPECT_LE(maxDepth, 16);
    EXPECT_LT(maxIndex, 2 * 303);
    const std::array<int, 9> expected = {15772, 6548, 7618, 4607, 1025, 1881, 28, 13, 19};
    EXPECT_EQ(perAccumulator, expected);
    int terms = 0;
    for (int n : perAccumulator) terms += n;
    EXPECT_EQ(terms, 37511);
    EXPECT_EQ(LunarElp82Orbit::elp82b_coefficients.size(), 2u * 37511u);
    // Two bytes per node, one per term, one pop per node and the end byte.
    EXPECT_EQ(ins.size(), static_cast<std::size_t>(3 * nodes + terms + 1));
}

TEST(LunarElp82OrbitTest, CosineSineTableHoldsEveryMultiple) {
    std::array<double, 17> lambda{};
    for (std::size_t i = 0; i < lambda.size(); ++i) lambda[i] = 0.1 + 0.37 * static_cast<double>(i);
    std::array<double, 1212> table{};
    LunarElp82Orbit::PrepareElp82bLambdaArray(17, LunarElp82Orbit::elp82b_max_lambda_factor, lambda, table);
    std::size_t entry = 0;
    for (std::size_t i = 0; i < 17; ++i) {
        for (int m = 1; m <= LunarElp82Orbit::elp82b_max_lambda_factor[i]; ++m, ++entry) {
            const double* v = &table[4 * entry];
            EXPECT_NEAR(v[0], std::cos(m * lambda[i]), 1e-12);
            EXPECT_NEAR(v[1], std::sin(m * lambda[i]), 1e-12);
            EXPECT_EQ(v[2], v[0]);
            EXPECT_EQ(v[3], -v[1]);
        }
    }
    EXPECT_EQ(4 * entry, table.size());
}

TEST(LunarElp82OrbitTest, GridInterpolatesNearTheMiddlePoint) {
    int calls = 0;
    std::vector<double> asked;
    const LunarElp82Orbit::CalcFuncDelegate calc = [&](double T, std::span<double> e) {
        ++calls;
        asked.push_back(T);
        e[0] = T * T;
        e[1] = 2 * T;
        e[2] = 1;
    };
    double t0 = -1e100, t1 = -1e100, t2 = -1e100;
    std::array<double, 3> e0{}, e1{}, e2{}, out{};
    const double d = LunarElp82Orbit::delta_t;
    auto call = [&](double T) { LunarElp82Orbit::CalcInterpolatedElements(T, out, 3, calc, t0, e0, t1, e1, t2, e2); };

    call(0.0); // the first call is exact
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out[1], 0.0);

    call(0.5 * d); // half an hour later: the point one hour on, then interpolation
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(asked.back(), d);
    EXPECT_DOUBLE_EQ(out[1], d);
    EXPECT_DOUBLE_EQ(out[0], 0.5 * d * d);

    call(0.0); // exactly at the middle point, from the points already known
    call(-0.5 * d);
    EXPECT_EQ(calls, 3); // the point one hour before
    EXPECT_DOUBLE_EQ(asked.back(), -d);
    EXPECT_NEAR(out[1], -d, 1e-18);

    call(1.5 * d); // past t2: the grid moves up one step
    EXPECT_EQ(calls, 4);
    EXPECT_DOUBLE_EQ(t1, d);
    EXPECT_DOUBLE_EQ(asked.back(), 2 * d);
    EXPECT_NEAR(out[1], 3 * d, 1e-18);

    call(d + 2.5 * d); // more than two steps away: restart, exact
    EXPECT_EQ(calls, 5);
    EXPECT_DOUBLE_EQ(t1, 3.5 * d);
    EXPECT_LT(t0, -1e99);
    EXPECT_LT(t2, -1e99);
    EXPECT_DOUBLE_EQ(out[0], 3.5 * d * 3.5 * d);
}

TEST(LunarElp82OrbitTest, OrbitUsesTheHourGrid) {
    LunarElp82Orbit orbit;
    const double jd = kJ2000 + 1000.25;
    orbit.positionAtTime(jd);
    // 30 minutes later: the grid point one hour after the first date, then
    // the linear elements between the two exact points.
    const Vector3D half = orbit.positionAtTime(jd + 0.5 * kHour);
    LunarElp82Orbit fresh;
    const Vector3D exactHalf = fresh.positionAtTime(jd + 0.5 * kHour);
    EXPECT_GT(Vector3D::Distance(half, exactHalf), 0.0);
    EXPECT_LT(Vector3D::Distance(half, exactHalf), 1.0);
    // At the grid point itself the value is the exact one.
    LunarElp82Orbit fresh2;
    const Vector3D atGrid = orbit.positionAtTime(jd + kHour);
    EXPECT_LT(Vector3D::Distance(atGrid, fresh2.positionAtTime(jd + kHour)), 1e-4);
    // A jump over two hours restarts the grid there, exactly.
    LunarElp82Orbit fresh3;
    const Vector3D far = orbit.positionAtTime(jd + 3 * kHour);
    EXPECT_EQ(Vector3D::Distance(far, fresh3.positionAtTime(jd + 3 * kHour)), 0.0);
}

TEST(LunarElp82OrbitTest, InterpolatedMoonStaysWithinOneKilometre) {
    std::mt19937 random(20260101);
    std::uniform_real_distribution<double> inMonth(0.0, 30.0);
    std::vector<double> dates;
    for (int i = 0; i < 120; ++i) dates.push_back(kJ2000 + 7300.0 + inMonth(random));
    std::sort(dates.begin(), dates.end()); // a clock moving forward through the month
    LunarElp82Orbit orbit;
    double worst = 0;
    for (double jd : dates) {
        LunarElp82Orbit exact;
        worst = std::max(worst, Vector3D::Distance(orbit.positionAtTime(jd), exact.positionAtTime(jd)));
    }
    EXPECT_LT(worst, 1.0);
    // Random order too: the grid restarts or moves, the error stays small.
    std::shuffle(dates.begin(), dates.end(), random);
    for (double jd : dates) {
        for (double dt : {0.3 * kHour, -1.4 * kHour}) {
            LunarElp82Orbit exact;
            worst = std::max(worst, Vector3D::Distance(orbit.positionAtTime(jd + dt), exact.positionAtTime(jd + dt)));
        }
    }
    EXPECT_LT(worst, 1.0);
    std::printf("interpolated Moon, largest departure from the exact theory: %.3f km\n", worst);
}

// The dates summed side by side, in batches of every size around the lane
// count, against the one-date evaluation: the same to the last bit, whatever
// shares the batch.
TEST(LunarElp82OrbitTest, DatesSideBySideEqualOneAtATime) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> centuries(-3.0, 3.0);
    LunarElp82Orbit batch, single;
    for (std::size_t count : {1u, 2u, 7u, 8u, 9u, 17u}) {
        std::vector<double> T(count), triples(3 * count);
        for (double& t : T) t = centuries(random);
        batch.GetElp82bSphericalCoors(T, triples);
        for (std::size_t i = 0; i < count; ++i) {
            std::array<double, 3> e{};
            single.GetElp82bSphericalCoor(T[i], e);
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_EQ(triples[3 * i + k], e[k]) << "batch of " << count << ", date " << i << ", value " << k;
            }
        }
    }
}

// Several dates at once are each the theory itself, as a first request at
// that date gives it, even where the hour grid would interpolate; the grid
// is left as it was.
TEST(LunarElp82OrbitTest, PositionsAtTimesAreExactAndLeaveTheGrid) {
    const double jd = kJ2000 + 5000.25;
    const std::array<double, 4> dates = {jd + 0.5 * kHour, jd - 1.2 * kHour, jd + 30.0, jd + 0.25 * kHour};
    LunarElp82Orbit orbit;
    orbit.positionAtTime(jd);
    std::array<Vector3D, 4> km;
    orbit.positionsAtTimes(dates, km);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        LunarElp82Orbit fresh;
        const Vector3D exact = fresh.positionAtTime(dates[i]);
        EXPECT_EQ(km[i].x, exact.x) << i;
        EXPECT_EQ(km[i].y, exact.y) << i;
        EXPECT_EQ(km[i].z, exact.z) << i;
    }
    // The grid still interpolates around its first date, as without the call.
    LunarElp82Orbit untouched;
    untouched.positionAtTime(jd);
    const Vector3D half = orbit.positionAtTime(jd + 0.5 * kHour);
    EXPECT_EQ(half.x, untouched.positionAtTime(jd + 0.5 * kHour).x);
    EXPECT_GT(Vector3D::Distance(half, km[0]), 0.0);
}
