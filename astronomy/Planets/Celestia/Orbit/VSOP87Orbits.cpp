/*
 * Turns the VSOP87 term tables into positions in kilometres. CreateVSOP87Orbit looks a name up in
 * a fixed table, builds a spherical or a rectangular orbit and wraps it in a MixedOrbit. For a
 * position, computePosition converts the Julian date to millennia from J2000, evaluates three
 * coordinates through SumPowers, which calls SumSeries for each power of time, and puts the result
 * into Y-up axes. The orbits hold spans, not copies, so the tables must outlive them.
 */
#include "astronomy/Planets/Celestia/Orbit/VSOP87Orbits.h"

#include <cmath>
#include <numbers>

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Orbit/MixedOrbit.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsEarth.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsJupiter.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMars.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsMercury.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsNeptune.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSaturn.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsSun.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsUranus.h"
#include "astronomy/Planets/Celestia/Orbit/VSOP87OrbitsVenus.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kKmPerAu = 149597870.7;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerMillennium = 365250.0;
constexpr double kSolarMass = 1.989e30; // kg, for the Keplerian continuations

// One row of the name table. With rectangular false, a, b and c hold longitude, latitude and
// radius; with it true they hold X, Y and Z, so the flag and the order of the spans must agree.
// The period is in days.
struct Key {
    std::string_view name;
    std::span<const VSOPSeries> a, b, c;
    double period;
    double boundingRadius;
    int lastYear;
    bool rectangular;
};

} // namespace

double VSOP87Orbits::SumSeries(std::span<const double> terms, double t, SeriesPath path) {
    if (path == SeriesPath::Vectorised) {
        return SeriesSum::Cosines(terms, t);
    }
    double sum = 0;
    // Integer division drops an incomplete triple at the end: 7 values give n = 2, and the last
    // one is not read.
    const std::size_t n = terms.size() / 3;
    const double* p = terms.data();
    for (std::size_t i = 0; i < n; ++i, p += 3) {
        sum += p[0] * std::cos(p[1] + p[2] * t);
    }
    return sum;
}

// A series' place in the span is its power of t, so the order must not change. At t = 0.02 the
// factors run 1, 0.02, 0.0004; at J2000 itself only the first series counts. An empty span gives
// 0.
double VSOP87Orbits::SumPowers(std::span<const VSOPSeries> series, double t, SeriesPath path) {
    double sum = 0;
    double p = 1;
    for (const VSOPSeries& s : series) {
        sum += p * SumSeries(s.terms, t, path);
        p *= t;
    }
    return sum;
}

VSOP87Orbits::VSOP87Orbit::VSOP87Orbit(std::span<const VSOPSeries> vsL_, std::span<const VSOPSeries> vsB_,
                                       std::span<const VSOPSeries> vsR_, double period_, double boundingRadius_)
    : vsL(vsL_), vsB(vsB_), vsR(vsR_), period(period_), boundingRadius(boundingRadius_) {}

Vector3D VSOP87Orbits::VSOP87Orbit::computePosition(double jd) {
    // The frequencies are per millennium, so t must be too: jd 2455197.5 is 3652.5 days after
    // J2000 and gives t = 0.01.
    const double t = (jd - kJ2000) / kDaysPerMillennium;
    const double l = SumPowers(vsL, t);
    const double b = SumPowers(vsB, t);
    const double r = SumPowers(vsR, t) * kKmPerAu;
    // The same as (r cos b cos l, r sin b, -r cos b sin l): (X, Z, -Y) of the ecliptic.
    const double lon = l + std::numbers::pi;
    // Each shift flips a sign: cos(l + pi) is -cos l and sin(b - pi/2) is -cos b, so their product
    // is cos b cos l again.
    const double lat = b - std::numbers::pi / 2;
    return Vector3D(r * std::cos(lon) * std::sin(lat), r * std::cos(lat), -r * std::sin(lon) * std::sin(lat));
}

VSOP87Orbits::VSOP87OrbitRect::VSOP87OrbitRect(std::span<const VSOPSeries> vsX_, std::span<const VSOPSeries> vsY_,
                                               std::span<const VSOPSeries> vsZ_, double period_, double boundingRadius_)
    : vsX(vsX_), vsY(vsY_), vsZ(vsZ_), period(period_), boundingRadius(boundingRadius_) {}

Vector3D VSOP87Orbits::VSOP87OrbitRect::computePosition(double jd) {
    const double t = (jd - kJ2000) / kDaysPerMillennium;
    const double x = SumPowers(vsX, t) * kKmPerAu;
    const double y = SumPowers(vsY, t) * kKmPerAu;
    const double z = SumPowers(vsZ, t) * kKmPerAu;
    // Same axes as the spherical orbit: ecliptic Z becomes up, and Y is negated to keep the frame
    // right-handed.
    return Vector3D(x, z, -y);
}

std::unique_ptr<Orbit> VSOP87Orbits::CreateVSOP87Orbit(std::string_view name) {
    // The Sun's period of 0 makes VSOP87OrbitRect report itself as not periodic. The planets'
    // periods are years times 365.25, so Jupiter's is 4331.865 days.
    static const Key keys[] = {
        {"vsop87-mercury", VSOP87OrbitsMercury::mercury_L, VSOP87OrbitsMercury::mercury_B,
         VSOP87OrbitsMercury::mercury_R, 0.2408 * 365.25, 6.0e7, 4000, false},
        {"vsop87-venus", VSOP87OrbitsVenus::venus_L, VSOP87OrbitsVenus::venus_B, VSOP87OrbitsVenus::venus_R,
         0.6152 * 365.25, 1.0e8, 4000, false},
        {"vsop87-earth", VSOP87OrbitsEarth::earth_L, VSOP87OrbitsEarth::earth_B, VSOP87OrbitsEarth::earth_R, 365.25,
         1.6e8, 4000, false},
        {"vsop87-mars", VSOP87OrbitsMars::mars_L, VSOP87OrbitsMars::mars_B, VSOP87OrbitsMars::mars_R, 1.8809 * 365.25,
         2.4e8, 4000, false},
        {"vsop87-jupiter", VSOP87OrbitsJupiter::jupiter_L, VSOP87OrbitsJupiter::jupiter_B,
         VSOP87OrbitsJupiter::jupiter_R, 11.86 * 365.25, 8.0e8, 4000, false},
        {"vsop87-saturn", VSOP87OrbitsSaturn::saturn_L, VSOP87OrbitsSaturn::saturn_B, VSOP87OrbitsSaturn::saturn_R,
         29.4577 * 365.25, 1.5e9, 4000, false},
        {"vsop87-uranus", VSOP87OrbitsUranus::uranus_L, VSOP87OrbitsUranus::uranus_B, VSOP87OrbitsUranus::uranus_R,
         84.0139 * 365.25, 3.0e9, 4000, false},
        {"vsop87-neptune", VSOP87OrbitsNeptune::neptune_L, VSOP87OrbitsNeptune::neptune_B,
         VSOP87OrbitsNeptune::neptune_R, 164.793 * 365.25, 4.7e9, 4000, false},
        {"vsop87-sun", VSOP87OrbitsSun::sun_X, VSOP87OrbitsSun::sun_Y, VSOP87OrbitsSun::sun_Z, 0, 2.0e6, 6000, true},
    };
    for (const Key& k : keys) {
        if (k.name != name) {
            continue;
        }
        std::unique_ptr<Orbit> series;
        if (k.rectangular) {
            series = std::make_unique<VSOP87OrbitRect>(k.a, k.b, k.c, k.period, k.boundingRadius);
        } else {
            series = std::make_unique<VSOP87Orbit>(k.a, k.b, k.c, k.period, k.boundingRadius);
        }
        // The wrapper takes ownership of the series orbit, which is null after the move.
        return std::make_unique<MixedOrbit>(std::move(series), AstroConstants::YearToJD(-4000),
                                            AstroConstants::YearToJD(k.lastYear), kSolarMass);
    }
    return nullptr;
}

} // namespace Morvane::Astronomy::Planets::Celestia
