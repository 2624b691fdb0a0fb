/*
 * Computes heliocentric positions and velocities from series for the orbital elements of eight
 * bodies. computePosition takes the Earth or the planet route, and both reach
 * GetVsop87OsculatingCoor, which gets the elements by interpolating the results of CalcVsop87Elem
 * and then solves Kepler's equation. The elements of all eight bodies are computed together and
 * kept for the last date. Grid samples, elements and scratch arrays are members, so every
 * evaluation of a new date changes the object.
 */
#include "astronomy/Planets/Celestia/Orbit/StelVsop87Orbit.h"

#include <cmath>
#include <numbers>
#include <string>

#include "astronomy/Planets/Celestia/Orbit/GridInterpolation.h"
#include "astronomy/Planets/Celestia/Orbit/TermTreeWalk.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

// Start value of the grid times and the cached date. No real date equals it, so the first request
// finds no match and computes the elements.
constexpr double kEmpty = -1e100;
constexpr double kKmPerAu = 149597870.7;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Mass of the Moon over the mass of the Earth-Moon system.
constexpr double kMoonMassFraction = 0.0121505677733761;

std::string DateText(double jd) { return Engine::DotNetFormat::ToString(jd); }

} // namespace

StelVsop87Orbit::StelVsop87Orbit(int planetId, double period, double boundingRadius,
                                 std::shared_ptr<LunarElp82Orbit> moonElp82Orbit)
    : t_0(kEmpty), t_1(kEmpty), t_2(kEmpty), vsop87_jd0(kEmpty), _planetId(planetId),
      _moonElp82Orbit(std::move(moonElp82Orbit)), _period(period), _boundingRadius(boundingRadius) {}

// Fills 48 values, six per body in the order a, lambda, k, h, q, p; body 2 therefore starts at
// index 12.
void StelVsop87Orbit::CalcVsop87Elem(double t, std::span<double> elem) {
    for (std::size_t i = 0; i < 12; ++i) {
        _lambda[i] = lambda_0[i] + lambda_1[i] * t;
    }
    LunarElp82Orbit::PrepareElp82bLambdaArray(12, vsop87_max_lambda_factor, _lambda, _cosSinLambda);
    // The tree walk only adds to the accumulators, so sums left from the previous date would leak
    // into this one.
    _accu.fill(0.0);

    WalkTermTree<TermTreeLayout::CountByte>(vsop87_instructions.data(), vsop87_coefficients.data(),
                                            _cosSinLambda.data(), _accu.data(), _stack.data());

    // Beyond 6 millennia the time-dependent part fades out linearly by 6.1.
    const double fade = (6.1 - std::fabs(t)) / 0.1;
    // Each element owns six slots, one per power of t from 0 to 5, and a negative slot means that
    // power is absent. The inner loop is Horner's scheme from power 5 down to 1.
    for (int i = 0; i < VSOP87_DIM; ++i) {
        const int* slots = &vsop87_index_translation_table[static_cast<std::size_t>(i * 6)];
        double S = 0;
        for (int j = 5; j >= 1; --j) {
            const int s = slots[j];
            S = (S +
                 (s >= 0 ? _accu[static_cast<std::size_t>(s)] + vsop87_constants[static_cast<std::size_t>(s)] : 0.0)) *
                t;
        }
        // At |t| = 6.05 the factor is 0.5; up to 6 it is capped at 1, and from 6.1 on the powers 1
        // to 5 drop out.
        if (fade > 0) {
            S *= fade < 1 ? fade : 1.0;
        } else {
            S = 0;
        }
        const int s0 = slots[0];
        // The constant power joins after the fade, so it keeps its full weight at any date.
        if (s0 >= 0) {
            S += _accu[static_cast<std::size_t>(s0)] + vsop87_constants[static_cast<std::size_t>(s0)];
        }
        elem[static_cast<std::size_t>(i)] = S;
    }
    // Index 1 of each body is its mean longitude. Its steady rate is added after the fade as well,
    // so the planets keep circling at far dates.
    for (std::size_t b = 0; b < 8; ++b) {
        elem[b * 6 + 1] += vsop87_l[b] * t;
    }
}

void StelVsop87Orbit::GetVsop87OsculatingCoor(double jde0, double jde, int body, std::array<double, 6>& xyz) {
    if (body < EPHEM_MERCURY_ID || body > EPHEM_NEPTUNE_ID) {
        Engine::Debug::LogError("StelVsop87Orbit.GetVsop87OsculatingCoor: no series for body " + std::to_string(body));
        xyz.fill(0.0);
        return;
    }
    // Asking for another body at the same date reuses the stored elements and skips the series.
    if (jde0 != vsop87_jd0) {
        vsop87_jd0 = jde0;
        // Julian millennia from J2000.0: 3652.5 days after it gives t = 0.01.
        const double t = (jde0 - 2451545.0) / 365250.0;
        InterpolateOnGrid(
            t, DELTA_T, vsop87_elem, VSOP87_DIM,
            [this](double time, std::span<double> elements) { CalcVsop87Elem(time, elements); }, t_0, vsop87_elem_0,
            t_1, vsop87_elem_1, t_2, vsop87_elem_2);
    }
    const double* e = &vsop87_elem[static_cast<std::size_t>(body * 6)];
    const double a = e[0];
    const double lambda = e[1];
    const double k = e[2];
    const double h = e[3];
    const double q = e[4];
    const double p = e[5];
    const double n = std::sqrt(vsop87_mu[static_cast<std::size_t>(body)] / (a * a * a));

    // Moves the mean longitude on by the days between the two dates; when they are equal, as from
    // GetVsop87Coor, nothing is added.
    const double L = std::fmod(lambda + n * (jde - jde0), kTwoPi);
    double Le = L - k * std::sin(L) + h * std::cos(L);
    for (int i = 0; i < MaxKeplerSteps; ++i) {
        const double dLe = (L - Le + k * std::sin(Le) - h * std::cos(Le)) / (1.0 - k * std::cos(Le) - h * std::sin(Le));
        Le += dLe;
        // Written as a negation so that a NaN step also ends the loop.
        if (!(std::fabs(dLe) > 1e-14)) {
            break;
        }
    }

    const double phi = std::sqrt(1.0 - k * k - h * h);
    const double psi = 1.0 / (1.0 + phi);
    const double cosLe = std::cos(Le);
    const double sinLe = std::sin(Le);
    const double dlf = -k * sinLe + h * cosLe;
    const double x1 = a * (cosLe - k - psi * dlf * h);
    const double y1 = a * (sinLe - h + psi * dlf * k);

    const double rtp = 1.0 - 2.0 * p * p;
    const double rtq = 1.0 - 2.0 * q * q;
    const double rdg = 2.0 * p * q;
    const double dwho = 2.0 * std::sqrt(1.0 - q * q - p * p);
    xyz[0] = x1 * rtp + y1 * rdg;
    xyz[1] = x1 * rdg + y1 * rtq;
    xyz[2] = (-x1 * p + y1 * q) * dwho;

    // 1 + rsam1 is the distance over a. With k = 0.2, h = 0 and Le = 0 the distance is 0.8a and H
    // is 1.25·a·n.
    const double rsam1 = -k * cosLe - h * sinLe;
    const double H = a * n / (1.0 + rsam1);
    const double vx1 = H * (-sinLe - psi * rsam1 * h);
    const double vy1 = H * (cosLe + psi * rsam1 * k);
    xyz[3] = vx1 * rtp + vy1 * rdg;
    xyz[4] = vx1 * rdg + vy1 * rtq;
    xyz[5] = (-vx1 * p + vy1 * q) * dwho;
}

void StelVsop87Orbit::GetVsop87Coor(double jde, int body, std::array<double, 6>& xyz) {
    GetVsop87OsculatingCoor(jde, jde, body, xyz);
}

void StelVsop87Orbit::get_planet_helio_coordsv(double jd, std::array<double, 3>& xyz, std::array<double, 3>& xyzdot,
                                               int planetId) {
    // Cleared first, so a refused date leaves zeros and not the caller's old values.
    xyz = {0, 0, 0};
    xyzdot = {0, 0, 0};
    // A non-finite date would also keep the Kepler iteration from converging.
    if (!(jd > 0) || !std::isfinite(jd)) {
        Engine::Debug::LogError("get_planet_helio_coordsv(): bad jd: " + DateText(jd));
        return;
    }
    GetVsop87Coor(jd, planetId, _coordinates);
    xyz = {_coordinates[0], _coordinates[1], _coordinates[2]};
    xyzdot = {_coordinates[3], _coordinates[4], _coordinates[5]};
}

void StelVsop87Orbit::get_earth_helio_coordsv(double jd, std::array<double, 3>& xyz, std::array<double, 3>& xyzdot) {
    xyz = {0, 0, 0};
    xyzdot = {0, 0, 0};
    if (!(jd > 0) || !std::isfinite(jd)) {
        Engine::Debug::LogError("get_earth_helio_coordsv(): bad jd: " + DateText(jd));
        return;
    }
    GetVsop87Coor(jd, EPHEM_EMB_ID, _coordinates);
    xyz = {_coordinates[0], _coordinates[1], _coordinates[2]};
    xyzdot = {_coordinates[3], _coordinates[4], _coordinates[5]};
    if (_moonElp82Orbit) {
        // The lunar orbit answers in km along (X, Z, -Y).
        const Vector3D moon = _moonElp82Orbit->positionAtTime(jd);
        // Undoes the axis order, then moves from the barycentre away from the Moon. A Moon 384400
        // km out along x shifts the Earth by about 4671 km towards -x.
        xyz[0] -= kMoonMassFraction * moon.x / kKmPerAu;
        xyz[1] -= kMoonMassFraction * -moon.z / kKmPerAu;
        xyz[2] -= kMoonMassFraction * moon.y / kKmPerAu;
    }
}

Vector3D StelVsop87Orbit::computePosition(double jd) {
    std::array<double, 3> xyz{};
    std::array<double, 3> xyzdot{};
    if (_planetId == EPHEM_EMB_ID) {
        get_earth_helio_coordsv(jd, xyz, xyzdot);
    } else {
        get_planet_helio_coordsv(jd, xyz, xyzdot, _planetId);
    }
    return Vector3D(xyz[0] * kKmPerAu, xyz[2] * kKmPerAu, -xyz[1] * kKmPerAu);
}

} // namespace Morvane::Astronomy::Planets::Celestia
