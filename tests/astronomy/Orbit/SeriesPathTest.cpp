// The fast series paths against the scalar loops they replaced: the vector
// sums within 1e-11, the flat lunar layout to the last bit.
#include <array>
#include <cmath>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/LunarElp82Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/SeriesSum.h"
#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsEarth.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsJupiter.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMars.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMercury.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsNeptune.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSaturn.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSun.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsUranus.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsVenus.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

// A relative bound: the planet test divides by the scalar sum, or by 1 if that is smaller, and the
// moon test by the length of the scalar position.
constexpr double kTolerance = 1e-11;

// Each term is a triple A, B, C that adds A cos(B + C t), or the sine of the same angle. The third
// triple at t = -6 gives the angle -60002, so large arguments are covered too.
TEST(SeriesPathTest, VectorSumsMatchScalarSumsOnHandMadeSeries) {
    // Odd lengths leave a remainder after the vector lanes.
    const double terms[] = {2.0, 0.5, 3.0, -1.5, 1.0, 40.0, 0.25, -2.0, 1e4, 7.0, 3.0, -0.1, 1e-3, 0.0, 5.0};
    // n counts triples, so the span holds 3 * n doubles and the table's 15 numbers allow n up to
    // 5. With n = 0 the span is empty and every sum has to be zero.
    for (std::size_t n = 0; n <= 5; ++n) {
        const std::span<const double> s(terms, 3 * n);
        for (double t : {-6.0, -0.3, 0.0, 1.7}) {
            double cosRef = 0, sinRef = 0;
            for (std::size_t i = 0; i < n; ++i) {
                cosRef += terms[3 * i] * std::cos(terms[3 * i + 1] + terms[3 * i + 2] * t);
                sinRef += terms[3 * i] * std::sin(terms[3 * i + 1] + terms[3 * i + 2] * t);
            }
            double c = 0, si = 0;
            SeriesSum::CosinesAndSines(s, t, c, si);
            EXPECT_NEAR(SeriesSum::Cosines(s, t), cosRef, 1e-13) << n << " " << t;
            EXPECT_NEAR(SeriesSum::Sines(s, t), sinRef, 1e-13) << n << " " << t;
            EXPECT_NEAR(c, cosRef, 1e-13);
            EXPECT_NEAR(si, sinRef, 1e-13);
        }
    }
}

// The spans only view the series tables and copy nothing. They hold the L, B and R tables of a
// planet but X, Y and Z for the sun; the test may mix them because it sums each table on its own.
struct Body {
    const char* name;
    std::span<const VSOPSeries> a, b, c;
};

TEST(SeriesPathTest, PlanetSeriesStayWithinTolerance) {
    const Body bodies[] = {
        {"mercury", VSOP87OrbitsMercury::mercury_L, VSOP87OrbitsMercury::mercury_B, VSOP87OrbitsMercury::mercury_R},
        {"venus", VSOP87OrbitsVenus::venus_L, VSOP87OrbitsVenus::venus_B, VSOP87OrbitsVenus::venus_R},
        {"earth", VSOP87OrbitsEarth::earth_L, VSOP87OrbitsEarth::earth_B, VSOP87OrbitsEarth::earth_R},
        {"mars", VSOP87OrbitsMars::mars_L, VSOP87OrbitsMars::mars_B, VSOP87OrbitsMars::mars_R},
        {"jupiter", VSOP87OrbitsJupiter::jupiter_L, VSOP87OrbitsJupiter::jupiter_B, VSOP87OrbitsJupiter::jupiter_R},
        {"saturn", VSOP87OrbitsSaturn::saturn_L, VSOP87OrbitsSaturn::saturn_B, VSOP87OrbitsSaturn::saturn_R},
        {"uranus", VSOP87OrbitsUranus::uranus_L, VSOP87OrbitsUranus::uranus_B, VSOP87OrbitsUranus::uranus_R},
        {"neptune", VSOP87OrbitsNeptune::neptune_L, VSOP87OrbitsNeptune::neptune_B, VSOP87OrbitsNeptune::neptune_R},
        {"sun", VSOP87OrbitsSun::sun_X, VSOP87OrbitsSun::sun_Y, VSOP87OrbitsSun::sun_Z},
    };
    // The fixed seed gives the same dates in every run. The bodies draw from one generator in
    // turn, so a body inserted in the list changes the dates of those after it.
    std::mt19937_64 rng(20);
    // The series' whole span: years -4000 to 6000.
    std::uniform_real_distribution<double> millennia(-6.0, 4.0);
    for (const Body& body : bodies) {
        double worst = 0;
        for (int i = 0; i < 200; ++i) {
            const double t = millennia(rng);
            for (std::span<const VSOPSeries> series : {body.a, body.b, body.c}) {
                const double scalar = VSOP87Orbits::SumPowers(series, t, SeriesPath::Scalar);
                // Example: for a scalar sum of 30, a difference of 2e-10 counts as 6.7e-12 and
                // passes. For a sum of 0.001 the divisor is 1, so a sum near zero does not inflate
                // the error.
                const double vector = VSOP87Orbits::SumPowers(series, t, SeriesPath::Vectorised);
                // Angles in radians and distances in AU: both at least 1.
                worst = std::max(worst, std::fabs(vector - scalar) / std::max(1.0, std::fabs(scalar)));
            }
        }
        // Sanitizer builds may not vectorise at all; then both paths agree exactly.
        EXPECT_LE(worst, kTolerance) << body.name;
    }
}

TEST(SeriesPathTest, GalileanMoonsStayWithinTolerance) {
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> dates(2415020.0, 2488070.0); // 1900 to 2100
    for (int id = 0; id < 4; ++id) {
        StelL12Orbit vector(id);
        // Each path has its own object, so nothing that one evaluation may keep can reach the
        // other.
        StelL12Orbit scalar(id);
        double worst = 0;
        for (int i = 0; i < 300; ++i) {
            const double jd = dates(rng);
            double pv[3], vv[3], ps[3], vs[3];
            vector.GetL12Coor(jd, id, pv, vv, SeriesPath::Vectorised);
            scalar.GetL12Coor(jd, id, ps, vs, SeriesPath::Scalar);
            const double r = std::hypot(ps[0], ps[1], ps[2]);
            // The error is the length of the difference vector over the moon's distance, so a
            // coordinate that passes through zero does no harm.
            const double d = std::hypot(pv[0] - ps[0], pv[1] - ps[1], pv[2] - ps[2]);
            worst = std::max(worst, d / r);
        }
        EXPECT_LE(worst, kTolerance) << "moon " << id;
    }
}

TEST(SeriesPathTest, FlatLunarTermsGiveTheWalksSumsToTheLastBit) {
    LunarElp82Orbit flat;
    LunarElp82Orbit walk;
    std::mt19937_64 rng(22);
    std::uniform_real_distribution<double> centuries(-40.0, 40.0);
    for (int i = 0; i < 100; ++i) {
        // T = 0 is tried first, without drawing a number; the other 99 dates are random.
        const double T = i == 0 ? 0.0 : centuries(rng);
        std::array<double, 3> a{}, b{};
        flat.GetElp82bSphericalCoor(T, a, SeriesPath::Vectorised);
        walk.GetElp82bSphericalCoor(T, b, SeriesPath::Scalar);
        // Equality without a tolerance also ties the flat layout to the walk's order of summing:
        // the same terms added in another order can round differently and fail here.
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)])
                << "T " << T << " coordinate " << k;
        }
    }
}

TEST(SeriesPathTest, FlatLayoutHoldsEveryTermOfTheTree) {
    const auto& flat = LunarElp82Orbit::elp82b_flat;
    // The last group has to end at the last term. Each term then has one node and two
    // coefficients, so 37511 terms need 75022 coefficients, as many as the tree's own table holds.
    EXPECT_EQ(static_cast<std::size_t>(flat.groupEnds.back()), flat.termNodes.size());
    EXPECT_EQ(flat.termCoefficients.size(), 2 * flat.termNodes.size());
    EXPECT_EQ(flat.termCoefficients.size(), LunarElp82Orbit::elp82b_coefficients.size());
    // Parents come before their children, so phase one reads only finished nodes.
    for (std::size_t n = 0; n < flat.nodes.size() / 2; ++n) {
        // Entry n describes node n + 1, and the first of its two numbers is the parent, with 0 for
        // the root. Entry 0 can therefore name only the root, while entry 5, which is node 6, may
        // name 0 to 5.
        ASSERT_LE(flat.nodes[2 * n], n) << "node " << n + 1;
    }
}

} // namespace
