/*
 * Computes positions of Jupiter's four Galilean moons from trigonometric series. The Julian date
 * yields a table of mean angles, and the series of the chosen moon combine these into longitude,
 * latitude and distance. The result is carried from Jupiter's equator to the ecliptic of date, on
 * to the J2000 ecliptic, and back to a fixed Jupiter equator with Y up. The order of the angle
 * table ties the code to the multiples stored in the series, so neither can be reordered alone.
 */
#include "astronomy/Planets/Celestia/Orbit/JupiterMoonsOrbit.h"

#include <cmath>
#include <numbers>

namespace Morvane::Astronomy::Planets::Celestia {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
// In days, matching the mean longitude rates below: 2 pi / 3.551552 is 1.769138.
constexpr double kPeriods[4] = {1.769138, 3.5511810791, 7.154553, 16.689018};
constexpr double kBoundingRadii[4] = {507994.8, 813600.0, 1284000.0, 2268000.0};
// Mean distances in Jupiter radii.
constexpr double kRadii[4] = {5.90569, 9.39657, 14.98832, 26.36273};
constexpr double kB1950 = 2433282.423;

double SumTerms(std::span<const JupiterMoonsOrbit::GalileanTerm> terms, const std::array<double, 17>& angles,
                double ownLongitude, double sigma, bool sine) {
    double sum = 0;
    for (const auto& term : terms) {
        // Only the phase is stored in degrees; the angles, ownLongitude and sigma are radians.
        double arg = term.phaseDegrees * kDeg + term.ownLongitude * ownLongitude + term.sigmaFactor * sigma;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            arg += term.multiples[i] * angles[i];
        }
        sum += term.coefficient * (sine ? std::sin(arg) : std::cos(arg));
    }
    return sum;
}

// The method's own chain: Jupiter's equator to its orbit (I), the orbit to
// the ecliptic of date (node and inclination of date), right-handed, Z to the
// ecliptic pole. L and psi count from the B1950 equinox.
Vector3D MoonInEclipticOfDate(double L, double B, double R, double psi, double jd) {
    const double t0 = (jd - kB1950) / 36525.0;
    const double P = (1.3966626 * t0 + 0.0003088 * t0 * t0) * kDeg;
    // P is added to both L and psi, so it cancels in L - psi and acts only through phi. At J2000
    // it is about 0.698 degrees.
    L += P;
    psi += P;
    // Counted from 1900, unlike t0; the polynomials for I, node and J need this epoch.
    const double T = (jd - 2415020.0) / 36525.0;
    const double I = (3.120262 + 0.0006 * T) * kDeg;
    const double node = (100.464407 + 1.0209774 * T + 0.00040315 * T * T + 0.000000404 * T * T * T) * kDeg;
    const double J = (1.303267 - 0.0054965 * T + 0.00000466 * T * T - 0.000000002 * T * T * T) * kDeg;
    const double phi = psi - node;
    const double x = R * std::cos(L - psi) * std::cos(B);
    const double y = R * std::sin(L - psi) * std::cos(B);
    const double z = R * std::sin(B);
    const double y1 = y * std::cos(I) - z * std::sin(I), z1 = y * std::sin(I) + z * std::cos(I);
    const double x2 = x * std::cos(phi) - y1 * std::sin(phi), y2 = x * std::sin(phi) + y1 * std::cos(phi);
    const double y3 = y2 * std::cos(J) - z1 * std::sin(J), z3 = y2 * std::sin(J) + z1 * std::cos(J);
    return Vector3D(x2 * std::cos(node) - y3 * std::sin(node), x2 * std::sin(node) + y3 * std::cos(node), z3);
}

// Ecliptic and equinox of date to those of J2000 (Lieske's ecliptic
// precession angles, arcseconds), right-handed in and out.
Vector3D PrecessEclipticToJ2000(const Vector3D& v, double jd) {
    // T is the starting epoch in centuries from J2000, and t is the interval back to it, hence the
    // opposite sign.
    const double T = (jd - 2451545.0) / 36525.0, t = -T;
    constexpr double as = kDeg / 3600.0;
    const double eta =
        ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t + (-0.03302 + 0.000598 * T) * t * t + 0.000060 * t * t * t) *
        as;
    const double Pi = 174.876384 * kDeg + (3289.4789 * T + 0.60622 * T * T) * as - (869.8089 + 0.50491 * T) * t * as +
                      0.03536 * t * t * as;
    const double p =
        ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t + (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t) *
        as;
    const double r = v.magnitude();
    // The division needs a nonzero vector.
    const double lambda0 = std::atan2(v.y, v.x), beta0 = std::asin(v.z / r);
    const double A = std::cos(eta) * std::cos(beta0) * std::sin(Pi - lambda0) - std::sin(eta) * std::sin(beta0);
    const double Bc = std::cos(beta0) * std::cos(Pi - lambda0);
    const double C = std::cos(eta) * std::sin(beta0) + std::sin(eta) * std::cos(beta0) * std::sin(Pi - lambda0);
    // atan2 keeps the quadrant. At J2000 itself eta and p are 0, so this becomes Pi - (Pi -
    // lambda0) and the longitude comes back unchanged.
    const double lambda = p + Pi - std::atan2(A, Bc), beta = std::asin(C);
    return Vector3D(r * std::cos(beta) * std::cos(lambda), r * std::cos(beta) * std::sin(lambda), r * std::sin(beta));
}

// Right-handed J2000 ecliptic to Jupiter's equator as the body factories
// place it (node 337.8 and inclination 2.22 degrees), Y-up.
Vector3D EclipticToJupiterEquator(const Vector3D& v) {
    const double node = 337.8 * kDeg, incl = 2.22 * kDeg;
    // These turns run by -node and -incl, the reverse sense of those in MoonInEclipticOfDate,
    // because they lead into the tilted frame instead of out of it.
    const double x1 = v.x * std::cos(node) + v.y * std::sin(node), y1 = -v.x * std::sin(node) + v.y * std::cos(node);
    const double y2 = y1 * std::cos(incl) + v.z * std::sin(incl), z2 = -y1 * std::sin(incl) + v.z * std::cos(incl);
    return Vector3D(x1, z2, -y2);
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

// The template members are defined in this source file, so each moon index used elsewhere must be
// instantiated here.
template class JupiterMoonsOrbit::MoonOrbit<0>;
template class JupiterMoonsOrbit::MoonOrbit<1>;
template class JupiterMoonsOrbit::MoonOrbit<2>;
template class JupiterMoonsOrbit::MoonOrbit<3>;

// t is in days from Julian date 2443000.5 and the results are in radians.
void JupiterMoonsOrbit::ComputeGalileanElements(double t, double& l1, double& l2, double& l3, double& l4, double& p1,
                                                double& p2, double& p3, double& p4, double& w1, double& w2, double& w3,
                                                double& w4, double& gamma, double& phi, double& psi, double& G,
                                                double& Gp) {
    // The first three longitudes are locked together: l1 - 3 l2 + 2 l3 stays at about -pi, since
    // its rate cancels to some 1e-11 radians a day. Changing one rate alone breaks this.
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
    // Takes in gamma, which must therefore be computed first.
    G = 0.527745 + 0.00145023893 * t + gamma;
    Gp = 0.5581306 + 0.000583982523 * t;
}

Vector3D JupiterMoonsOrbit::GalileanPosition(int k, double jd) {
    std::array<double, 17> a{};
    double gamma = 0;
    // gamma stays out of the table, as it already acts through a[14]. Slots 0 to 3 must hold the
    // mean longitudes, because k picks the moon's own one below.
    ComputeGalileanElements(jd - 2443000.5, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                            gamma, a[12], a[13], a[14], a[15]);
    a[16] = LPEJ;
    const GalileanSeries& series = Series[k];
    // The raw sum (degrees) enters the latitude terms; the longitude takes it reduced.
    const double sigma = SumTerms(series.sigma, a, 0, 0, true) * kDeg;
    double L = a[static_cast<std::size_t>(k)] + Orbit::Pfmod(sigma / kDeg, 360.0) * kDeg;
    // The latitude series needs the finished L and sigma, so it comes after both. It yields the
    // tangent of B, hence the arctangent.
    const double B = std::atan(SumTerms(series.tanB, a, L, sigma, true));
    // The cosine series is a relative correction to the mean distance: a sum of 0.004 adds 0.4
    // percent.
    const double R = kRadii[k] * JupiterRadius * (1.0 + SumTerms(series.R, a, 0, 0, false));
    return EclipticToJupiterEquator(PrecessEclipticToJ2000(MoonInEclipticOfDate(L, B, R, a[13], jd), jd));
}

} // namespace Morvane::Astronomy::Planets::Celestia
