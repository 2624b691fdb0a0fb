/*
 * Turns a Julian date into a moon's position in one of two ways: uniform motion on a circle that
 * two quaternions tilt, or a sum of sines and cosines whose phases mix four linearly growing
 * angles. Both reorder the axes to (x, z, -y) at the end. The factories pair a term count with its
 * tables, and the count must fit them because the summing loop relies on it alone.
 */
#include "astronomy/Planets/Celestia/Orbit/NeptuneMoonsOrbit.h"

#include <cmath>
#include <numbers>

#include "astronomy/AstroConstants.h"
#include "math/QuaternionD.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::QuaternionD;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

} // namespace

Vector3D NeptuneMoonsOrbit::TritonOrbit::computePosition(double jd) {
    // Days from JD 2433282.5. At 1.06917 radians per day a turn takes 2 pi / 1.06917 = 5.877 days,
    // the value getPeriod answers.
    const double t = jd - 2433282.5;
    const double L = 3.5065933600593677 + 1.0691686843358643 * t;
    const Vector3D p(354800.0 * std::cos(L), 354800.0 * std::sin(L), 0);
    const QuaternionD q1 = QuaternionD::AngleAxis(-158.996 * kDeg, Vector3D(1, 0, 0)) *
                           QuaternionD::AngleAxis(-(151.401 + 0.57806 * t / 365.25) * kDeg, Vector3D(0, 0, 1));
    const double N = (359.28 + 54.308 * (jd - AstroConstants::J2000) / 36525.0) * kDeg;
    const QuaternionD q2 =
        QuaternionD::AngleAxis((90.0 - 42.63 + 1.9 * std::cos(N) + 0.01 * std::cos(2 * N)) * kDeg, Vector3D(1, 0, 0)) *
        QuaternionD::AngleAxis((298.72 + 2.58 * std::sin(N) - 0.04 * std::sin(2 * N) - 90.0) * kDeg, Vector3D(0, 0, 1));
    const Vector3D v = (q2 * q1) * p;
    return Vector3D(v.x, v.z, -v.y);
}

// Stores the table pointers without copying the arrays, so these must outlive the orbit; the
// static tables do.
NeptuneMoonsOrbit::HTC20Orbit::HTC20Orbit(int nTerms_, const double* args_, const double* amplitudes_,
                                          const HTC20Angles& angles_, double period_, double /*boundingRadius*/)
    : nTerms(nTerms_), args(args_), amplitudes(amplitudes_), angles(angles_), period(period_) {}

Vector3D NeptuneMoonsOrbit::HTC20Orbit::computePosition(double jd) {
    // The offset equals 4156 seconds and has to come off before the four angles are formed, since
    // each of them grows with t.
    const double t = jd - AstroConstants::J2000 - 0.048101851851851854;
    const double a1 = angles.nu1 * t + angles.phi1;
    const double a2 = angles.nu2 * t + angles.phi2;
    const double a3 = angles.nu3 * t + angles.phi3;
    const double a4 = angles.lambda * t + angles.theta;
    double x = 0, y = 0, z = 0;
    for (int i = 0; i < nTerms; ++i) {
        // Term 2 reads args[10] to args[14] and amplitudes[12] to amplitudes[14]; the last three
        // amplitudes of a term play no part in the position.
        const double* f = args + 5 * i;
        const double phi = f[1] * a1 + f[2] * a2 + f[3] * a3 + f[4] * a4;
        // f[0] is a switch, not a factor: non-zero picks the sine, zero the cosine.
        const double u = f[0] != 0 ? std::sin(phi) : std::cos(phi);
        const double* amp = amplitudes + 6 * i;
        x += amp[0] * u;
        y += amp[1] * u;
        z += amp[2] * u;
    }
    // Kilometres per AU in full precision (a single-precision factor would
    // shift the moons by a few metres for no reason).
    return Vector3D(x, z, -y) * AstroConstants::KmPerAu;
}

std::unique_ptr<NeptuneMoonsOrbit::HTC20Orbit> NeptuneMoonsOrbit::CreateHeleneOrbit() {
    return std::make_unique<HTC20Orbit>(24, HeleneTerms, HeleneAmps, HeleneAngles, 2.736915, 425760.0);
}

std::unique_ptr<NeptuneMoonsOrbit::HTC20Orbit> NeptuneMoonsOrbit::CreateTelestoOrbit() {
    return std::make_unique<HTC20Orbit>(12, TelestoTerms, TelestoAmps, TelestoAngles, 1.887802, 425760.0);
}

std::unique_ptr<NeptuneMoonsOrbit::HTC20Orbit> NeptuneMoonsOrbit::CreateCalypsoOrbit() {
    return std::make_unique<HTC20Orbit>(24, CalypsoTerms, CalypsoAmps, CalypsoAngles, 1.887803, 425760.0);
}

} // namespace Morvane::Astronomy::Planets::Celestia
