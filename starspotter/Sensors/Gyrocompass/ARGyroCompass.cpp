/*
 * Feeds the gyro-compass fusion on each Update and, while AR is on and delivering, builds a second
 * attitude from the AR pose turned about the vertical to match the compass or the user's
 * calibration. Readers get the AR result once it is ready and the fusion's until then. The fusion
 * has to be updated first, because the AR side takes its raw heading and user calibration from it.
 */
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"

#include "common/Input/NewInput.h"
#include "platform/Time/Time.h"

namespace Morvane::StarSpotter {
namespace {
constexpr double kDeg = 0.017453292519943295;
MathLib::QuaternionD EulerY(double deg) { return MathLib::QuaternionD::EulerDeg(0, deg, 0); }
} // namespace

void ARGyroCompass::Start() {
    InputWrapper::GyroEnabled(true);
    gyroCompass_.Start();
}

void ARGyroCompass::Stop() {
    // arOn_ stays set, so Resume knows to start the AR source again.
    if (arOn_) arkit_.Stop();
    gyroCompass_.Stop();
}

void ARGyroCompass::Resume() {
    Reset();
    if (arOn_) arkit_.Start();
    gyroCompass_.Start();
}

void ARGyroCompass::Reset() {
    gyroCompass_.Reset();
    ResetARData();
}

void ARGyroCompass::ResetARData() {
    headingCorr_.Reset();
    stabilization_.Reset();
    calibration_.Reset();
}

void ARGyroCompass::Update(double lon, double lat, double alt, bool spotterOn, bool realityOn, float cameraFOV) {
    gyroCompass_.Update(lon, lat, alt, spotterOn, realityOn, cameraFOV);
    // Leaving here keeps the previous output_.
    if (!arOn_ || arkit_.frameCount <= 1 || !gyroCompass_.Ready()) return;
    arRotation_ = stabilization_.Update(realityOn, arkit_.universalRotation, cameraFOV);
    // A calibration already made in the fusion is taken over together with the user's share of it.
    // From then on the compass no longer moves the AR target until a reset.
    if (!calibration_.HasValue()) {
        if (auto d = gyroCompass_.UserCalibrationDelta())
            calibration_.SetHeadingCorr(gyroCompass_.OutputRotation(), arkit_.rotation, *d);
    }
    if (!calibration_.HasValue()) headingCorr_.UpdateTargetCorr(gyroCompass_.RawHeading(), arRotation_);
    headingCorr_.UpdateHeadingCorr(Engine::Time::deltaTime());
    Q universal = UniversalOutput();
    Vector3D axis = universal * Vector3D(0, 0, -1);
    // Rolls the picture about the viewing axis to suit the screen orientation. The axis itself
    // does not move, so the pointing direction stays the same.
    output_ = Q::AngleAxis(arkit_.rotationScreenAngle * kDeg, axis) * universal;
}

ARGyroCompass::Q ARGyroCompass::OutputRotation() const { return ArActive() ? output_ : gyroCompass_.OutputRotation(); }

// With AR on, the fusion being ready is not enough: the AR side needs a calibration or a settled
// correction of its own.
bool ARGyroCompass::Ready() const {
    if (!arOn_) return gyroCompass_.Ready();
    return calibration_.HasValue() || headingCorr_.Ready();
}

float ARGyroCompass::Heading() const {
    return static_cast<float>(HeadingCorrection::to180(GyroCompassRotation::Heading(OutputRotation())));
}

ARGyroCompass::Q ARGyroCompass::UniversalOutput() {
    double yaw = calibration_.HasValue() ? calibration_.HeadingCorr(arRotation_) : headingCorr_.Output();
    // Multiplying from the left turns about the world's vertical, so the tilt of the AR attitude
    // is kept.
    return EulerY(yaw) * arRotation_;
}

std::optional<float> ARGyroCompass::CameraFOV() const { return arOn_ ? arkit_.VerticalFOV() : std::nullopt; }

std::optional<Engine::Matrix4x4> ARGyroCompass::ProjectionMatrix() const {
    return arOn_ ? std::optional<Engine::Matrix4x4>(arkit_.projectionMatrix) : std::nullopt;
}

std::optional<float> ARGyroCompass::UserCalibrationDelta() const {
    return ArActive() ? calibration_.UserCalibrationDelta() : gyroCompass_.UserCalibrationDelta();
}

bool ARGyroCompass::IsCalibrating() const {
    return ArActive() ? calibration_.IsCalibrating() : gyroCompass_.IsCalibrating();
}

bool ARGyroCompass::ARSupported() {
    // The first question settles an unset answer as false; the setter can still replace it.
    if (!arSupported_) arSupported_ = false;
    return *arSupported_;
}

void ARGyroCompass::AROn(bool on) {
    bool next = on && ARSupported();
    // Repeating the current state must not wipe the corrections gathered so far.
    if (next == arOn_) return;
    arOn_ = next;
    ResetARData();
    if (arOn_) arkit_.Start();
    else arkit_.Stop();
}

void ARGyroCompass::CalibrationOnMove(float azimuthShift) {
    // The fusion gets the same shift as the AR side. AROn clears the AR calibration, and Update
    // later refills it from the fusion, so a drag made here would otherwise be lost.
    if (ArActive()) calibration_.CalibrationOnMove(azimuthShift, UniversalOutput(), arRotation_);
    gyroCompass_.CalibrationOnMove(azimuthShift);
}

void ARGyroCompass::CalibrationOnEnd() {
    if (ArActive()) calibration_.CalibrationOnEnd(arRotation_);
    gyroCompass_.CalibrationOnEnd();
}

void ARGyroCompass::ResetUserCalibration() {
    calibration_.Reset();
    gyroCompass_.ResetUserCalibration();
}

} // namespace Morvane::StarSpotter
