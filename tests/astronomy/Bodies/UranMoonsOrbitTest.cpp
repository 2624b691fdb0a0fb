#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/Planets/Celestia/Orbit/UranMoonsOrbit.h"
#include "astronomy/bodies/BodyMath.h"
#include "astronomy/bodies/UranusMoons.h"

using namespace Morvane::Astronomy::Planets::Celestia;
using Morvane::Astronomy::BodyMath;
using Morvane::Astronomy::IBodyMath;
using Morvane::Astronomy::UranusMoons;
using Morvane::MathLib::QuaternionD;

namespace {

constexpr double ArcSec = 4.84813681109536e-06;

TEST(UranMoonsOrbit, PeriodsAreTwoPiOverTheMeanMotion) {
    const double n[5] = {4.44352267, 2.49254257, 1.5159549, 0.72166316, 0.46658054};
    const double a[5] = {129800, 191200, 266000, 435800, 583600};
    for (int i = 0; i < 5; ++i) {
        auto orbit = UranMoonsOrbit::CreateUranianSatelliteOrbit(i);
        ASSERT_TRUE(orbit);
        EXPECT_DOUBLE_EQ(orbit->getPeriod(), 2 * M_PI / n[i]);
        EXPECT_DOUBLE_EQ(orbit->getBoundingRadius(), 1.2 * a[i]);
    }
    EXPECT_NEAR(UranMoonsOrbit::CreateUranianSatelliteOrbit(0)->getPeriod(), 1.414, 0.001);
    EXPECT_NEAR(UranMoonsOrbit::CreateUranianSatelliteOrbit(4)->getPeriod(), 13.466, 0.001);
    EXPECT_EQ(UranMoonsOrbit::CreateUranianSatelliteOrbit(5), nullptr);
    EXPECT_EQ(UranMoonsOrbit::CreateUranianSatelliteOrbit(-1), nullptr);
}

TEST(UranMoonsOrbit, MirandasNodeRegressesTwentyDegreesAYear) {
    // GUST86's nodal rate for Miranda is -20.309 degrees per Julian year.
    EXPECT_NEAR(UranMoonsOrbit::uran_zeta_theta[0][0] * 365.25 * 180 / M_PI, -20.309, 0.001);
    EXPECT_NEAR(UranMoonsOrbit::uran_z_theta[0][0] * 365.25 * 180 / M_PI, 20.082, 0.001);
}

TEST(UranMoonsOrbit, MirandaAtTheEpochSitsAtItsMeanLongitude) {
    // Miranda's orbit is nearly circular: at t = 0 its direction in the equator plane
    // is close to the mean longitude plus the frame offset.
    double L = -0.23805158 + 0.02547217 * std::sin(1.32) - 0.00308831 * std::sin(2.64) - 0.0003181 * std::sin(3.97);
    auto miranda = UranMoonsOrbit::CreateUranianSatelliteOrbit(0);
    Vector3D p = miranda->computePosition(2444239.5);
    double longitude = std::atan2(-p.z, p.x);
    EXPECT_NEAR(std::remainder(longitude - (L + UranMoonsOrbit::FrameOffset), 2 * M_PI), 0, 0.01);
    // Miranda's inclination comes from one zeta term: 2 asin(0.03787171), about 4.34 degrees.
    double lat = 0;
    for (int k = 0; k < 300; ++k) {
        Vector3D q = miranda->computePosition(2444239.5 + k * 0.05);
        lat = std::max(lat, std::asin(q.y / q.magnitude()));
    }
    EXPECT_NEAR(lat, 2 * std::asin(0.03787171), 0.002);
}

TEST(UranMoonsOrbit, TitaniaAndOberonLongitudesAreLinear) {
    // No longitude terms: equal time steps give equal longitude steps (near-circular orbits).
    for (int index : {3, 4}) {
        auto moon = UranMoonsOrbit::CreateUranianSatelliteOrbit(index);
        double prev = 0, step0 = 0;
        for (int k = 0; k < 5; ++k) {
            Vector3D p = moon->computePosition(2451545.0 + k * 0.5);
            double lon = std::atan2(-p.z, p.x);
            if (k == 1) {
                step0 = std::remainder(lon - prev, 2 * M_PI);
            } else if (k > 1) {
                EXPECT_NEAR(std::remainder(lon - prev, 2 * M_PI), step0, 0.003) << index;
            }
            prev = lon;
        }
        EXPECT_NEAR(step0, 0.5 * UranMoonsOrbit::uran_L1[index], 0.003);
    }
}

struct Row {
    double jd;
    double x, y, z; // km, Earth mean equator and equinox B1950
};

std::map<std::string, std::vector<Row>> ReadExample() {
    std::map<std::string, std::vector<Row>> rows;
    std::ifstream in(std::string(NOCTILO_DATA_DIR) + "/gust86/gust86.exemple");
    std::string line, moon;
    while (std::getline(in, line)) {
        if (line.size() > 2 && line[0] == '1' && line.find("COORDONNEES") != std::string::npos) {
            std::istringstream(line.substr(1)) >> moon;
            continue;
        }
        std::istringstream row(line);
        long date;
        int h, m, s;
        Row r;
        if (moon.empty() || !(row >> date >> h >> m >> s >> r.x >> r.y >> r.z) || date < 19000000) continue;
        // 1995-07-10 0h is JD 2449908.5.
        r.jd = 2449908.5 + (date - 19950710) + (h + m / 60.0 + s / 3600.0) / 24.0;
        rows[moon].push_back(r);
    }
    return rows;
}

// Between the J2000 equator and the mean equator and equinox of B1950 (IAU 1976
// precession): P = R3(-z) R2(theta) R3(-zeta) one way, its transpose the other.
std::array<double, 3> Precess(std::array<double, 3> v, bool toB1950) {
    double T = (2433282.4235 - 2451545.0) / 36525.0;
    double zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * ArcSec;
    double zz = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * ArcSec;
    double theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * ArcSec;
    auto R3 = [](double a, std::array<double, 3> v) {
        return std::array<double, 3>{std::cos(a) * v[0] + std::sin(a) * v[1], -std::sin(a) * v[0] + std::cos(a) * v[1],
                                     v[2]};
    };
    auto R2 = [](double a, std::array<double, 3> v) {
        return std::array<double, 3>{std::cos(a) * v[0] - std::sin(a) * v[2], v[1],
                                     std::sin(a) * v[0] + std::cos(a) * v[2]};
    };
    return toB1950 ? R3(-zz, R2(theta, R3(-zeta, v))) : R3(zeta, R2(-theta, R3(zz, v)));
}

std::array<double, 3> ToB1950(double x, double y, double z) { return Precess({x, y, z}, true); }

// GUST86's axes, from its pole (RA 76.6067, Dec 15.0320 on the B1950 equator):
// z the pole, x the pole crossed with the Earth's B1950 pole. Carried to the
// J2000 ecliptic and into the frame the moons' orbits are given in, z must be
// that frame's up axis and x must lie at the longitude FrameOffset.
TEST(UranMoonsOrbit, FrameOffsetIsWhereTheTheorysAxisLiesInUranussFrame) {
    const double ra = 76.6067 * M_PI / 180, dec = 15.0320 * M_PI / 180;
    const double eps = 0.4090928022894658; // J2000 obliquity of the ecliptic frame
    auto* miranda = dynamic_cast<BodyMath*>(UranusMoons::miranda().get());
    ASSERT_TRUE(miranda);
    QuaternionD frame = miranda->OrbitFrame()->getOrientation(2451545.0);
    auto intoFrame = [&](std::array<double, 3> b1950) {
        auto j = Precess(b1950, false);
        double X = j[0], Y = std::cos(eps) * j[1] + std::sin(eps) * j[2],
               Z = -std::sin(eps) * j[1] + std::cos(eps) * j[2];
        // Ecliptic (X, Y, Z) in the frame's Y-up axes.
        return frame * Vector3D(X, Z, -Y);
    };
    Vector3D pole = intoFrame({std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)});
    Vector3D axis = intoFrame({std::sin(ra), -std::cos(ra), 0});
    // Uranus's rounded pole of our frame is 0.08 degrees from the theory's.
    EXPECT_GT(pole.y, std::cos(0.1 * M_PI / 180));
    double longitude = std::atan2(-axis.z, axis.x);
    std::printf("GUST86 x axis at %.6f degrees in Uranus's frame\n", longitude * 180 / M_PI);
    EXPECT_NEAR(std::remainder(longitude - UranMoonsOrbit::FrameOffset, 2 * M_PI), 0, 1e-6);
}

// The published example output of the full theory, in the B1950 equator: the
// truncated theory through the Uranian moon body models (Uranus's equator frame,
// J2000 ecliptic) and back to B1950.
TEST(UranMoonsOrbit, AgreesWithThePublishedExample) {
    auto rows = ReadExample();
    ASSERT_EQ(rows.size(), 5u);
    const std::map<std::string, std::shared_ptr<IBodyMath>> models = {{"MIRANDA", UranusMoons::miranda()},
                                                                      {"ARIEL", UranusMoons::ariel()},
                                                                      {"UMBRIEL", UranusMoons::umbriel()},
                                                                      {"TITANIA", UranusMoons::titania()},
                                                                      {"OBERON", UranusMoons::oberon()}};
    const std::map<std::string, int> index = {
        {"MIRANDA", 0}, {"ARIEL", 1}, {"UMBRIEL", 2}, {"TITANIA", 3}, {"OBERON", 4}};
    const double eps = 84381.406 * ArcSec;
    for (const auto& [name, list] : rows) {
        ASSERT_EQ(list.size(), 10u) << name;
        auto orbit = UranMoonsOrbit::CreateUranianSatelliteOrbit(index.at(name));
        double worst = 0, worstDistance = 0;
        for (const Row& r : list) {
            Vector3D p = models.at(name)->GetPosition(r.jd) * 6371.0;
            double X = -p.x, Y = -p.z, Z = p.y;
            auto b = ToB1950(X, Y * std::cos(eps) - Z * std::sin(eps), Y * std::sin(eps) + Z * std::cos(eps));
            double d =
                std::sqrt((b[0] - r.x) * (b[0] - r.x) + (b[1] - r.y) * (b[1] - r.y) + (b[2] - r.z) * (b[2] - r.z));
            worst = std::max(worst, d);
            double rr = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
            worstDistance = std::max(worstDistance, std::abs(orbit->computePosition(r.jd).magnitude() - rr));
        }
        std::printf("Uranus moon %s: largest difference from the example %.1f km (distance %.1f km)\n", name.c_str(),
                    worst, worstDistance);
        // The truncation level: the dropped terms leave up to 493 km in distance
        // (Titania), and our Uranus pole, rounded, is 0.08 degrees from the
        // theory's. Largest found 750 km (Titania); with the former 174.99
        // degrees it was 2974 km (Oberon).
        EXPECT_LT(worstDistance, 550.0) << name;
        EXPECT_LT(worst, 800.0) << name;
    }
}

} // namespace
