/*
 * Fuses the plugin's gyro, gravity and magnetic readings into one device attitude. Update builds a
 * compass attitude and a gyro attitude, steers a heading correction from the first to the second,
 * and writes the output, in which a user calibration takes precedence over that correction. The
 * compass can be switched off once the correction has settled, leaving the gyro to carry on, and
 * CheckCompass brings it back. Start must come first, since it creates the plugin that the rest
 * depends on.
 */
#include "starspotter/Sensors/Gyrocompass/GyroCompassRotation.h"

#include <algorithm>
#include <cmath>

#include "common/Input/NewInput.h"
#include "platform/Core/Screen.h"
#include "platform/Time/Time.h"

namespace Morvane::StarSpotter {
namespace {
constexpr double kDeg = 0.017453292519943295;
using Q = QuaternionD;
Q Rx(double deg) { return Q::XRotation(deg * kDeg); }
Q Rz(double deg) { return Q::ZRotation(deg * kDeg); }
Q EulerY(double deg) { return Q::EulerDeg(0, deg, 0); }
} // namespace

float GyroCompassRotation::Heading(const Q& q) {
    auto e = q.eulerAnglesD();
    // The difference is not wrapped here; the member overload does that.
    return static_cast<float>(e.y - e.z);
}

void GyroCompassRotation::Start() {
    TurnCompass(true);
    if (plugin) plugin->Resume();
    else plugin = PluginFactory ? PluginFactory() : std::make_unique<GyrocompassPlugin>();
    // Comes after the plugin exists so that its filter is reset as well.
    Reset();
}

void GyroCompassRotation::Stop() {
    TurnCompass(false);
    if (!plugin) return;
    plugin->Stop();
    auto d = UserCalibrationDelta();
    // Saved because the Reset in Start clears the calibration itself.
    userCalibrationOnStop = d ? std::optional<double>(*d) : std::nullopt;
    userCalibrationToRestore.reset();
}

void GyroCompassRotation::Reset() {
    headingCorr.Reset();
    calibration.Reset();
    stabilization.Reset();
    rawHeading = {0.0f, 0.0f};
    if (plugin) plugin->ResetFilter();
}

void GyroCompassRotation::CheckCompass() {
    // A compass that is still on keeps its correction; one that had been released starts
    // collecting afresh.
    if (InputWrapper::CompassEnabled()) return;
    TurnCompass(true);
    headingCorr.Reset();
    rawHeading = {0.0f, 0.0f};
}

void GyroCompassRotation::TurnCompass(bool on) {
    if (CompassRequest) CompassRequest(on);
    else InputWrapper::CompassEnabled(on);
}

float GyroCompassRotation::Heading() const {
    return static_cast<float>(HeadingCorrection::to180(Heading(OutputRotation())));
}

bool GyroCompassRotation::Ready() const {
    return plugin && (plugin->GyroTime() > 0 || plugin->MagneticAccuracy() >= 0);
}

int GyroCompassRotation::Accuracy() const {
    // -1 means no usable reading; higher levels are capped at 3.
    if (!plugin || plugin->MagneticAccuracy() < 0) return -1;
    return std::min(plugin->MagneticAccuracy(), 3);
}

float GyroCompassRotation::RotationRate() const {
    return plugin ? static_cast<float>(plugin->RotationRate().magnitude()) : 0.0f;
}

bool GyroCompassRotation::IsCompassEnabled() const {
    return InputWrapper::CompassEnabled() && plugin && plugin->IsMagneticAvailable() && plugin->MagneticAccuracy() >= 0;
}

Q GyroCompassRotation::GyroRotation() const {
    if (!plugin) return Q::identity();
    return Rx(90) * plugin->Rotation() * Rz(180);
}

bool GyroCompassRotation::CompassRotation(const Vector3D& g) {
    Vector3D m = plugin->Magnetic();
    if (g.magnitude() <= 0) return false;
    Vector3D gn = g / g.magnitude();
    // Takes the part of the field along gravity away, leaving its horizontal part. Nothing is left
    // when the field runs parallel to gravity, and then no heading can be found.
    Vector3D h = m - Vector3D::Dot(gn, m) * gn;
    if (h.magnitude() <= 0) return false;
    Vector3D hn = h / h.magnitude();
    if (std::abs(Vector3D::Dot(hn, gn)) >= 1) return false;
    // The look rotation is built from north and up as the device sees them, so its inverse leads
    // from device axes to the world.
    Q li = Q::Inverse(Q::LookRotation(hn, -gn));
    double n = Q::Dot(li, li);
    if (n <= 0 || n > 10) return false;
    // Written only on success, so a failed reading leaves the last compass attitude in place.
    compass = Rx(180) * li * Rz(180);
    return true;
}

void GyroCompassRotation::Update(double lon, double lat, double alt, bool spotterOn, bool realityOn, float cameraFOV) {
    if (!plugin) return;
    plugin->UpdateState();
    double dt = Engine::Time::deltaTime();
    bool gyroOk = plugin->IsGyroAvailable() && plugin->GyroTime() > 0;
    bool compassOn = IsCompassEnabled();
    // With neither sensor the last output stands.
    if (!gyroOk && !compassOn) return;
    bool compassOk = false;
    if (compassOn) {
        Vector3D g = plugin->IsGyroAvailable() ? plugin->Gravity() : plugin->Acceleration();
        compassOk = CompassRotation(g);
        // The declination changes slowly with place, so it is refreshed only after a move of over
        // 0.01 degree or 1000 metres.
        if (std::abs(location.x - lon) > 0.01 || std::abs(location.y - lat) > 0.01 ||
            std::abs(location.z - alt) > 1000) {
            location = {lon, lat, alt};
            plugin->RefreshDeclination(static_cast<float>(lon), static_cast<float>(lat), static_cast<float>(alt));
        }
        rawHeading = {plugin->MagneticDeclination() + Heading(compass), 0.0f};
        if (!gyroOk && compassOk) {
            // Without a gyro to steady it, the compass is smoothed: a frame of 1/60 s moves about
            // 3 percent of the way, and one of half a second or more goes all the way.
            compass = Q::Slerp(_compassCache, compass, std::min(1.0, 2.0 * dt));
            _compassCache = compass;
        }
    }
    if (gyroOk) {
        gyro = stabilization.Update(realityOn, GyroRotation(), cameraFOV);
        if (compassOn && compassOk) headingCorr.UpdateTargetCorr(rawHeading, gyro);
        // Runs even without a fresh compass reading, so the correction can go on toward its last
        // target.
        headingCorr.UpdateHeadingCorr(dt);
    }
    if (userCalibrationToRestore && headingCorr.Ready()) {
        // Repeated each frame while the correction is still in its awake phase, so the restored
        // calibration follows it; after that the pending value is dropped.
        calibration.SetHeadingCorr(headingCorr.Output(), *userCalibrationToRestore);
        if (headingCorr.ReadyAndNotInAwake()) userCalibrationToRestore.reset();
    }
    // Outside the sensor mode a settled correction no longer needs the compass.
    if (gyroOk && compassOn && !spotterOn && headingCorr.ReadyToReleaseCompass()) TurnCompass(false);
    if (calibration.HasValue()) {
        // The correction must be applied to the same attitude it is measured against, and
        // CalibrationOnMove picks its source by the same order.
        const Q& src = gyroOk ? gyro : compass;
        output = EulerY(calibration.HeadingCorr(src)) * src;
    } else if (gyroOk) {
        output = EulerY(headingCorr.Output()) * gyro;
    } else {
        output = compass;
    }
}

void GyroCompassRotation::CalibrationOnMove(float azimuthShift) {
    if (!plugin) return;
    const Q* src = nullptr;
    if (plugin->IsGyroAvailable() && plugin->GyroTime() > 0) src = &gyro;
    else if (IsCompassEnabled()) src = &compass;
    // The drag starts from the attitude shown last, so the view does not jump at the first move.
    if (src) calibration.CalibrationOnMove(azimuthShift, output, *src);
}

void GyroCompassRotation::CalibrationOnEnd() {
    if (!plugin) return;
    bool hasGyro = plugin->IsGyroAvailable();
    bool acts = hasGyro ? (plugin->GyroTime() > 0 || IsCompassEnabled()) : IsCompassEnabled();
    if (acts) calibration.CalibrationOnEnd(hasGyro ? gyro : compass);
}

void GyroCompassRotation::ResetUserCalibration() {
    calibration.Reset();
    // The saved and pending copies must go too, or a later restore would bring the old calibration
    // back.
    userCalibrationOnStop.reset();
    userCalibrationToRestore.reset();
}

double GyroCompassRotation::AngleByScreen() {
    switch (Engine::Screen::orientation()) {
    case Engine::ScreenOrientation::PortraitUpsideDown: return 180;
    case Engine::ScreenOrientation::LandscapeLeft: return 90;
    case Engine::ScreenOrientation::LandscapeRight: return -90;
    default: return 0;
    }
}

Q GyroCompassRotation::RotateByScreen(const Q& q) {
    // The viewing direction in world axes; turning about it rolls the picture without changing
    // where the device points.
    Vector3D axis = q * Vector3D(0, 0, -1);
    return Q::AngleAxis(AngleByScreen() * kDeg, axis) * q;
}

} // namespace Morvane::StarSpotter
