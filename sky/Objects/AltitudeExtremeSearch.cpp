#include "sky/Objects/AltitudeExtremeSearch.h"

#include "sky/Objects/SkyObject.h"

#include <algorithm>

namespace Morvane::Sky {

double AltitudeExtremeSearch::Find(SkyObject& object, INavigator& navigator, double fromJD, double toJD, int sign) {
    if (!(toJD > fromJD)) return fromJD;
    double lo = fromJD, hi = toJD;
    double best = lo;
    // Each pass keeps the best sample and its two neighbours, so an extreme
    // between samples is never lost while the altitude is smooth.
    while (true) {
        double step = (hi - lo) / kSamples;
        double bestValue = 0;
        for (int i = 0; i <= kSamples; ++i) {
            double t = i == kSamples ? hi : lo + step * i;
            double value = sign * object.GetCorrectedAltitude(t, navigator);
            if (i == 0 || value > bestValue) bestValue = value, best = t;
        }
        if (step <= kAccuracy) return best;
        lo = std::max(fromJD, best - step);
        hi = std::min(toJD, best + step);
    }
}

} // namespace Morvane::Sky
