#pragma once
#include <optional>
#include <utility>

#include "math/QuaternionD.h"

namespace Morvane::StarSpotter {

// A yaw offset that pulls the drifting gyroscope heading toward the compass:
// fast during the first seconds after a reset, slowly afterwards.
class HeadingCorrection {
public:
    static constexpr double CorrFilter = 0.2;
    static constexpr double StartingAwake = 5.0;
    static constexpr double ExtendedStartingAwake = 30.0;

    // rawHeading: (heading in degrees, quality).
    void UpdateTargetCorr(std::pair<float, float> rawHeading, const MathLib::QuaternionD& attitude);
    // One frame; dt is the frame's step in seconds.
    void UpdateHeadingCorr(double dt);

    double Output() const { return headingCorr.value_or(0.0); }
    bool Ready() const { return headingCorr.has_value(); }
    bool ReadyAndNotInAwake() const { return Ready() && startingAwake > StartingAwake; }
    bool ReadyToReleaseCompass() const { return Ready() && startingAwake > ExtendedStartingAwake; }
    void Reset();
    static double to180(double x);

    bool hasGoodHeading = false;
    std::optional<double> headingCorr;
    std::optional<double> targetCorr;
    double startingAwake = 0;
};

} // namespace Morvane::StarSpotter
