#pragma once

namespace Morvane::Sky {

class SkyObject;
class INavigator;

// The time of the highest (sign +1) or lowest (sign -1) corrected altitude of
// an object between two Julian dates, sampled coarse to fine to about a
// second. The crossing search brackets its answer with it; the sky
// calculators' culmination time is the same search.
class AltitudeExtremeSearch {
public:
    static constexpr int kSamples = 48;              // per pass, across the bracket
    static constexpr double kAccuracy = 1.0 / 86400; // days

    static double Find(SkyObject& object, INavigator& navigator, double fromJD, double toJD, int sign);
};

} // namespace Morvane::Sky
