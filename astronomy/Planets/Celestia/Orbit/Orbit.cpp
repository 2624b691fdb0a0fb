/*
 * Provides the almanac arithmetic that analytic orbits share: angle reduction, obliquity,
 * nutation, precession, Kepler's equation and perturbed planet positions. Apart from one pair, the
 * functions keep no state between calls. That pair communicates through gPlanetElements:
 * computePlanetElements writes a planet's mean elements for a date, and computePlanetCoords turns
 * them into longitude, latitude and distance. The first must therefore run before the second, on
 * the same thread and for the same planet and date.
 */
#include "astronomy/Planets/Celestia/Orbit/Orbit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "astronomy/AstroConstants.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kPi = std::numbers::pi;

// Keeps the sign of u: 1.25 gives 0.25 and -1.25 gives -0.25. Dropping whole revolutions before
// the factor 360 keeps the angles small, but a date before the epoch can still yield a negative
// one.
double Frac(double u) { return u - std::trunc(u); }

double Cubic(const double* c, double t) { return c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t; }

} // namespace

// Columns: 0-3 mean longitude (deg; rev per century; deg per century^2, ^3),
// 4-7 longitude of perihelion, 8-11 eccentricity, 12-15 inclination,
// 16-19 longitude of the node, 20 semi-major axis (AU), 21 angular diameter
// at 1 AU (arcsec), 22 visual magnitude at 1 AU.
const double Orbit::gElements[8][23] = {
    {178.179078, 415.2057519, 0.0003011, 0, 75.899697, 1.5554889, 0.0002947, 0, 0.20561421, 2.046e-05, 3e-08, 0,
     7.002881,   0.0018608,   -1.83e-05, 0, 47.145944, 1.1852083, 0.0001739, 0, 0.3870986,  6.74,      -0.42},
    {342.767053, 162.5533664, 0.0003097, 0, 130.163833, 1.4080361, -0.0009764, 0, 0.00682069, -4.774e-05, 9.1e-08, 0,
     3.393631,   0.0010058,   -1e-06,    0, 75.779647,  0.89985,   0.00041,    0, 0.7233316,  16.92,      -4.4},
    {293.737334, 53.17137642, 0.0003107, 0,         334.218203, 1.8407584, 0.0001299, -1.19e-06,
     0.0933129,  9.2064e-05,  7.7e-08,   0,         1.850333,   -0.000675, 1.26e-05,  0,
     48.786442,  0.7709917,   -1.4e-06,  -5.33e-06, 1.5236883,  9.36,      -1.52},
    {238.049257, 8.434172183, 0.0003347,  -1.65e-06, 12.720972, 1.6099617,  0.00105627, -3.43e-06,
     0.04833475, 0.00016418,  -4.676e-07, -1.7e-09,  1.308736,  -0.0056961, 3.9e-06,    0,
     99.443414,  1.01053,     0.00035222, -8.51e-06, 5.202561,  196.74,     -9.4},
    {266.564377, 3.398638567, 0.0003245,   -5.8e-06,  91.098214, 1.9584158,  0.00082636, 4.61e-06,
     0.05589232, -0.0003455,  -7.28e-07,   7.4e-10,   2.492519,  -0.0039189, -1.549e-05, 4e-08,
     112.790414, 0.8731951,   -0.00015218, -5.31e-06, 9.554747,  165.6,      -8.88},
    {244.19747, 1.194065406, 0.000316,  -6e-07, 171.548692, 1.4844328, 0.0002372, -6.1e-07,
     0.0463444, -2.658e-05,  7.7e-08,   0,      0.772464,   0.0006253, 3.95e-05,  0,
     73.477111, 0.4986678,   0.0013117, 0,      19.21814,   65.8,      -7.19},
    {84.457994,  0.6107942056, 0.0003205,  -6e-07,     46.727364, 1.4245744,  0.00039082, -6.05e-07,
     0.00899704, 6.33e-06,     -2e-09,     0,          1.779242,  -0.0095436, -9.1e-06,   0,
     130.681389, 1.098935,     0.00024987, -4.718e-06, 30.10957,  62.2,       -6.87},
    {95.3113544, 0.3980332167, 0, 0, 224.017, 0,       0,   0, 0.25515, 0, 0, 0, 17.1329, 0, 0,
     0,          110.191,      0, 0, 0,       39.8151, 8.2, -1},
};

// Row layout: mean longitude (deg), daily motion (deg), longitude of perihelion, eccentricity,
// inclination, node, semi-major axis (AU), angular diameter, magnitude. A row holds zeros until
// computePlanetElements fills it on this thread.
constinit thread_local double Orbit::gPlanetElements[8][9] = {};

// Expects a positive y. With y = 360, 370 gives 370 - 1 * 360 = 10, and -30 gives -30 + (0 + 1) *
// 360 = 330.
double Orbit::Pfmod(double x, double y) {
    const double q = std::floor(std::fabs(x / y));
    return x >= 0 ? x - q * y : x + (q + 1) * y;
}

double Orbit::Obliquity(double t) {
    // The polynomial is in arcseconds, hence the 3600. For t = 1 it is about 46.849, which lowers
    // the angle from 23.45229 to 23.43928 degrees.
    return (23.45229444 - (46.845 * t + 0.0059 * t * t - 0.00181 * t * t * t) / 3600.0) * AstroConstants::DegToRad;
}

// Note the output order: the obliquity term deps comes before the longitude term dpsi. Both are
// returned in radians.
void Orbit::Nutation(double t, double& deps, double& dpsi) {
    const double t2 = t * t;
    const double ls = 279.697 + 0.000303 * t2 + 360.0 * Frac(100.0021358 * t);
    const double ld = 270.434 - 0.001133 * t2 + 360.0 * Frac(1336.855231 * t);
    double ms = 358.476 - 0.00015 * t2 + 360.0 * Frac(99.99736056000026 * t);
    double md = 296.105 + 0.009192 * t2 + 360.0 * Frac(1325.552359 * t);
    double nm = 259.183 + 0.002078 * t2 - 360.0 * Frac(5.372616667 * t);

    // From here nm, ms and md are radians, while ls and ld stay in degrees and enter the series
    // only through their doubled, converted forms tls and tld.
    nm *= AstroConstants::DegToRad;
    ms *= AstroConstants::DegToRad;
    md *= AstroConstants::DegToRad;
    const double tls = 2.0 * ls * AstroConstants::DegToRad;
    const double tld = 2.0 * ld * AstroConstants::DegToRad;
    const double tnm = 2.0 * nm;

    const double psi = (-17.2327 - 0.01737 * t) * std::sin(nm) + (-1.2729 - 0.00013 * t) * std::sin(tls) +
                       0.2088 * std::sin(tnm) - 0.2037 * std::sin(tld) + (0.1261 - 0.00031 * t) * std::sin(ms) +
                       0.0675 * std::sin(md) - (0.0497 - 0.00012 * t) * std::sin(tls + ms) -
                       0.0342 * std::sin(tld - nm) - 0.0261 * std::sin(tld + md) + 0.0214 * std::sin(tls - ms) -
                       0.0149 * std::sin(tls - tld + md) + 0.0124 * std::sin(tls - nm) + 0.0114 * std::sin(tld - md);
    const double eps = (9.21 + 0.00091 * t) * std::cos(nm) + (0.5522 - 0.00029 * t) * std::cos(tls) -
                       0.0904 * std::cos(tnm) + 0.0884 * std::cos(tld) + 0.0216 * std::cos(tls + ms) +
                       0.0183 * std::cos(tld - nm) + 0.0113 * std::cos(tld + md) - 0.0093 * std::cos(tls - ms) -
                       0.0066 * std::cos(tls - nm);

    dpsi = psi / 3600.0 * AstroConstants::DegToRad;
    deps = eps / 3600.0 * AstroConstants::DegToRad;
}

void Orbit::EclipticToEquatorial(double /*t*/, double eclLat, double eclLon, double& RA, double& dec) {
    double deps = 0;
    double dpsi = 0;
    Nutation(0.0, deps, dpsi);
    const double eps = Obliquity(0.0) + deps;
    const double sinEps = std::sin(eps);
    const double cosEps = std::cos(eps);

    double cosLat = std::cos(eclLat);
    // Bounds the divisor so that tanLat stays finite at the ecliptic poles.
    if (std::fabs(cosLat) < 1e-20) {
        cosLat = 1e-20;
    }
    const double tanLat = std::sin(eclLat) / cosLat;
    dec = std::asin(std::sin(eclLat) * cosEps + cosLat * sinEps * std::sin(eclLon));
    double ra = std::atan((std::sin(eclLon) * cosEps - tanLat * sinEps) / std::cos(eclLon));
    // atan covers only the half turn around zero. The cosines of right ascension and ecliptic
    // longitude share their sign, so a negative one selects the other half: longitude 180 degrees
    // at latitude 0 gives atan near 0, then 180.
    if (std::cos(eclLon) < 0) {
        ra += kPi;
    }
    RA = Pfmod(ra, 2.0 * kPi);
}

// Rotates by three precession angles built from the start epoch T and the interval tau, both in
// Julian centuries, with T counted from J2000. Equal dates make all three angles zero. The
// resulting a is not wrapped to a positive range, so an input of 270 degrees then comes back as
// -90.
void Orbit::EpochConvert(double jdFrom, double jdTo, double a0, double d0, double& a, double& d) {
    const double T = (jdFrom - AstroConstants::J2000) / 36525.0;
    const double tau = (jdTo - jdFrom) / 36525.0;
    const double arcsec = AstroConstants::DegToRad / 3600.0;
    const double common = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
    const double zeta = (common * tau + (0.30188 - 0.000344 * T) * tau * tau + 0.017998 * tau * tau * tau) * arcsec;
    const double z = (common * tau + (1.09468 + 0.000066 * T) * tau * tau + 0.018203 * tau * tau * tau) * arcsec;
    const double theta = ((2004.3109 - 0.8533 * T - 0.000217 * T * T) * tau - (0.42665 + 0.000217 * T) * tau * tau -
                          0.041833 * tau * tau * tau) *
                         arcsec;

    const double A = std::cos(d0) * std::sin(a0 + zeta);
    const double B = std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) - std::sin(theta) * std::sin(d0);
    const double C = std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) + std::cos(theta) * std::sin(d0);
    a = std::atan2(A, B) + z;
    d = std::asin(C);
}

double Orbit::meanAnomalySun(double t) {
    return (358.47583 + 360.0 * Frac(99.99736042 * t) - (1.5e-4 + 3.3e-6 * t) * t * t) * AstroConstants::DegToRad;
}

// Solves E - e sin E = M by Newton's method and needs an eccentricity below 1. For e = 0.1 and M =
// 1 the first step moves E from 1 to about 1.089. The loop ends once the residual measured before
// the latest correction is within 1.745e-8 radians, or after 20 steps.
void Orbit::anomaly(double meanAnomaly, double eccentricity, double& trueAnomaly, double& eccentricAnomaly) {
    const double e = eccentricity;
    double E = meanAnomaly - 2.0 * kPi * std::trunc(meanAnomaly / (2.0 * kPi));
    double error = 1.0;
    for (int steps = 0; std::fabs(error) > 1.745e-8 && steps < 20; ++steps) {
        error = E - e * std::sin(E) - meanAnomaly;
        E -= error / (1.0 - e * std::cos(E));
    }
    eccentricAnomaly = E;
    trueAnomaly = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(E / 2.0));
}

void Orbit::computePlanetElements(double t, std::span<const int> planets) {
    for (int p : planets) {
        // A bad index is logged and skipped, so the remaining planets in the span are still
        // computed.
        if (p < 0 || p >= 8) {
            Engine::Debug::LogError("Orbit.computePlanetElements: no element row " + std::to_string(p));
            continue;
        }
        const double* r = gElements[p];
        double* out = gPlanetElements[p];
        // Column 1 counts revolutions per century, so its whole turns are dropped before the slow
        // terms are added in degrees.
        out[0] = Pfmod(r[0] + 360.0 * Frac(r[1] * t) + (r[2] + r[3] * t) * t * t, 360.0);
        out[1] = r[1] * 0.009856263 + (r[2] + r[3]) / 36525.0;
        out[2] = Cubic(r + 4, t);
        out[3] = Cubic(r + 8, t);
        out[4] = Cubic(r + 12, t);
        out[5] = Cubic(r + 16, t);
        out[6] = r[20];
        out[7] = r[21];
        out[8] = r[22];
    }
}

// The corrections differ in unit: map, dhl, dm and dml are radians, dl is degrees, da and dr are
// AU, and ds is added to the eccentricity. Longitude and latitude come out in radians, distance in
// kilometres.
void Orbit::computePlanetCoords(int p, double map, double da, double dhl, double dl, double dm, double dml, double dr,
                                double ds, double& eclLong, double& eclLat, double& distance) {
    if (p < 0 || p >= 8) {
        Engine::Debug::LogError("Orbit.computePlanetCoords: no element row " + std::to_string(p));
        eclLong = eclLat = distance = 0;
        return;
    }
    const double* pe = gPlanetElements[p];
    const double s = pe[3] + ds;
    double nu = 0;
    double E = 0;
    anomaly(map + dm, s, nu, E);
    double r = (pe[6] + da) * (1.0 - s * s) / (1.0 + s * std::cos(nu));
    // dm has already shifted the true anomaly through Kepler's equation, so it is taken out again
    // here, leaving dml as the shift of the mean longitude.
    const double lp = nu + pe[2] * AstroConstants::DegToRad + (dml - dm);
    const double om = pe[5] * AstroConstants::DegToRad;
    const double lo = lp - om;
    const double inc = pe[4] * AstroConstants::DegToRad;
    r += dr;
    eclLat = std::asin(std::sin(lo) * std::sin(inc)) + dhl;
    double lon = std::atan(std::sin(lo) * std::cos(inc) / std::cos(lo)) + om + dl * AstroConstants::DegToRad;
    // Restores the quadrant that atan loses: with no inclination, lo = 120 degrees gives -60, and
    // the half turn brings it back to 120.
    if (std::cos(lo) < 0) {
        lon += kPi;
    }
    eclLong = Pfmod(lon, 2.0 * kPi);
    distance = r * AstroConstants::KmPerAu;
}

// x2, x3 and x4 advance by about 8.43, 3.39 and 1.19 revolutions per century, close to the
// Jupiter, Saturn and Uranus rates in gElements. x5 and x6 combine the wrapped values and are not
// wrapped themselves, so they can be negative or exceed a full turn.
void Orbit::AuxJSun(double t, double& x1, double& x2, double& x3, double& x4, double& x5, double& x6) {
    x1 = t / 5.0 + 0.1;
    x2 = Pfmod(4.14473 + 52.9691 * t, 2.0 * kPi);
    x3 = Pfmod(4.641118 + 21.32991 * t, 2.0 * kPi);
    x4 = Pfmod(4.250177 + 7.478172 * t, 2.0 * kPi);
    x5 = 5.0 * x3 - 2.0 * x2;
    x6 = 2.0 * x2 - 6.0 * x3 + 3.0 * x4;
}

} // namespace Morvane::Astronomy::Planets::Celestia
