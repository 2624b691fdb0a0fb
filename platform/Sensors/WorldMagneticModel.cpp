/*
 * Evaluates a spherical-harmonic magnetic field at a point and date, and turns Unix times into the
 * decimal years it takes. Evaluate clamps the year, converts the position to geocentric form,
 * builds the Legendary tables by recursion, sums the coefficient series, and rotates the result
 * back to the geodetic frame. The tables must be complete before the sum, which reads
 * kCoefficients strictly in order. The one state kept between calls is the atomic flag that limits
 * the out-of-span log.
 */
#include "platform/Sensors/WorldMagneticModel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/Core/Debug.h"

namespace Engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
// WGS-84 ellipsoid and the model's reference radius, km.
constexpr double kA = 6378.137;
constexpr double kF = 1.0 / 298.257223563;
constexpr double kE2 = kF * (2.0 - kF);
constexpr double kRef = 6371.2;
constexpr int kN = WorldMagneticModel::kDegree;

double ClampYear(double year) {
    double lo = WorldMagneticModel::kEpoch, hi = lo + WorldMagneticModel::kSpanYears;
    // NaN fails both comparisons, so it reaches the return below, where it is mapped to the epoch
    // because std::clamp would hand it back unchanged.
    if (year >= lo && year <= hi) return year;
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        Debug::Log("WorldMagneticModel: year " + std::to_string(year) + " is outside the model's span, clamped");
    return std::isnan(year) ? lo : std::clamp(year, lo, hi);
}

} // namespace

WorldMagneticModel::Field WorldMagneticModel::Evaluate(double latitudeDeg, double longitudeDeg, double heightMetres,
                                                       double decimalYear) {
    double dt = ClampYear(decimalYear) - kEpoch;
    double lat = std::clamp(latitudeDeg, -90.0, 90.0) * kDeg, lon = longitudeDeg * kDeg, h = heightMetres / 1000.0;

    // Geodetic to geocentric.
    double sl = std::sin(lat), cl = std::cos(lat);
    // Radius of curvature in the prime vertical. At the equator sl is 0, so rc is kA and, at
    // height 0, p is 6378.137 and zc is 0.
    double rc = kA / std::sqrt(1.0 - kE2 * sl * sl);
    double p = (rc + h) * cl, zc = (rc * (1.0 - kE2) + h) * sl;
    double r = std::hypot(p, zc);
    double latc = std::atan2(zc, p);
    double s = std::sin(latc), c = std::cos(latc);

    // P[n][m] Schmidt semi-normalised functions of sin(latc), dP their
    // derivatives by latc, Q = P / cos(latc) built by the same recursion from
    // seeds without one factor of cos, so the east component stays finite at
    // the poles.
    double P[kN + 1][kN + 1] = {}, dP[kN + 1][kN + 1] = {}, Q[kN + 1][kN + 1] = {};
    P[0][0] = 1.0;
    for (int m = 1; m <= kN; ++m) {
        // The sectoral factor is 1 for m = 1 and sqrt(3/4) for m = 2, which makes P[2][2] = 0.866
        // * c * c.
        double k = m == 1 ? 1.0 : std::sqrt((2.0 * m - 1.0) / (2.0 * m));
        P[m][m] = k * c * P[m - 1][m - 1];
        dP[m][m] = k * (c * dP[m - 1][m - 1] - s * P[m - 1][m - 1]);
        Q[m][m] = m == 1 ? 1.0 : k * c * Q[m - 1][m - 1];
    }
    for (int m = 0; m <= kN; ++m)
        for (int n = m + 1; n <= kN; ++n) {
            // Each column climbs from its diagonal, so the rows n - 1 and n - 2 are ready. For n =
            // 2, m = 0, a is 1.5 and b is 0.5, giving P = (3 * s * s - 1) / 2.
            double a = (2.0 * n - 1.0) / std::sqrt(double(n * n - m * m));
            double b = n - 2 >= m ? std::sqrt(double((n - 1) * (n - 1) - m * m) / double(n * n - m * m)) : 0.0;
            double p2 = n - 2 >= m ? P[n - 2][m] : 0.0, dp2 = n - 2 >= m ? dP[n - 2][m] : 0.0;
            double q2 = n - 2 >= m ? Q[n - 2][m] : 0.0;
            P[n][m] = a * s * P[n - 1][m] - b * p2;
            dP[n][m] = a * (c * P[n - 1][m] + s * dP[n - 1][m]) - b * dp2;
            Q[n][m] = a * s * Q[n - 1][m] - b * q2;
        }

    double cosm[kN + 1], sinm[kN + 1];
    for (int m = 0; m <= kN; ++m) {
        cosm[m] = std::cos(m * lon);
        sinm[m] = std::sin(m * lon);
    }
    double xc = 0, yc = 0, zcomp = 0;
    double ratio = kRef / r;
    double rn = ratio * ratio; // (a/r)^(n+2) starts at n = 0
    // Runs through (1,0), (1,1), (2,0) and so on without reading the n and m stored in the table,
    // so the coefficients must keep that order; degree 12 uses 90 of them.
    int i = 0;
    for (int n = 1; n <= kN; ++n) {
        // Multiplied before use, so degree 1 gets ratio cubed.
        rn *= ratio;
        for (int m = 0; m <= n; ++m, ++i) {
            const Coefficient& k = kCoefficients[i];
            double g = k.g + dt * k.gDot, hh = k.h + dt * k.hDot;
            double gc = g * cosm[m] + hh * sinm[m];
            xc -= rn * gc * dP[n][m];
            yc += rn * m * (g * sinm[m] - hh * cosm[m]) * Q[n][m];
            zcomp -= rn * (n + 1) * gc * P[n][m];
        }
    }
    // Geocentric to geodetic components.
    double psi = latc - lat;
    Field f;
    f.x = xc * std::cos(psi) - zcomp * std::sin(psi);
    f.y = yc;
    f.z = xc * std::sin(psi) + zcomp * std::cos(psi);
    f.declination = std::atan2(f.y, f.x) / kDeg;
    f.inclination = std::atan2(f.z, std::hypot(f.x, f.y)) / kDeg;
    return f;
}

double WorldMagneticModel::DecimalYear(double unixSeconds) {
    // Floor rather than truncation keeps times before 1970 right: -0.5 becomes second -1 plus a
    // fraction of 0.5.
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    double days = leap ? 366.0 : 365.0;
    double intoYear = tm.tm_yday * 86400.0 + tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec +
                      (unixSeconds - std::floor(unixSeconds));
    // Day 183 of a leap year at midnight gives 183 / 366, so 2024 yields 2024.5.
    return year + intoYear / (days * 86400.0);
}

} // namespace Engine
