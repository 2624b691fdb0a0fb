/*
 * Turns a Julian date into the position of one of four moons by summing trigonometric series into
 * six orbital elements, solving Kepler's equation and rotating the result into the output frame.
 * computePosition checks the index and calls GetL12Coor, which runs SumElements and then elem2pv.
 * Both steps work in the member _getL12CoorTemp, so each evaluation overwrites the elements that
 * LastElements hands out.
 */
#include "astronomy/Planets/Celestia/Orbit/StelL12Orbit.h"

#include <cmath>
#include <span>

#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double Periods[4] = {1.769138, 3.5511810791, 7.154553, 16.689018};
constexpr double BoundingRadii[4] = {507994.8, 813600.0, 1284000.0, 2268000.0};
constexpr double TwoPi = 6.283185307179586;

bool ValidId(int id) { return id >= 0 && id < 4; }

} // namespace

// Stored row by row: GetL12Coor takes three consecutive values as the row for one output axis.
// Reading it by columns would apply the inverse rotation.
const double StelL12Orbit::L1toVsop87[9] = {
    0.9994327815023906,   0.030395509933907813, -0.014499249437558434, -0.03089770442223672, 0.9988822846893228,
    -0.03577028369016394, 0.013395787391225667, 0.036197987647056104,  0.9992548516622137,
};

StelL12Orbit::StelL12Orbit(int id) : _id(id) {}

double StelL12Orbit::getPeriod() const { return ValidId(_id) ? Periods[_id] : 0.0; }

double StelL12Orbit::getBoundingRadius() const { return ValidId(_id) ? BoundingRadii[_id] : 0.0; }

// k and h are the eccentricity times the cosine and sine of the pericentre longitude; q and p are
// the sine of half the inclination times the cosine and sine of the node longitude. This form
// stays defined for circular or uninclined orbits, where those longitudes are not.
int StelL12Orbit::elem2pv(double mu, const double elem[6], double xv[2][3]) {
    const double a = elem[0], lambda = elem[1], k = elem[2], h = elem[3], q = elem[4], p = elem[5];
    double F = lambda + k * std::sin(lambda) - h * std::cos(lambda);
    double dF;
    // Converges in a few steps for these small eccentricities; the bound only
    // guards against a last-bit oscillation that would never end.
    int steps = 0;
    // Newton's method on Kepler's equation for the eccentric longitude F. The divisor stays
    // positive as long as k² + h² is below 1.
    do {
        dF = (lambda - F + k * std::sin(F) - h * std::cos(F)) / (1.0 - k * std::cos(F) - h * std::sin(F));
        F += dF;
    } while (std::abs(dF) > 1e-12 && ++steps < 100);
    const double cosF = std::cos(F), sinF = std::sin(F);
    const double phi = 1.0 / (1.0 + std::sqrt(1.0 - k * k - h * h));
    const double psi = h * cosF - k * sinF;
    const double X1 = a * (cosF - k - h * phi * psi);
    const double Y1 = a * (sinF - h + k * phi * psi);
    // Tilts the orbital plane without changing lengths. With q = 0.1 and p = 0, the in-plane unit
    // vector (0, 1) becomes (0, 0.98, 0.199), whose length is still 1.
    const double R = 1.0 - 2.0 * p * p, S = 2.0 * p * q, T = 1.0 - 2.0 * q * q;
    const double W = 2.0 * std::sqrt(1.0 - q * q - p * p);
    xv[0][0] = R * X1 + S * Y1;
    xv[0][1] = S * X1 + T * Y1;
    xv[0][2] = W * (q * Y1 - p * X1);
    const double n = std::sqrt(mu / (a * a * a));
    // 1 + D is the distance divided by a, so H, and with it the speed, is largest at pericentre.
    const double D = -k * cosF - h * sinF;
    const double H = a * n / (1.0 + D);
    const double VX1 = H * (-sinF - h * phi * D);
    const double VY1 = H * (cosF + k * phi * D);
    xv[1][0] = R * VX1 + S * VY1;
    xv[1][1] = S * VX1 + T * VY1;
    xv[1][2] = W * (q * VY1 - p * VX1);
    return 0;
}

// The term structs are (amplitude, phase, frequency) triples, the layout the
// series sums read.
static_assert(sizeof(StelL12Orbit::term) == 3 * sizeof(double));

void StelL12Orbit::SumElements(const sat& s, double t, double elem[6], SeriesPath path) {
    const auto triples = [](const term* terms, int count) {
        // An empty series becomes an empty span and sums to zero, without touching the term
        // pointer.
        if (count <= 0) {
            return std::span<const double>();
        }
        return std::span<const double>(&terms->ampl, 3 * static_cast<std::size_t>(count));
    };
    double a = 0;
    double lambda = s.al[0] + s.al[1] * t;
    double k = 0, h = 0;
    double q = 0, p = 0;
    if (path == SeriesPath::Vectorised) {
        a = SeriesSum::Cosines(triples(s.a, s.a_len), t);
        lambda += SeriesSum::Sines(triples(s.l, s.l_len), t);
        SeriesSum::CosinesAndSines(triples(s.z, s.z_len), t, k, h);
        SeriesSum::CosinesAndSines(triples(s.zeta, s.zeta_len), t, q, p);
    } else {
        for (int i = 0; i < s.a_len; ++i) a += s.a[i].ampl * std::cos(s.a[i].phas + s.a[i].freq * t);
        // The periodic part first: added term by term to the secular longitude
        // (some 1e5 rad), each term would round at 1.5e-11 rad.
        double periodic = 0;
        for (int i = 0; i < s.l_len; ++i) periodic += s.l[i].ampl * std::sin(s.l[i].phas + s.l[i].freq * t);
        lambda += periodic;
        for (int i = 0; i < s.z_len; ++i) {
            double arg = s.z[i].phas + s.z[i].freq * t;
            k += s.z[i].ampl * std::cos(arg);
            h += s.z[i].ampl * std::sin(arg);
        }
        for (int i = 0; i < s.zeta_len; ++i) {
            double arg = s.zeta[i].phas + s.zeta[i].freq * t;
            q += s.zeta[i].ampl * std::cos(arg);
            p += s.zeta[i].ampl * std::sin(arg);
        }
    }
    // fmod keeps the sign of its argument, so a negative remainder needs one more turn to land in
    // [0, 2π): -1 becomes about 5.283.
    lambda = std::fmod(lambda, TwoPi);
    if (lambda < 0) lambda += TwoPi;
    elem[0] = a;
    elem[1] = lambda;
    elem[2] = k;
    elem[3] = h;
    elem[4] = q;
    elem[5] = p;
}

// The id indexes SATS unchecked, so callers must pass 0 to 3.
void StelL12Orbit::GetL12Coor(double jd, int id, double position[3], double velocity[3], SeriesPath path) {
    const sat& s = SATS[id];
    double* elem = _getL12CoorTemp.elem;
    SumElements(s, jd - 2433282.5, elem, path);
    double(*xv)[3] = _getL12CoorTemp.xv;
    elem2pv(s.mu, elem, xv);
    for (int i = 0; i < 3; ++i) {
        const double* row = L1toVsop87 + 3 * i;
        position[i] = row[0] * xv[0][0] + row[1] * xv[0][1] + row[2] * xv[0][2];
        velocity[i] = row[0] * xv[1][0] + row[1] * xv[1][1] + row[2] * xv[1][2];
    }
}

Vector3D StelL12Orbit::computePosition(double jd) {
    if (!ValidId(_id)) {
        // The factories never build another index; answer the parent's centre.
        Engine::Debug::LogError("StelL12Orbit.computePosition: no moon with index " + std::to_string(_id));
        return Vector3D(0, 0, 0);
    }
    double position[3], velocity[3];
    GetL12Coor(jd, _id, position, velocity);
    constexpr double KmPerAu = 149597870.7;
    // Swaps to Y-up axes and kilometres: (1, 2, 3) AU comes out along (1, 3, -2). The minus sign
    // keeps the system right-handed.
    return Vector3D(position[0] * KmPerAu, position[2] * KmPerAu, -position[1] * KmPerAu);
}

} // namespace Morvane::Astronomy::Planets::Celestia
