/*
 * Evaluates the pole direction and prime meridian of the two moons as a trend in time plus small
 * sine and cosine terms, all in degrees. M1 and M2 drive the Phobos formulas and M3 those of
 * Deimos.
 */
#include "astronomy/Planets/Celestia/Rotation/MarsMoonsRotation.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
double M1(double d) { return 169.51 - 0.0435764 * d; }
// Takes the same instant twice, as days d and centuries T, so callers must derive T from the d
// they pass.
double M2(double d, double T) { return 192.93 + 1128.40967 * d + 8.864 * T * T; }
double M3(double d) { return 53.47 - 0.018151 * d; }
} // namespace

void MarsMoonsRotation::IAUPhobosRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    ra = 317.68 - 0.108 * T + 1.79 * sinD(M1(d));
    dec = 52.90 - 0.061 * T - 1.08 * cosD(M1(d));
}

double MarsMoonsRotation::IAUPhobosRotationModel::Meridian(double d) {
    double T = Centuries(d);
    return 35.06 + 1128.844585 * d + 8.864 * T * T - 1.42 * sinD(M1(d)) - 0.78 * sinD(M2(d, T));
}

void MarsMoonsRotation::IAUDeimosRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    ra = 316.65 - 0.108 * T + 2.98 * sinD(M3(d));
    dec = 53.52 - 0.061 * T - 1.78 * cosD(M3(d));
}

double MarsMoonsRotation::IAUDeimosRotationModel::Meridian(double d) {
    double T = Centuries(d);
    return 79.41 + 285.161897 * d + 0.52 * T * T - 2.58 * sinD(M3(d)) + 0.19 * cosD(M3(d));
}

} // namespace Morvane::Astronomy::Planets::Celestia
