/*
 * Evaluates pole and prime meridian for eleven moons of Saturn, in degrees. Each pole is a
 * constant with a slow drift in T, and several moons add sine and cosine terms whose arguments
 * come from the helper functions below. Each meridian is a start angle plus a daily rate times d,
 * and it is returned without reduction to 360 degrees. The methods keep no state, so they can be
 * called in any order and for any date.
 */
#include "astronomy/Planets/Celestia/Rotation/SaturnMoonsRotation.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
// These helpers return angles in degrees from t in centuries. This one runs through 360 degrees in
// 360 / 36505.5 centuries, about 360 days.
double S3(double t) { return 177.4 - 36505.5 * t; }
double S4(double t) { return 300.0 - 7225.9 * t; }
// Shared by the meridians of Mimas and Tethys. A cycle takes 360 / 506.2 = 0.71 centuries, or 71
// years.
double S5(double t) { return 316.45 + 506.2 * t; }
double Sc(double t) { return 53.59 - 8968.6 * t; }
double Sh(double t) { return 143.38 - 10553.5 * t; }
double Sr(double t) { return 345.2 - 1016.3 * t; }
// A slow angle: one cycle takes 360 / 52.1, about 6.9 centuries.
double St(double t) { return 29.8 - 52.1 * t; }
} // namespace

void SaturnMoonsRotation::IAUMimasRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 40.66 - 0.036 * T + 13.56 * sinD(S3(t));
    dec = 83.52 - 0.004 * T - 1.53 * cosD(S3(t));
}

double SaturnMoonsRotation::IAUMimasRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // The S3 term nearly cancels the +13.56 term in ra, because a pole this close to the celestial
    // pole carries the zero point of the meridian round with it. The larger S5 term is a separate
    // slow swing of up to 44.85 degrees.
    return 337.46 + 381.994555 * d - 13.48 * sinD(S3(t)) - 44.85 * sinD(S5(t));
}

void SaturnMoonsRotation::IAUEnceladusRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    // No periodic terms here, so the pole only drifts, from the same base values as those of Mimas
    // and Tethys.
    ra = 40.66 - 0.036 * T;
    dec = 83.52 - 0.004 * T;
}

double SaturnMoonsRotation::IAUEnceladusRotationModel::Meridian(double d) { return 2.82 + 262.7318996 * d; }

void SaturnMoonsRotation::IAUTethysRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 40.66 - 0.036 * T - 9.66 * sinD(S4(t));
    dec = 83.52 - 0.004 * T - 1.09 * cosD(S4(t));
}

double SaturnMoonsRotation::IAUTethysRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 10.45 + 190.6979085 * d - 9.60 * sinD(S4(t)) + 2.23 * sinD(S5(t));
}

void SaturnMoonsRotation::IAUTelestoRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    ra = 50.5 - 0.036 * T;
    dec = 84.06 - 0.004 * T;
}

// The rate is 0.0000245 degrees a day above that of Tethys, whose orbit Telesto shares, so the two
// part by about 0.9 degrees a century.
double SaturnMoonsRotation::IAUTelestoRotationModel::Meridian(double d) { return 56.88 + 190.697933 * d; }

void SaturnMoonsRotation::IAUCalypsoRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    // The terms in 2 * Sc are a second harmonic, repeating twice per cycle of Sc.
    ra = 40.58 - 0.036 * T - 13.943 * sinD(Sc(t)) - 1.686 * sinD(2 * Sc(t));
    dec = 83.43 - 0.004 * T - 1.572 * cosD(Sc(t)) + 0.095 * cosD(2 * Sc(t));
}

double SaturnMoonsRotation::IAUCalypsoRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 149.36 + 190.6742373 * d - 13.849 * sinD(Sc(t)) + 1.685 * sinD(2 * Sc(t));
}

void SaturnMoonsRotation::IAUDioneRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    ra = 40.66 - 0.036 * T;
    dec = 83.52 - 0.004 * T;
}

double SaturnMoonsRotation::IAUDioneRotationModel::Meridian(double d) { return 357.00 + 131.5349316 * d; }

void SaturnMoonsRotation::IAUHeleneRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 40.58 - 0.036 * T + 1.662 * sinD(Sh(t)) + 0.024 * sinD(2 * Sh(t));
    dec = 83.52 - 0.004 * T - 0.187 * cosD(Sh(t)) + 0.095 * cosD(2 * Sh(t));
}

double SaturnMoonsRotation::IAUHeleneRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 245.39 + 131.6174056 * d - 1.651 * sinD(Sh(t)) + 0.024 * sinD(2 * Sh(t));
}

void SaturnMoonsRotation::IAURheaRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 40.38 - 0.036 * T + 3.10 * sinD(Sr(t));
    dec = 83.55 - 0.004 * T - 0.35 * cosD(Sr(t));
}

double SaturnMoonsRotation::IAURheaRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // As with Mimas, the sine term opposes the one in ra, here -3.08 against +3.10.
    return 235.16 + 79.6900478 * d - 3.08 * sinD(Sr(t));
}

void SaturnMoonsRotation::IAUTitanRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    // With T and t both 0, St is 29.8, so ra is 36.41 + 1.32 = 37.73 and dec is 83.94 - 0.26 =
    // 83.68.
    ra = 36.41 - 0.036 * T + 2.66 * sinD(St(t));
    dec = 83.94 - 0.004 * T - 0.30 * cosD(St(t));
}

double SaturnMoonsRotation::IAUTitanRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 189.64 + 22.5769768 * d - 2.64 * sinD(St(t));
}

void SaturnMoonsRotation::IAUIapetusRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    // This pole moves far faster than those of the inner moons: 3.949 degrees a century in ra
    // against 0.036.
    ra = 318.16 - 3.949 * T;
    dec = 75.03 - 1.142 * T;
}

double SaturnMoonsRotation::IAUIapetusRotationModel::Meridian(double d) { return 350.20 + 4.5379572 * d; }

void SaturnMoonsRotation::IAUPhoebeRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    // Right ascension is held constant; only the declination drifts.
    ra = 355.16;
    dec = 68.70 - 1.143 * T;
}

// About 2.59 turns a day, or one in 9.28 hours.
double SaturnMoonsRotation::IAUPhoebeRotationModel::Meridian(double d) { return 304.70 + 930.833872 * d; }

} // namespace Morvane::Astronomy::Planets::Celestia
