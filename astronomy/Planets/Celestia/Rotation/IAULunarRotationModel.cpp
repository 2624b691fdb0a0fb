/*
 * Computes the Moon's pole and prime meridian as slow trends plus sines and cosines of thirteen
 * angles. Pole and Meridian each refill the shared array E through CalcArgs before reading it, so
 * neither depends on the other having run first.
 */
#include "astronomy/Planets/Celestia/Rotation/IAULunarRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

void IAULunarRotationModel::CalcArgs(double d) {
    // d is in days and is not clamped. E[2] runs at twice the rate of E[1], whose cycle takes 360
    // / 0.0529921, about 6793 days.
    E[1] = 125.045 - 0.0529921 * d;
    E[2] = 250.089 - 0.1059842 * d;
    E[3] = 260.008 + 13.012009 * d;
    E[4] = 176.625 + 13.3407154 * d;
    E[5] = 357.529 + 0.9856993 * d;
    E[6] = 311.589 + 26.4057084 * d;
    E[7] = 134.963 + 13.064993 * d;
    E[8] = 276.617 + 0.3287146 * d;
    E[9] = 34.226 + 1.7484877 * d;
    E[10] = 15.134 - 0.1589763 * d;
    E[11] = 119.743 + 0.0036096 * d;
    E[12] = 239.961 + 0.1643573 * d;
    E[13] = 25.053 + 12.9590088 * d;
}

void IAULunarRotationModel::Pole(double d, double& ra, double& dec) {
    CalcArgs(d);
    double T = SecularCenturies(d);
    ra = 269.9949 + 0.0013 * T - 3.8787 * sinD(E[1]) - 0.1204 * sinD(E[2]) + 0.0700 * sinD(E[3]) - 0.0172 * sinD(E[4]) +
         0.0072 * sinD(E[6]) - 0.0052 * sinD(E[10]) + 0.0043 * sinD(E[13]);
    dec = 66.5392 + 0.0130 * T + 1.5419 * cosD(E[1]) + 0.0239 * cosD(E[2]) - 0.0278 * cosD(E[3]) + 0.0068 * cosD(E[4]) -
          0.0029 * cosD(E[6]) + 0.0009 * cosD(E[7]) + 0.0008 * cosD(E[10]) - 0.0009 * cosD(E[13]);
}

double IAULunarRotationModel::Meridian(double d) {
    CalcArgs(d);
    // The result is not reduced to one turn; ComputeSpin does that. After 36525 days the quadratic
    // term amounts to only about -0.0019 degrees.
    return 38.3213 + 13.17635815 * d - 1.4e-12 * d * d + 3.5610 * sinD(E[1]) + 0.1208 * sinD(E[2]) -
           0.0642 * sinD(E[3]) + 0.0158 * sinD(E[4]) + 0.0252 * sinD(E[5]) - 0.0066 * sinD(E[6]) - 0.0047 * sinD(E[7]) -
           0.0046 * sinD(E[8]) + 0.0028 * sinD(E[9]) + 0.0052 * sinD(E[10]) + 0.0040 * sinD(E[11]) +
           0.0019 * sinD(E[12]) - 0.0044 * sinD(E[13]);
}

} // namespace Morvane::Astronomy::Planets::Celestia
