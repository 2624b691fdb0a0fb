/*
 * Evaluates pole and prime meridian for five moons of Uranus, in degrees. The poles have no steady
 * drift, only small swings around nearly the same direction, while the meridians run backwards at
 * a constant daily rate with small corrections. The helpers U11 to U16 turn centuries into the
 * angles of those swings, and each moon's pole and meridian share one of them.
 */
#include "astronomy/Planets/Celestia/Rotation/UranusMoonsRotation.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
// One cycle takes 360 / 2024.22 = 0.178 centuries, about 18 years.
double U11(double t) { return 102.23 - 2024.22 * t; }
// Used in the meridians of Miranda, Ariel and Umbriel, but in none of the poles.
double U12(double t) { return 316.41 + 2863.96 * t; }
double U13(double t) { return 304.01 - 51.94 * t; }
double U14(double t) { return 308.71 - 93.17 * t; }
double U15(double t) { return 340.82 - 75.32 * t; }
double U16(double t) { return 259.14 - 504.81 * t; }
} // namespace

void UranusMoonsRotation::IAUMirandaRotationModel::Pole(double d, double& ra, double& dec) {
    double t = Centuries(d);
    ra = 257.43 + 4.41 * sinD(U11(t)) - 0.04 * sinD(2 * U11(t));
    dec = -15.08 + 4.25 * cosD(U11(t)) - 0.02 * cosD(2 * U11(t));
}

double UranusMoonsRotation::IAUMirandaRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // The 1.15 offsets the pole's swing in ra: 4.41 times the sine of 15.08 degrees is 1.147.
    // Changing that amplitude in Pole means changing this one too.
    return 30.70 - 254.6906892 * d - 1.27 * sinD(U12(t)) + 0.15 * sinD(2 * U12(t)) + 1.15 * sinD(U11(t)) -
           0.09 * sinD(2 * U11(t));
}

void UranusMoonsRotation::IAUArielRotationModel::Pole(double d, double& ra, double& dec) {
    double t = Centuries(d);
    ra = 257.43 + 0.29 * sinD(U13(t));
    dec = -15.10 + 0.28 * cosD(U13(t));
}

double UranusMoonsRotation::IAUArielRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // After one period of 2.52038 days the linear term has fallen by 360 degrees.
    return 156.22 - 142.8356681 * d + 0.05 * sinD(U12(t)) + 0.08 * sinD(U13(t));
}

void UranusMoonsRotation::IAUUmbrielRotationModel::Pole(double d, double& ra, double& dec) {
    double t = Centuries(d);
    ra = 257.43 + 0.21 * sinD(U14(t));
    dec = -15.10 + 0.20 * cosD(U14(t));
}

double UranusMoonsRotation::IAUUmbrielRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 108.05 - 86.8688923 * d - 0.09 * sinD(U12(t)) + 0.06 * sinD(U14(t));
}

void UranusMoonsRotation::IAUTitaniaRotationModel::Pole(double d, double& ra, double& dec) {
    double t = Centuries(d);
    ra = 257.43 + 0.29 * sinD(U15(t));
    dec = -15.10 + 0.28 * cosD(U15(t));
}

double UranusMoonsRotation::IAUTitaniaRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // The 0.08 again matches the ra swing, as 0.29 times the sine of 15.10 degrees is 0.076.
    return 77.74 - 41.351431 * d + 0.08 * sinD(U15(t));
}

void UranusMoonsRotation::IAUOberonRotationModel::Pole(double d, double& ra, double& dec) {
    double t = Centuries(d);
    ra = 257.43 + 0.16 * sinD(U16(t));
    dec = -15.10 + 0.16 * cosD(U16(t));
}

double UranusMoonsRotation::IAUOberonRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 6.77 - 26.7394932 * d + 0.04 * sinD(U16(t));
}

} // namespace Morvane::Astronomy::Planets::Celestia
