/*
 * Declares the user's heading calibration as three optional angles in degrees, whose presence
 * tells whether a drag is running, finished or was never made.
 */
#pragma once
#include <optional>

#include "math/QuaternionD.h"

namespace Morvane::StarSpotter {

// The user's own azimuth calibration; while present it replaces the compass
// correction.
class CalibrationData {
public:
    using Q = MathLib::QuaternionD;
    void CalibrationOnMove(float azimuthShift, const Q& universalOutput, const Q& uncalibrated);
    void CalibrationOnEnd(const Q& uncalibrated);
    // Not const: during a drag it also stores the fresh correction.
    float HeadingCorr(const Q& uncalibrated);
    void SetHeadingCorr(const Q& calibrated, const Q& uncalibrated, double userCalibrationDelta);
    void SetHeadingCorr(double compassHeadingCorr, double userCalibrationDelta);
    std::optional<float> UserCalibrationDelta() const;
    bool HasValue() const { return currentCalibrationHeading || finalHeadingCorr; }
    bool IsCalibrating() const { return currentCalibrationHeading.has_value(); }
    void Reset();
    static double Delta(double heading, const Q& uncalibrated);
    static double Yaw(const Q& q) { return q.eulerAnglesD().y; }

    // The heading being dragged; present only between the first move and the end of the drag.
    std::optional<double> currentCalibrationHeading;
    // The correction in force once the drag is over.
    std::optional<double> finalHeadingCorr;
    // The correction before the user's part; missing counts as 0.
    std::optional<double> startHeadingCorr;
};

} // namespace Morvane::StarSpotter
