/*
 * Checks StelVsop87Orbit against outside references, namely tabulated elements, the series orbits
 * and the lunar orbit, and then its own rules for fading, interpolation and refused input. An
 * orbit object keeps grid points between calls to positionAtTime, so a later answer can depend on
 * earlier ones. Where a test needs an exact position it therefore asks an object that has not been
 * used before. The element tests go round the grid by calling CalcVsop87Elem through a helper.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Vsop87CheckValues.h"
#include "astronomy/Planets/Celestia/Orbit/StelVsop87Orbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"
#include "platform/Core/Debug.h"

using namespace Morvane::Astronomy::Planets::Celestia;

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kKmPerAu = 149597870.7;

// Elements a, l, k, h, q, p of the body from the exact evaluation.
std::array<double, 6> Elements(StelVsop87Orbit& orbit, int body, double t) {
    // One evaluation fills six elements for each of the eight bodies, one body after the other.
    // Body 3 is read from entries 18 to 23, so body must lie between 0 and 7.
    std::array<double, 48> elem{};
    orbit.CalcVsop87Elem(t, elem);
    std::array<double, 6> out{};
    for (std::size_t i = 0; i < 6; ++i) out[i] = elem[static_cast<std::size_t>(body * 6) + i];
    return out;
}

// Collects the text of every message logged during its lifetime, so it has to exist before the
// call whose messages are wanted.
class LogCapture {
public:
    LogCapture() {
        // The listener holds this object's address, so the object must stay where it was built.
        id_ = Engine::Debug::AddListener(
            [this](const std::string& m, const std::string&, Engine::LogType) { lines.push_back(m); });
    }
    // Removed here, before the members are destroyed, so that no later message is written to a
    // dead vector.
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

} // namespace

// The full main version against the authors' check values.
TEST(StelVsop87OrbitTest, ElementsAgreeWithTheCheckValues) {
    // The position in this list is the body number and the position in keys is the element's place
    // in Elements, so neither order may change alone.
    const char* names[8] = {"MERCURY", "VENUS", "EARTH-MOON", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};
    const char* keys[6] = {"a", "l", "k", "h", "q", "p"};
    StelVsop87Orbit orbit(0, 1, 1);
    const auto checks = ReadVsop87Checks();
    for (int body = 0; body < 8; ++body) {
        int dates = 0;
        double worst = 0;
        for (const Vsop87Check& c : checks) {
            if (c.version != "VSOP87" || c.body != names[body]) {
                continue;
            }
            ++dates;
            // The time argument is in millennia from J2000: a date 36525 days later gives 0.1.
            const auto e = Elements(orbit, body, (c.jd - kJ2000) / 365250.0);
            for (std::size_t i = 0; i < 6; ++i) {
                double d = e[i] - c.values.at(keys[i]);
                // Only the longitude is an angle that may differ by whole turns: 6.3 against
                // 0.0168147 is a difference of one turn and becomes almost 0.
                if (i == 1) d = std::remainder(d, 2 * std::numbers::pi);
                worst = std::max(worst, std::fabs(d));
            }
        }
        // Without this count a name that matches no check value would leave worst at 0 and pass.
        EXPECT_EQ(dates, 10) << names[body];
        EXPECT_LT(worst, 1e-9) << names[body]; // the check values carry ten decimals
        std::printf("%-10s largest element difference %.1e\n", names[body], worst);
    }
}

TEST(StelVsop87OrbitTest, TreeTablesAreConsistent) {
    // Every (element, power) slot is used once and the 253 series are all there.
    std::vector<int> seen(253, 0);
    for (int slot : StelVsop87Orbit::vsop87_index_translation_table) {
        // A negative entry marks a slot without a series.
        if (slot >= 0) ++seen[static_cast<std::size_t>(slot)];
    }
    // A series used twice would count 2 and a missing one 0.
    for (int n : seen) EXPECT_EQ(n, 1);
    EXPECT_EQ(StelVsop87Orbit::vsop87_coefficients.size() % 2, 0u);
    EXPECT_EQ(StelVsop87Orbit::vsop87_instructions.back(), 255);
}

TEST(StelVsop87OrbitTest, PlanetsAgreeWithTheSeriesOrbits) {
    struct Case {
        int id;
        const char* key;
        double tolerance; // km, the truncation of the spherical series
    };
    // Body 2 is left out because its elements belong to the Earth and Moon together; the next test
    // deals with that pair.
    const Case cases[] = {{0, "vsop87-mercury", 2e3}, {1, "vsop87-venus", 2e3},  {3, "vsop87-mars", 5e3},
                          {4, "vsop87-jupiter", 2e4}, {5, "vsop87-saturn", 5e4}, {6, "vsop87-uranus", 1e5},
                          {7, "vsop87-neptune", 2e5}};
    for (const Case& c : cases) {
        StelVsop87Orbit compact(c.id, 1, 1);
        auto series = VSOP87Orbits::CreateVSOP87Orbit(c.key);
        for (double jd : {kJ2000, kJ2000 + 8000.25, kJ2000 - 40000.5}) {
            // A new object for each date keeps the interpolation error out of the comparison.
            StelVsop87Orbit fresh(c.id, 1, 1);
            EXPECT_LT(Vector3D::Distance(fresh.positionAtTime(jd), series->positionAtTime(jd)), c.tolerance)
                << c.key << " " << jd;
        }
    }
}

TEST(StelVsop87OrbitTest, EarthFromTheBarycentreWithTheMoon) {
    auto moon = std::make_shared<LunarElp82Orbit>();
    // With a moon the orbit gives the Earth itself; the same id without one gives the barycentre.
    StelVsop87Orbit earth(StelVsop87Orbit::EPHEM_EMB_ID, 365.25, 1.6e8, moon);
    StelVsop87Orbit barycentre(StelVsop87Orbit::EPHEM_EMB_ID, 365.25, 1.6e8);
    auto series = VSOP87Orbits::CreateVSOP87Orbit("vsop87-earth");
    const double jd = kJ2000 + 1234.5;
    const Vector3D e = earth.positionAtTime(jd);
    const Vector3D b = barycentre.positionAtTime(jd);
    // The Earth sits 4670 km or so from the barycentre, opposite the Moon.
    const Vector3D m = moon->positionAtTime(jd);
    // The factor is the Moon's share of the pair's mass: at 384400 km it gives about 4671 km.
    EXPECT_NEAR(Vector3D::Distance(e, b), 0.0121505677733761 * m.magnitude(), 1e-3);
    EXPECT_LT(Vector3D::Dot(e - b, m), 0.0);
    EXPECT_LT(Vector3D::Distance(e, series->positionAtTime(jd)), 2e3);
    // The series describes the Earth, so the same bound that accepts the Earth must reject the
    // barycentre.
    EXPECT_GT(Vector3D::Distance(b, series->positionAtTime(jd)), 2e3);
}

TEST(StelVsop87OrbitTest, HeliocentricVelocityIsTheRateOfThePosition) {
    StelVsop87Orbit orbit(3, 1, 1);
    std::array<double, 3> x0{}, v{}, x1{}, dummy{};
    const double jd = kJ2000 + 300.0;
    orbit.get_planet_helio_coordsv(jd, x0, v, 3);
    // A second object, so that the later position is evaluated afresh and not drawn from the first
    // one's grid.
    StelVsop87Orbit other(3, 1, 1);
    other.get_planet_helio_coordsv(jd + 0.01, x1, dummy, 3);
    // A forward difference over 0.01 days, so v is a rate per day. It is off by about half the
    // acceleration times 0.01, which the bound has to allow for.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR((x1[i] - x0[i]) / 0.01, v[i], 1e-6);
}

TEST(StelVsop87OrbitTest, TheTimeDependentPartFadesOutBeyondSixMillennia) {
    StelVsop87Orbit orbit(0, 1, 1);
    auto k = [&](double t) { return Elements(orbit, 0, t)[2]; };
    // Mercury's k drifts by about -0.0055 per millennium with the perihelion;
    // beyond 6.1 millennia only the periodic part of power 0 is left.
    EXPECT_GT(std::fabs(k(5.99) - k(0)), 0.02);
    // With the drift still present, k would have moved by about 0.044 at 8 millennia, some twenty
    // times this bound.
    EXPECT_LT(std::fabs(k(8.0) - k(0)), 2e-3);
    EXPECT_LT(std::fabs(k(-8.0) - k(0)), 2e-3);
    // The fade is continuous at both of its ends.
    EXPECT_NEAR(k(6.0 - 1e-9), k(6.0 + 1e-9), 1e-9);
    // The fade takes away about 0.033 within 0.1 millennia. At an even rate that is 7e-10 between
    // these two dates, under the bound, while a jump would exceed it.
    EXPECT_NEAR(k(6.1 - 1e-9), k(6.1 + 1e-9), 1e-9);
    EXPECT_NEAR(k(-6.1 - 1e-9), k(-6.1 + 1e-9), 1e-9);
    // Half way, half the drift remains.
    const double drift = k(6.0) - k(6.1 + 1e-9);
    // The value just past 6.1 is the level without drift. The margin of 5 percent leaves room for
    // what changes between the three dates.
    EXPECT_NEAR(k(6.05) - k(6.1 + 1e-9), 0.5 * drift, 0.05 * std::fabs(drift));
    // The secular longitude stays.
    EXPECT_NEAR(Elements(orbit, 0, 8.0)[1] - Elements(orbit, 0, 7.0)[1], StelVsop87Orbit::vsop87_l[0], 1e-3);
}

TEST(StelVsop87OrbitTest, TenDayGrid) {
    const double jd = kJ2000 + 5000.0;
    StelVsop87Orbit orbit(4, 1, 1);
    StelVsop87Orbit exact(4, 1, 1);
    // The first call is exact.
    EXPECT_EQ(Vector3D::Distance(orbit.positionAtTime(jd), exact.positionAtTime(jd)), 0.0);
    // A day later the elements come from the date and the date ten days on.
    StelVsop87Orbit exactLater(4, 1, 1);
    const double gap = Vector3D::Distance(orbit.positionAtTime(jd + 1), exactLater.positionAtTime(jd + 1));
    // A gap of exactly zero would mean that the date was evaluated directly and the grid not used.
    EXPECT_GT(gap, 0.0);
    EXPECT_LT(gap, 50.0);
    // More than two grid steps away the grid restarts: exact again.
    StelVsop87Orbit exactFar(4, 1, 1);
    // The middle point is still jd after the call one day on, and 25 days is more than twice the
    // ten-day step.
    EXPECT_EQ(Vector3D::Distance(orbit.positionAtTime(jd + 25), exactFar.positionAtTime(jd + 25)), 0.0);
}

TEST(StelVsop87OrbitTest, BadDatesAndBodiesAreRefused) {
    LogCapture log;
    StelVsop87Orbit orbit(1, 1, 1);
    // Both arrays start at 1, so the zeros below show that the refused call cleared them.
    std::array<double, 3> xyz{1, 1, 1}, v{1, 1, 1};
    orbit.get_planet_helio_coordsv(0.0, xyz, v, 1);
    EXPECT_EQ(xyz, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(v, (std::array<double, 3>{0, 0, 0}));
    orbit.get_earth_helio_coordsv(-5.0, xyz, v);
    orbit.get_planet_helio_coordsv(std::numeric_limits<double>::quiet_NaN(), xyz, v, 1);
    orbit.get_planet_helio_coordsv(kJ2000, xyz, v, StelVsop87Orbit::EPHEM_PLUTO_ID);
    EXPECT_EQ(xyz, (std::array<double, 3>{0, 0, 0}));
    // One message for each of the four refused calls. The test stops here if the count is wrong,
    // because the lines are indexed next.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "get_planet_helio_coordsv(): bad jd: 0");
    EXPECT_EQ(log.lines[1], "get_earth_helio_coordsv(): bad jd: -5");
    EXPECT_EQ(log.lines[3], "StelVsop87Orbit.GetVsop87OsculatingCoor: no series for body 8");
    // Building an orbit for a body without a series is allowed: its position is the origin, and
    // the period is still the one given to the constructor.
    StelVsop87Orbit pluto(StelVsop87Orbit::EPHEM_PLUTO_ID, 1, 1);
    EXPECT_EQ(pluto.positionAtTime(kJ2000).magnitude(), 0.0);
    EXPECT_EQ(pluto.getPeriod(), 1.0);
}
