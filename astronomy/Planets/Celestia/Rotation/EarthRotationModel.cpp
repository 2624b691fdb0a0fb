#include "astronomy/Planets/Celestia/Rotation/EarthRotationModel.h"

#include <algorithm>
#include <cmath>

#include "astronomy/Planets/Celestia/Rotation/EclipticPole.h"
#include "astronomy/Planets/Celestia/Rotation/PrecessionAngles.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy::Planets::Celestia {

const std::array<PrecessionTerm, 10> PrecessionAngles::PrecessionTerms = {{
    {-6180.0624, 807.904635, -2434.845716, -2056.455197, 409.90},
    {-2721.869299, -177.959383, 538.034071, -912.727303, 396.15},
    {1460.746498, 371.942696, -1245.689351, 447.71, 536.91},
    {-1838.488899, -176.029134, 529.220775, -611.297411, 402.90},
    {949.518077, -89.15403, 277.195375, 315.900626, 417.15},
    {32.70146, -336.048179, 945.97971, 12.390157, 288.92},
    {598.054819, -17.41573, -955.163661, -15.922155, 4042.97},
    {-293.145284, -28.084479, 93.894079, -102.870153, 304.90},
    {66.354942, 21.456146, 0.671968, 24.123484, 281.46},
    {18.894136, 30.917011, -184.663935, 2.512708, 204.38},
}};

const std::array<EclipticPrecessionTerm, 6> EclipticPole::EclipticPrecessionTerms = {{
    {486.230527, 2559.065245, -2578.462809, 485.116645, 2308.98},
    {-963.825784, 247.582718, -237.405076, -971.375498, 1831.25},
    {-1868.737098, -957.399054, 1007.59309, -1930.464338, 687.52},
    {-1589.172175, 493.021354, -423.035168, -1634.905683, 729.97},
    {429.442489, -328.301413, 337.266785, 429.594383, 492.21},
    {-2244.742029, -339.969833, 221.240093, -2131.745072, 708.13},
}};

PrecessionAngles PrecessionAngles::PrecObliquity_P03LP(double T)
{
    double T2 = T * T, T3 = T2 * T;
    PrecessionAngles r;
    r.pA = 7907.295950 + 5044.374034 * T - 0.00713473 * T2 + 0.000000006 * T3;
    r.epsA = 83973.876448 - 0.0425899 * T - 0.00000113 * T2;
    for (const PrecessionTerm& p : PrecessionTerms) {
        double a = 2.0 * MathLib::MathEx::PI * T / p.period;
        double c = std::cos(a), s = std::sin(a);
        r.pA += p.pc * c + p.ps * s;
        r.epsA += p.epsc * c + p.epss * s;
    }
    return r;
}

EclipticPole EclipticPole::EclipticPrecession_P03LP(double T)
{
    double T2 = T * T, T3 = T2 * T;
    EclipticPole r;
    r.PA = 5750.804069 + 0.1948311 * T - 0.00016739 * T2 - 0.000000048 * T3;
    r.QA = -1673.999018 + 0.3474459 * T + 0.00011243 * T2 - 0.000000064 * T3;
    for (const EclipticPrecessionTerm& p : EclipticPrecessionTerms) {
        double a = 2.0 * MathLib::MathEx::PI * T / p.period;
        double c = std::cos(a), s = std::sin(a);
        r.PA += p.Pc * c + p.Ps * s;
        r.QA += p.Qc * c + p.Qs * s;
    }
    return r;
}

QuaternionD EarthRotationModel::ComputeSpin(double tjd)
{
    double angle = 2.0 * MathLib::MathEx::PI * ((tjd - 2451545.0) * 24.0 / 23.9344694 - 0.7218138888888889);
    return QuaternionD::YRotation(-MathLib::MathEx::CircleRemainder(angle));
}

QuaternionD EarthRotationModel::ComputeEquatorOrientation(double tjd)
{
    double T = std::clamp((tjd - 2451545.0) / 36525.0, -P03LP_VALID_CENTURIES, P03LP_VALID_CENTURIES);
    PrecessionAngles prec = PrecessionAngles::PrecObliquity_P03LP(T);
    EclipticPole pole = EclipticPole::EclipticPrecession_P03LP(T);
    constexpr double ArcSecToRad = 2.0 * MathLib::MathEx::PI / 1296000.0;
    double PA = pole.PA * ArcSecToRad;
    double QA = pole.QA * ArcSecToRad;
    double i = std::asin(std::sqrt(PA * PA + QA * QA));
    double node = std::atan2(PA, QA);
    QuaternionD zNode = QuaternionD::ZRotation(node);
    QuaternionD E = QuaternionD::Conjugate(zNode) * QuaternionD::XRotation(i) * zNode;
    QuaternionD P = QuaternionD::XRotation(prec.epsA * ArcSecToRad) * QuaternionD::ZRotation(-prec.pA * ArcSecToRad);
    QuaternionD M = P * QuaternionD::Conjugate(E);
    return QuaternionD::XRotation(MathLib::MathEx::PI / 2) * M * QuaternionD::XRotation(-MathLib::MathEx::PI / 2);
}

} // namespace Morvane::Astronomy::Planets::Celestia
