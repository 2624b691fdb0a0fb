/*
 * Turns compass headings into a yaw offset in degrees: UpdateTargetCorr sets the target, and
 * UpdateHeadingCorr moves the applied offset toward it frame by frame.
 */
#include "starspotter/Sensors/Gyrocompass/HeadingCorrection.h"

#include <algorithm>

#include "math/MathEx.h"

namespace Morvane::StarSpotter {

double HeadingCorrection::to180(double x) { return MathLib::MathEx::Remainder(x + 180.0, 360.0) - 180.0; }

void HeadingCorrection::UpdateTargetCorr(std::pair<float, float> rawHeading, const MathLib::QuaternionD& attitude) {
    bool good = rawHeading.second > 0 || hasGoodHeading;
    hasGoodHeading = good;
    // Once a heading with positive quality has arrived, poorer ones no longer move the target
    // until Reset.
    if (!good || rawHeading.second > 0) {
        auto e = attitude.eulerAnglesD();
        targetCorr = to180(rawHeading.first - (e.y - e.z));
    }
}

void HeadingCorrection::UpdateHeadingCorr(double frameDelta) {
    if (!targetCorr) return;
    double dt = std::min(0.02, frameDelta);
    startingAwake += dt;
    double k = std::min(1.0, dt * CorrFilter);
    double a = std::min(1.0, startingAwake / StartingAwake);
    // The first target is taken whole; afterwards the weight falls from near 1 to k, which is
    // 0.004 for a 0.02 s step.
    if (!headingCorr) headingCorr = targetCorr;
    else *headingCorr += (1.0 - a + k * a) * to180(*targetCorr - *headingCorr);
}

void HeadingCorrection::Reset() {
    hasGoodHeading = false;
    startingAwake = 0;
    headingCorr.reset();
    targetCorr.reset();
}

} // namespace Morvane::StarSpotter
