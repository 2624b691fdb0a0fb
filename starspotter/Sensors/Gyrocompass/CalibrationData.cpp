/*
 * Keeps a heading correction set by dragging. A drag holds an absolute heading, which is turned
 * into a correction against the uncalibrated yaw; ending the drag freezes that correction, and the
 * starting one is kept to tell how much the user added.
 */
#include "starspotter/Sensors/Gyrocompass/CalibrationData.h"

#include "starspotter/Sensors/Gyrocompass/HeadingCorrection.h"

namespace Morvane::StarSpotter {

double CalibrationData::Delta(double heading, const Q& uncalibrated) {
    // Wrapped so that the short way round is taken: heading 10 against yaw 350 is 20, not -340.
    return HeadingCorrection::to180(heading - Yaw(uncalibrated));
}

void CalibrationData::CalibrationOnMove(float azimuthShift, const Q& universalOutput, const Q& uncalibrated) {
    if (!currentCalibrationHeading) currentCalibrationHeading = Yaw(universalOutput);
    // Set on the first drag and kept through later ones, so UserCalibrationDelta covers them all
    // together.
    if (!startHeadingCorr) startHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    *currentCalibrationHeading += azimuthShift;
}

float CalibrationData::HeadingCorr(const Q& uncalibrated) {
    // During a drag the correction is worked out anew from the current yaw, which holds the output
    // at the dragged heading even if the device turns.
    if (currentCalibrationHeading) finalHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    return static_cast<float>(finalHeadingCorr.value_or(0.0));
}

void CalibrationData::CalibrationOnEnd(const Q& uncalibrated) {
    if (!currentCalibrationHeading) return;
    finalHeadingCorr = Delta(*currentCalibrationHeading, uncalibrated);
    currentCalibrationHeading.reset();
}

void CalibrationData::SetHeadingCorr(const Q& calibrated, const Q& uncalibrated, double userCalibrationDelta) {
    finalHeadingCorr = Delta(Yaw(calibrated), uncalibrated);
    startHeadingCorr = *finalHeadingCorr - userCalibrationDelta;
    currentCalibrationHeading.reset();
}

void CalibrationData::SetHeadingCorr(double compassHeadingCorr, double userCalibrationDelta) {
    finalHeadingCorr = HeadingCorrection::to180(compassHeadingCorr + userCalibrationDelta);
    // Left unwrapped so that the difference is exactly the user's share: 175 plus 10 wraps to
    // -175, the start is -185, and the delta reads 10 again.
    startHeadingCorr = *finalHeadingCorr - userCalibrationDelta;
    currentCalibrationHeading.reset();
}

std::optional<float> CalibrationData::UserCalibrationDelta() const {
    if (!finalHeadingCorr) return std::nullopt;
    return static_cast<float>(*finalHeadingCorr - startHeadingCorr.value_or(0.0));
}

void CalibrationData::Reset() {
    currentCalibrationHeading.reset();
    finalHeadingCorr.reset();
    startHeadingCorr.reset();
}

} // namespace Morvane::StarSpotter
