/*
 * Gives the Earth's daily turn and the direction of its equator as two separate quaternions; the
 * turn grows linearly with time, while the equator combines the precession angles with the moving
 * ecliptic pole.
 */
#include "astronomy/Planets/Celestia/Rotation/EarthRotationModel.h"

#include <algorithm>
#include <cmath>

#include "astronomy/AstroConstants.h"
#include "astronomy/Planets/Celestia/Rotation/EclipticPole.h"
#include "astronomy/Planets/Celestia/Rotation/PrecessionAngles.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy::Planets::Celestia {

QuaternionD EarthRotationModel::ComputeSpin(double tjd) {
    // Counted in turns before the factor 2 pi: one day adds 24 / 23.9344694, about 1.00274 turns,
    // and at J2000 the count is -0.7218.
    double angle = 2.0 * MathLib::MathEx::PI * ((tjd - AstroConstants::J2000) * 24.0 / 23.9344694 - 0.7218138888888889);
    return QuaternionD::YRotation(-MathLib::MathEx::CircleRemainder(angle));
}

QuaternionD EarthRotationModel::ComputeEquatorOrientation(double tjd) {
    double T = std::clamp((tjd - AstroConstants::J2000) / 36525.0, -P03LP_VALID_CENTURIES, P03LP_VALID_CENTURIES);
    PrecessionAngles prec = PrecessionAngles::PrecObliquity_P03LP(T);
    EclipticPole pole = EclipticPole::EclipticPrecession_P03LP(T);
    constexpr double ArcSecToRad = 2.0 * MathLib::MathEx::PI / 1296000.0;
    double PA = pole.PA * ArcSecToRad;
    double QA = pole.QA * ArcSecToRad;
    double i = std::asin(std::sqrt(PA * PA + QA * QA));
    // PA and QA act as sin i sin(node) and sin i cos(node). Near J2000 both almost vanish and the
    // node is ill-defined, but E is then close to the identity whatever the node.
    double node = std::atan2(PA, QA);
    QuaternionD zNode = QuaternionD::ZRotation(node);
    QuaternionD E = QuaternionD::Conjugate(zNode) * QuaternionD::XRotation(i) * zNode;
    QuaternionD P = QuaternionD::XRotation(prec.epsA * ArcSecToRad) * QuaternionD::ZRotation(-prec.pA * ArcSecToRad);
    QuaternionD M = P * QuaternionD::Conjugate(E);
    // Conjugating with a quarter turn about X carries M from Z-up to Y-up axes.
    return QuaternionD::XRotation(MathLib::MathEx::PI / 2) * M * QuaternionD::XRotation(-MathLib::MathEx::PI / 2);
}

} // namespace Morvane::Astronomy::Planets::Celestia
