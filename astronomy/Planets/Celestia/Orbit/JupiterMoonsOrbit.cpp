#include "astronomy/Planets/Celestia/Orbit/JupiterMoonsOrbit.h"

#include <cmath>
#include <numbers>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kPeriods[4] = {1.769138, 3.5511810791, 7.154553, 16.689018};
constexpr double kBoundingRadii[4] = {507994.8, 813600.0, 1284000.0, 2268000.0};
// Mean distances in Jupiter radii.
constexpr double kRadii[4] = {5.90569, 9.39657, 14.98832, 26.36273};
// Precession in longitude from B1950 to J2000, degrees: the method's
// 1.3966626°·T + 0.0003088°·T², T in centuries from B1950, taken at J2000.
constexpr double kB1950 = 2433282.423;
constexpr double kCenturiesB1950ToJ2000 = (2451545.0 - kB1950) / 36525.0;
constexpr double kPrecessionToJ2000 =
    (1.3966626 * kCenturiesB1950ToJ2000 + 0.0003088 * kCenturiesB1950ToJ2000 * kCenturiesB1950ToJ2000) * kDeg;

double SumTerms(std::span<const JupiterMoonsOrbit::GalileanTerm> terms, const std::array<double, 17>& angles,
                double ownLongitude, double sigma, bool sine) {
    double sum = 0;
    for (const auto& term : terms) {
        double arg = term.phaseDegrees * kDeg + term.ownLongitude * ownLongitude + term.sigmaFactor * sigma;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            arg += term.multiples[i] * angles[i];
        }
        sum += term.coefficient * (sine ? std::sin(arg) : std::cos(arg));
    }
    return sum;
}

} // namespace

template <int Moon>
double JupiterMoonsOrbit::MoonOrbit<Moon>::getPeriod() const {
    return kPeriods[Moon];
}

template <int Moon>
double JupiterMoonsOrbit::MoonOrbit<Moon>::getBoundingRadius() const {
    return kBoundingRadii[Moon];
}

template class JupiterMoonsOrbit::MoonOrbit<0>;
template class JupiterMoonsOrbit::MoonOrbit<1>;
template class JupiterMoonsOrbit::MoonOrbit<2>;
template class JupiterMoonsOrbit::MoonOrbit<3>;

void JupiterMoonsOrbit::ComputeGalileanElements(double t, double& l1, double& l2, double& l3, double& l4, double& p1,
                                                double& p2, double& p3, double& p4, double& w1, double& w2, double& w3,
                                                double& w4, double& gamma, double& phi, double& psi, double& G,
                                                double& Gp) {
    l1 = 1.8513962 + 3.551552269981 * t;
    l2 = 3.0670952 + 1.769322724929 * t;
    l3 = 2.1041485 + 0.87820795239 * t;
    l4 = 1.473836 + 0.37648621522 * t;
    p1 = 1.69451 + 0.0028167146 * t;
    p2 = 2.702927 + 0.0008248962 * t;
    p3 = 3.28443 + 0.000124396 * t;
    p4 = 5.851859 + 0.0000321 * t;
    w1 = 5.451267 - 0.0023176901 * t;
    w2 = 1.753028 - 0.0005695121 * t;
    w3 = 2.080331 - 0.000125263 * t;
    w4 = 5.630757 - 0.0000307063 * t;
    gamma = 0.0057653 * std::sin(2.85674 + 0.000018347 * t) + 0.0006002 * std::sin(0.60189 - 0.000282274 * t);
    phi = 3.485014 + 0.003033241 * t;
    psi = 5.524285 - 0.0000000363 * t;
    G = 0.527745 + 0.00145023893 * t + gamma;
    Gp = 0.5581306 + 0.000583982523 * t;
}

Vector3D JupiterMoonsOrbit::GalileanPosition(int k, double jd) {
    std::array<double, 17> a{};
    double gamma = 0;
    ComputeGalileanElements(jd - 2443000.5, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                            gamma, a[12], a[13], a[14], a[15]);
    a[16] = LPEJ;
    const GalileanSeries& series = Series[k];
    // The raw sum (degrees) enters the latitude terms; the longitude takes it reduced.
    const double sigma = SumTerms(series.sigma, a, 0, 0, true) * kDeg;
    double L = a[static_cast<std::size_t>(k)] + Orbit::Pfmod(sigma / kDeg, 360.0) * kDeg;
    const double B = std::atan(SumTerms(series.tanB, a, L, sigma, true));
    const double R = kRadii[k] * JupiterRadius * (1.0 + SumTerms(series.R, a, 0, 0, false));
    L += kPrecessionToJ2000 + JupAscendingNode;
    // Spherical (L, B, R) as (X, Z, -Y) of the equator frame.
    return Vector3D(R * std::cos(L) * std::cos(B), R * std::sin(B), -R * std::sin(L) * std::cos(B));
}

} // namespace Morvane::Astronomy::Planets::Celestia
