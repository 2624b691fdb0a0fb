/*
 * Holds the series tables of five moons of Uranus and turns them into positions.
 * CreateUranianSatelliteOrbit hands one row of each table to an orbit object, whose
 * computePosition sums three series: the mean longitude, the eccentricity vector and the
 * inclination vector. It then solves Kepler's equation in the orbital plane and rotates the point
 * into the frame of the planet's equator. Row numbers mean the same moon in every table, so the
 * rows must stay in step.
 */
#include "astronomy/Planets/Celestia/Orbit/UranMoonsOrbit.h"

#include <cmath>
#include <string>

#include "math/QuaternionD.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::QuaternionD;

namespace {
constexpr double Rev(double revolutionsPerDay) { return revolutionsPerDay * 6.283185307179586; }
} // namespace

// Used only for the period. The motion itself runs on the rates in uran_L1, which differ slightly.
const double UranMoonsOrbit::uran_n[5] = {4.44352267, 2.49254257, 1.5159549, 0.72166316, 0.46658054};
const double UranMoonsOrbit::uran_a[5] = {129800, 191200, 266000, 435800, 583600};
const double UranMoonsOrbit::uran_L0[5] = {-0.23805158, 3.09804641, 2.28540169, 0.85635879, -0.9155918};
const double UranMoonsOrbit::uran_L1[5] = {4.44519055, 2.49295252, 1.51614811, 0.72171851, 0.46669212};
// Short rows are filled up with zeros. A term of zero amplitude adds nothing, so every moon can be
// evaluated with the same number of terms.
const double UranMoonsOrbit::uran_L_k[5][3] = {
    {0.02547217, -0.00308831, -0.0003181}, {-0.0018605, 0.00021999, 0}, {0.00066057, 0, 0}, {0, 0, 0}, {0, 0, 0}};
const double UranMoonsOrbit::uran_L_theta[5][3] = {{-0.000218167, -0.000436336, -0.000654502},
                                                   {-0.000218167, -0.000436336, 0},
                                                   {-0.000218167, 0, 0},
                                                   {0, 0, 0},
                                                   {0, 0, 0}};
const double UranMoonsOrbit::uran_L_phi[5][3] = {
    {1.32, 2.64, 3.97}, {1.32, 2.64, 0}, {1.32, 0, 0}, {0, 0, 0}, {0, 0, 0}};
// Amplitudes of the eccentricity vector. Amplitude, rate and phase of a term share row and column
// across the three z tables, so a term must be added or moved in all of them together.
const double UranMoonsOrbit::uran_z_k[5][5] = {{0.00131238, -0.00012331, -0.0001941, 0, 0},
                                               {0.00118763, 0.00086159, 0, 0, 0},
                                               {-0.00022795, 0.00390496, 0.00030917, 0.00022192, 0.00054923},
                                               {0.00093281, 0.00112089, 0.00079343, 0, 0},
                                               {-0.00075868, 0.00139734, -0.00098726, 0, 0}};
// The secular apse and node rates are the published degrees per year divided by
// 360 x 365.25, that is revolutions per day: Rev() turns them into radians per
// day (left as they are, Miranda's node drifts 4.6 rad too little from 1980 to
// 1995 and the moon leaves its plane by 12000 km).
const double UranMoonsOrbit::uran_z_theta[5][5] = {
    {Rev(0.00015273), 0.08606, 0.709, 0, 0},
    {Rev(4.727824e-05), Rev(2.179316e-05), 0, 0, 0},
    {Rev(4.727824e-05), Rev(2.179132e-05), Rev(1.580524e-05), Rev(2.9363068e-06), -0.01157},
    {Rev(1.580524e-05), Rev(2.9363068e-06), -0.0069008, 0, 0},
    {Rev(1.580524e-05), Rev(2.9363068e-06), -0.0069008, 0, 0}};
const double UranMoonsOrbit::uran_z_phi[5][5] = {{0.61, 0.15, 6.04, 0, 0},
                                                 {2.41, 2.07, 0, 0, 0},
                                                 {2.41, 2.07, 0.74, 0.43, 5.71},
                                                 {0.74, 0.43, 1.82, 0, 0},
                                                 {0.74, 0.43, 1.82, 0, 0}};
const double UranMoonsOrbit::uran_zeta_k[5][2] = {{0.03787171, 0},
                                                  {0.00035825, 0.00029008},
                                                  {0.00111336, 0.00035014},
                                                  {0.00068572, 0.00037832},
                                                  {-0.00059633, 0.00045169}};
// The negative rates make the nodes move backwards, against the orbital motion.
const double UranMoonsOrbit::uran_zeta_theta[5][2] = {{Rev(-0.000154449), 0},
                                                      {Rev(-4.782474e-05), Rev(-2.156628e-05)},
                                                      {Rev(-2.156628e-05), Rev(-1.401373e-05)},
                                                      {Rev(-1.401373e-05), Rev(-1.9713918e-06)},
                                                      {Rev(-1.401373e-05), Rev(-1.9713918e-06)}};
const double UranMoonsOrbit::uran_zeta_phi[5][2] = {{5.7, 0}, {0.4, 0.59}, {0.59, 1.75}, {1.75, 4.21}, {1.75, 4.21}};

// Each table pointer must offer at least as many values as its term count says, because
// computePosition reads that many without further checks.
UranMoonsOrbit::UranianSatelliteOrbit::UranianSatelliteOrbit(double a_, double n_, double L0_, double L1_,
                                                             const double* L_k_, const double* L_theta_,
                                                             const double* L_phi_, int LTerms_, const double* z_k_,
                                                             const double* z_theta_, const double* z_phi_, int zTerms_,
                                                             const double* zeta_k_, const double* zeta_theta_,
                                                             const double* zeta_phi_, int zetaTerms_)
    : a(a_), n(n_), L0(L0_), L1(L1_), L_k(L_k_), L_theta(L_theta_), L_phi(L_phi_), LTerms(LTerms_), z_k(z_k_),
      z_theta(z_theta_), z_phi(z_phi_), zTerms(zTerms_), zeta_k(zeta_k_), zeta_theta(zeta_theta_), zeta_phi(zeta_phi_),
      zetaTerms(zetaTerms_) {}

// The rate is in radians per day, so the result is in days: 4.44352267 gives about 1.414.
double UranMoonsOrbit::UranianSatelliteOrbit::getPeriod() const { return 2.0 * 3.141592653589793 / n; }

Vector3D UranMoonsOrbit::UranianSatelliteOrbit::computePosition(double jd) {
    // Days from the epoch at which the phases and the longitudes in uran_L0 hold.
    const double t = jd - 2444239.5;
    double L = L0 + L1 * t;
    for (int j = 0; j < LTerms; ++j) L += L_k[j] * std::sin(L_theta[j] * t + L_phi[j]);
    // Sums e·cos and e·sin of the pericentre longitude as a vector. Adding eccentricities and
    // angles separately would give a wrong result, since the terms turn at different rates.
    double a0 = 0, a1 = 0;
    for (int j = 0; j < zTerms; ++j) {
        double arg = z_theta[j] * t + z_phi[j];
        a0 += z_k[j] * std::cos(arg);
        a1 += z_k[j] * std::sin(arg);
    }
    double b0 = 0, b1 = 0;
    for (int j = 0; j < zetaTerms; ++j) {
        double arg = zeta_theta[j] * t + zeta_phi[j];
        b0 += zeta_k[j] * std::cos(arg);
        b1 += zeta_k[j] * std::sin(arg);
    }
    // Length and direction of the two vectors give eccentricity, pericentre and node. A zero
    // vector is harmless, as atan2(0, 0) yields 0. The square root passed to asin must not exceed
    // 1, which these small amplitudes ensure.
    double e = std::sqrt(a0 * a0 + a1 * a1);
    double p = std::atan2(a1, a0);
    double node = std::atan2(b1, b0);
    double gamma = 2.0 * std::asin(std::sqrt(b0 * b0 + b1 * b1));
    double M = L - p;
    double E = M;
    // Fixed-point iteration, whose error shrinks by about a factor e per round. The largest
    // eccentricity the tables allow is about 0.0052, so four rounds leave an error below 1e-11
    // rad.
    for (int k = 0; k < 4; ++k) E = M + e * std::sin(E);
    // The orbit lies in the XZ plane with Y as its pole and pericentre on +x; E = 0 gives x = a(1
    // - e). Motion starts towards -z, which is counterclockwise seen from +Y.
    Vector3D planar(a * (std::cos(E) - e), 0, -a * std::sqrt(1 - e * e) * std::sin(E));
    // The theory's longitudes start FrameOffset from the x axis of Uranus's
    // equator frame. The offset turns the whole orbit about the pole: added to
    // the mean anomaly alone it would move the moon along a fixed ellipse and
    // misplace pericentre and node (up to 2ae in distance, 2a sin i off the plane).
    QuaternionD rotation = QuaternionD::AngleAxis(FrameOffset + node, Vector3D(0, 1, 0)) *
                           QuaternionD::AngleAxis(gamma, Vector3D(1, 0, 0)) *
                           QuaternionD::AngleAxis(p - node, Vector3D(0, 1, 0));
    // The factors act from right to left: pericentre is set relative to the node, the plane is
    // tilted about the x axis, and the node is turned to its longitude. With no tilt the two turns
    // add up to FrameOffset + p, so the node cancels out.
    return rotation * planar;
}

// Returns null for an index outside 0 to 4, so the caller must test the result before using it.
std::unique_ptr<UranMoonsOrbit::UranianSatelliteOrbit> UranMoonsOrbit::CreateUranianSatelliteOrbit(int index) {
    if (index < 0 || index > 4) {
        Engine::Debug::LogError("UranMoonsOrbit.CreateUranianSatelliteOrbit: no moon with index " +
                                std::to_string(index));
        return nullptr;
    }
    // The counts 3, 5 and 2 are the column counts of the L, z and zeta tables. Widening a table
    // without raising its count here would leave the new terms unread.
    return std::make_unique<UranianSatelliteOrbit>(uran_a[index], uran_n[index], uran_L0[index], uran_L1[index],
                                                   uran_L_k[index], uran_L_theta[index], uran_L_phi[index], 3,
                                                   uran_z_k[index], uran_z_theta[index], uran_z_phi[index], 5,
                                                   uran_zeta_k[index], uran_zeta_theta[index], uran_zeta_phi[index], 2);
}

} // namespace Morvane::Astronomy::Planets::Celestia
