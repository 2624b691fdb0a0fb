// The analytic moons of Jupiter, Mars and Neptune, and the HTC20 co-orbitals.
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "astronomy/Planets/Celestia/Orbit/JupiterMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/MarsMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/NeptuneMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/SaturnMoonsOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"
#include "math/QuaternionD.h"
#include "tests/astronomy/L12ReferenceResults.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::MathLib::QuaternionD;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kKmPerAu = 149597870.7;

TEST(AnalyticMoonsOrbitTest, GalileanArgumentsStartAtTheirPhases) {
    double l[4], p[4], w[4], gamma, phi, psi, G, Gp;
    JupiterMoonsOrbit::ComputeGalileanElements(0, l[0], l[1], l[2], l[3], p[0], p[1], p[2], p[3], w[0], w[1], w[2],
                                               w[3], gamma, phi, psi, G, Gp);
    EXPECT_EQ(l[0], 1.8513962);
    EXPECT_EQ(Gp, 0.5581306);
    EXPECT_DOUBLE_EQ(G, 0.527745 + gamma);
    JupiterMoonsOrbit::ComputeGalileanElements(1000, l[0], l[1], l[2], l[3], p[0], p[1], p[2], p[3], w[0], w[1], w[2],
                                               w[3], gamma, phi, psi, G, Gp);
    EXPECT_DOUBLE_EQ(l[3], 1.473836 + 376.48621522);
    EXPECT_DOUBLE_EQ(w[0], 5.451267 - 2.3176901);
}

TEST(AnalyticMoonsOrbitTest, EllipseWithoutEccentricityIsACircle) {
    for (double M : {0.0, 0.4, 2.0, -1.3, 5.9}) {
        const auto v = MarsMoonsOrbit::ellipsePosition(9380, 0, M);
        EXPECT_NEAR(v.x, 9380 * std::cos(M), 1e-9);
        EXPECT_EQ(v.y, 0.0);
        EXPECT_NEAR(v.z, -9380 * std::sin(M), 1e-9);
    }
    // With an eccentricity the distance swings between a(1 - e) and a(1 + e).
    const auto peri = MarsMoonsOrbit::ellipsePosition(23460, 0.1, 0);
    const auto apo = MarsMoonsOrbit::ellipsePosition(23460, 0.1, std::numbers::pi);
    EXPECT_NEAR(peri.magnitude(), 23460 * 0.9, 1e-6);
    EXPECT_NEAR(apo.magnitude(), 23460 * 1.1, 1e-6);
}

TEST(AnalyticMoonsOrbitTest, MarsMoonsKeepTheirDistances) {
    MarsMoonsOrbit::PhobosOrbit phobos;
    MarsMoonsOrbit::DeimosOrbit deimos;
    for (double jd = 2440000.5; jd < 2470000.0; jd += 731.3) {
        EXPECT_NEAR(phobos.positionAtTime(jd).magnitude(), 9380, 9380 * 0.0152);
        EXPECT_NEAR(deimos.positionAtTime(jd).magnitude(), 23460, 23460 * 0.00021);
    }
    // The orbit turns once in a period.
    const double p0 = 2451545.0;
    const auto a = phobos.computePosition(p0);
    const auto b = phobos.computePosition(p0 + phobos.getPeriod() / 2);
    EXPECT_LT(Morvane::MathLib::Vector3D::Dot(a, b) / (a.magnitude() * b.magnitude()), -0.99);
}

TEST(AnalyticMoonsOrbitTest, TritonStaysOnItsCircle) {
    NeptuneMoonsOrbit::TritonOrbit triton;
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> dates(2378497.0, 2524594.0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_NEAR(triton.computePosition(dates(rng)).magnitude(), 354800.0, 1e-6);
    }
    EXPECT_EQ(triton.getBoundingRadius(), 425760.0);
}

TEST(AnalyticMoonsOrbitTest, Htc20AnswersItsOwnBoundingRadius) {
    const NeptuneMoonsOrbit::HTC20Orbit orbit(24, NeptuneMoonsOrbit::HeleneTerms, NeptuneMoonsOrbit::HeleneAmps,
                                              NeptuneMoonsOrbit::HeleneAngles, 2.736915, 1.0);
    EXPECT_EQ(orbit.getBoundingRadius(), 425760.0);
    EXPECT_EQ(orbit.getPeriod(), 2.736915);
    EXPECT_EQ(NeptuneMoonsOrbit::CreateCalypsoOrbit()->getBoundingRadius(), 425760.0);
}

// The theory's own sample (JD 2451590, km, J2000 ecliptic), read across these
// orbits' shifted time origin, which moves each moon by about 0.05 day of its motion.
TEST(AnalyticMoonsOrbitTest, Htc20ReproducesTheSourcesSample) {
    struct Sample {
        std::unique_ptr<NeptuneMoonsOrbit::HTC20Orbit> orbit;
        std::array<double, 3> km;
    };
    Sample samples[] = {
        {NeptuneMoonsOrbit::CreateHeleneOrbit(), {-351737.078, 126965.254, -33017.275}},
        {NeptuneMoonsOrbit::CreateTelestoOrbit(), {222550.256, -182154.616, 71289.412}},
        {NeptuneMoonsOrbit::CreateCalypsoOrbit(), {-278795.483, -66349.449, 64265.081}},
    };
    for (auto& s : samples) {
        // Undo the time shift to compare with the source's own epoch.
        const auto v = s.orbit->computePosition(2451590.0 + 0.048101851851851854);
        EXPECT_NEAR(v.x, s.km[0], 0.01);
        EXPECT_NEAR(v.y, s.km[2], 0.01);
        EXPECT_NEAR(v.z, -s.km[1], 0.01);
    }
}

TEST(AnalyticMoonsOrbitTest, CoorbitalsShareTheirHostsDistances) {
    auto helene = NeptuneMoonsOrbit::CreateHeleneOrbit();
    auto telesto = NeptuneMoonsOrbit::CreateTelestoOrbit();
    auto calypso = NeptuneMoonsOrbit::CreateCalypsoOrbit();
    SaturnMoonsOrbit::DioneOrbit dione;
    SaturnMoonsOrbit::TethysOrbit tethys;
    double heleneSum = 0, dioneSum = 0, telestoSum = 0, calypsoSum = 0, tethysSum = 0;
    int n = 0;
    for (double jd = 2415020.0; jd < 2488070.0; jd += 97.3, ++n) {
        const auto t = telesto->computePosition(jd);
        const auto c = calypso->computePosition(jd);
        heleneSum += helene->computePosition(jd).magnitude();
        dioneSum += dione.computePosition(jd).magnitude();
        telestoSum += t.magnitude();
        calypsoSum += c.magnitude();
        tethysSum += tethys.computePosition(jd).magnitude();
        // Tethys's L4 and L5: about 120 degrees apart as seen from Saturn.
        const double angle = std::acos(Morvane::MathLib::Vector3D::Dot(t, c) / (t.magnitude() * c.magnitude())) / kDeg;
        EXPECT_GT(angle, 105.0);
        EXPECT_LT(angle, 135.0);
    }
    EXPECT_NEAR(heleneSum / dioneSum, 1.0, 0.01);
    EXPECT_NEAR(telestoSum / tethysSum, 1.0, 0.01);
    EXPECT_NEAR(calypsoSum / tethysSum, 1.0, 0.01);
}

// Jupiter's equator as the body factories place it: node 337.8 degrees and
// inclination 2.22 degrees on the J2000 ecliptic, in Y-up axes.
Morvane::MathLib::Vector3D EquatorToEcliptic(const Morvane::MathLib::Vector3D& v) {
    const QuaternionD q =
        QuaternionD::AngleAxis(337.8 * kDeg, {0, 1, 0}) * QuaternionD::AngleAxis(2.22 * kDeg, {1, 0, 0});
    return q * v;
}

CachingOrbit& GalileanMoon(int k) {
    static JupiterMoonsOrbit::IoOrbit io;
    static JupiterMoonsOrbit::EuropaOrbit europa;
    static JupiterMoonsOrbit::GanymedeOrbit ganymede;
    static JupiterMoonsOrbit::CallistoOrbit callisto;
    CachingOrbit* moons[] = {&io, &europa, &ganymede, &callisto};
    return *moons[k];
}

// The method's own accuracy against the positions published with L1.2,
// which the transcription's check found at these dates: 560, 731, 1709 and
// 2419 km at most, a few hundred near J2000.
TEST(AnalyticMoonsOrbitTest, GalileanMoonsFollowThePublishedL12Positions) {
    const auto reference = NoctiloTests::ReadL12ReferenceResults();
    ASSERT_EQ(reference.size(), 44u) << "reference file missing or short";
    const double eps = 84381.406 / 3600.0 * kDeg;
    const double bounds[] = {650, 850, 1900, 2400};
    double worst[4] = {0, 0, 0, 0};
    for (const auto& r : reference) {
        // Y-up ecliptic to the right-handed J2000 equator.
        const auto e = EquatorToEcliptic(GalileanMoon(r.moon).computePosition(r.jd));
        const double x = e.x, y = -e.z * std::cos(eps) - e.y * std::sin(eps),
                     z = -e.z * std::sin(eps) + e.y * std::cos(eps);
        const double d = std::hypot(x - r.x * kKmPerAu, y - r.y * kKmPerAu, z - r.z * kKmPerAu);
        worst[r.moon] = std::max(worst[r.moon], d);
        if (r.jd == 2451545.0) {
            EXPECT_LT(d, 1000.0) << "moon " << r.moon << " at J2000";
        }
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_LT(worst[k], bounds[k]) << "moon " << k;
        std::printf("Galilean moon %d: largest difference from L1.2's results %.0f km\n", k, worst[k]);
    }
}

// Between those dates too, against the theory itself: no drift about
// Jupiter's pole, which would grow to 7,000-31,000 km at the ends.
TEST(AnalyticMoonsOrbitTest, GalileanMoonsDoNotDriftFromL12) {
    for (int k = 0; k < 4; ++k) {
        StelL12Orbit l12(k);
        double worst = 0;
        for (double jd = 2426855.0; jd <= 2476235.0; jd += 4938.0 / 16) {
            const auto d =
                (EquatorToEcliptic(GalileanMoon(k).computePosition(jd)) - l12.computePosition(jd)).magnitude();
            worst = std::max(worst, d);
        }
        EXPECT_LT(worst, 3500.0) << "moon " << k;
    }
}

} // namespace
