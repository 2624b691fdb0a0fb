/*
 * Gives the pole and prime meridian of six moons of Jupiter as linear trends plus small periodic
 * terms. Each method takes days from J2000, converts them to centuries and feeds the shared angles
 * J1 to J8 into sines and cosines; the base class turns the resulting degrees into quaternions.
 */
#include "astronomy/Planets/Celestia/Rotation/JupiterMoonsRotation.h"

namespace Morvane::Astronomy::Planets::Celestia {

namespace {
// Angles in degrees for t in centuries, left unreduced since they only enter sines and cosines.
// Their speeds differ widely: J1 completes a cycle in about 144 days, J6 in about 560 years.
double J1(double t) { return 73.32 + 91472.9 * t; }
double J2(double t) { return 24.62 + 45137.2 * t; }
double J3(double t) { return 283.9 + 4850.7 * t; }
double J4(double t) { return 355.8 + 1191.3 * t; }
double J5(double t) { return 119.9 + 262.1 * t; }
double J6(double t) { return 229.8 + 64.3 * t; }
double J7(double t) { return 352.35 + 2382.6 * t; }
double J8(double t) { return 113.35 + 6070.0 * t; }
} // namespace

void JupiterMoonsRotation::IAUAmaltheaRotationModel::Pole(double d, double& ra, double& dec) {
    // T is clamped to 50 centuries either way, so the drift in ra stops at 0.45 degrees; t is not,
    // because the periodic terms stay bounded and must keep running.
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T - 0.84 * sinD(J1(t)) + 0.01 * sinD(2 * J1(t));
    dec = 64.49 + 0.003 * T - 0.36 * cosD(J1(t));
}

double JupiterMoonsRotation::IAUAmaltheaRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // The periodic terms mirror those of the pole's ra with the sign reversed, scaled by about
    // sin(dec): 0.84 * sin(64.49) is about 0.76. This offsets the shift of the equator's node as
    // the pole sways, so the two sets must be changed together.
    return 231.67 + 722.631456 * d + 0.76 * sinD(J1(t)) - 0.01 * sinD(2 * J1(t));
}

void JupiterMoonsRotation::IAUThebeRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T - 2.11 * sinD(J2(t)) + 0.04 * sinD(2 * J2(t));
    // The doubled angle appears in dec as well here, unlike for Amalthea.
    dec = 64.49 + 0.003 * T - 0.91 * cosD(J2(t)) + 0.01 * cosD(2 * J2(t));
}

double JupiterMoonsRotation::IAUThebeRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 8.56 + 533.70041 * d + 1.91 * sinD(J2(t)) - 0.04 * sinD(2 * J2(t));
}

void JupiterMoonsRotation::IAUIoRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T + 0.094 * sinD(J3(t)) + 0.024 * sinD(J4(t));
    dec = 64.49 + 0.003 * T + 0.040 * cosD(J3(t)) + 0.011 * cosD(J4(t));
}

double JupiterMoonsRotation::IAUIoRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // 203.4889538 degrees per day is one turn in about 1.769 days. The angle grows without limit
    // and is wrapped in ComputeSpin.
    return 200.39 + 203.4889538 * d - 0.085 * sinD(J3(t)) - 0.022 * sinD(J4(t));
}

void JupiterMoonsRotation::IAUEuropaRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T + 1.086 * sinD(J4(t)) + 0.060 * sinD(J5(t)) + 0.015 * sinD(J6(t)) + 0.009 * sinD(J7(t));
    dec = 64.49 + 0.003 * T + 0.486 * cosD(J4(t)) + 0.026 * cosD(J5(t)) + 0.007 * cosD(J6(t)) + 0.002 * cosD(J7(t));
}

double JupiterMoonsRotation::IAUEuropaRotationModel::Meridian(double d) {
    double t = Centuries(d);
    // Four terms answer the four in ra: 1.086 becomes -0.980 and 0.060 becomes -0.054.
    return 36.022 + 101.3747235 * d - 0.980 * sinD(J4(t)) - 0.054 * sinD(J5(t)) - 0.014 * sinD(J6(t)) -
           0.008 * sinD(J7(t));
}

void JupiterMoonsRotation::IAUGanymedeRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T - 0.037 * sinD(J4(t)) + 0.431 * sinD(J5(t)) + 0.091 * sinD(J6(t));
    dec = 64.49 + 0.003 * T - 0.016 * cosD(J4(t)) + 0.186 * cosD(J5(t)) + 0.039 * cosD(J6(t));
}

double JupiterMoonsRotation::IAUGanymedeRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 44.064 + 50.3176081 * d + 0.033 * sinD(J4(t)) - 0.389 * sinD(J5(t)) - 0.082 * sinD(J6(t));
}

void JupiterMoonsRotation::IAUCallistoRotationModel::Pole(double d, double& ra, double& dec) {
    double T = SecularCenturies(d);
    double t = Centuries(d);
    ra = 268.05 - 0.009 * T - 0.068 * sinD(J5(t)) + 0.590 * sinD(J6(t)) + 0.010 * sinD(J8(t));
    // The J8 term has the opposite sign to its partner in ra, unlike those of J5 and J6, so signs
    // cannot be carried over from one line to the other.
    dec = 64.49 + 0.003 * T - 0.029 * cosD(J5(t)) + 0.254 * cosD(J6(t)) - 0.004 * cosD(J8(t));
}

double JupiterMoonsRotation::IAUCallistoRotationModel::Meridian(double d) {
    double t = Centuries(d);
    return 259.51 + 21.5710715 * d + 0.061 * sinD(J5(t)) - 0.533 * sinD(J6(t)) - 0.009 * sinD(J8(t));
}

} // namespace Morvane::Astronomy::Planets::Celestia
