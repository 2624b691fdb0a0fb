/*
 * Holds the on/off state of the sensor mode and guards its changes. Requests come from callers,
 * from the lift detection in Update and from the app's pause and resume; those made through
 * SetOnWithChecks pass the device checks before they reach On, which makes the change and raises
 * the events. While the mode is off, Update gathers attitude samples for MaxLift to search.
 * Without a spotter_ the state still flips, but no sensor work follows.
 */
#include "starspotter/SpotterMode/SpotterSwitcher.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Input/NewInput.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Core/SystemInfo.h"
#include "platform/Time/Time.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"

namespace Morvane::StarSpotter {
namespace {
constexpr int kMagneticFieldSensor = 2;
} // namespace

SpotterSwitcher::SpotterSwitcher() : spotter_(ServiceInitializer::Instance<ARGyroCompass>()) {}

bool SpotterSwitcher::IsAvailable() { return !Device::IsInSplitMode() && EnoughSensors(); }

bool SpotterSwitcher::EnoughSensors() {
    auto facts = Engine::SystemInfo::Current();
    return facts.supportsGyroscope || (IsCompassAvailable() && facts.supportsAccelerometer);
}

// Asks Android's sensor service once and keeps the answer. The false stored before the try block
// remains if a Java call throws, so a failure counts as no compass and is not retried.
bool SpotterSwitcher::IsCompassAvailable() {
    if (isCompassAvailable_) return *isCompassAvailable_;
    isCompassAvailable_ = false;
    try {
        auto context = JavaHelper::CurrentActivity().Call<Engine::Android::AndroidJavaObject>("getApplicationContext");
        auto manager = context.Call<Engine::Android::AndroidJavaObject>("getSystemService", std::string("sensor"));
        auto sensor = manager.Call<Engine::Android::AndroidJavaObject>("getDefaultSensor", kMagneticFieldSensor);
        isCompassAvailable_ = !sensor.IsNull();
    } catch (const std::exception&) {
        Engine::Debug::Log("No compass");
    }
    return *isCompassAvailable_;
}

bool SpotterSwitcher::HasUserCalibration() const { return spotter_ && spotter_->UserCalibrationDelta().has_value(); }

// Setting the current value does nothing, and the veto is asked only when switching on. on_
// changes before SpotterWillChange is raised, so its listeners already see the new state.
void SpotterSwitcher::On(bool value) {
    if (value == on_) return;
    if (value && IsAllowedToOn && !IsAllowedToOn(false)) return;
    on_ = value;
    Engine::Debug::Log(std::string("SpotterSwitcher.On = ") + (on_ ? "True" : "False"));
    Engine::Screen::SetSleepTimeout(on_ ? Engine::Screen::NeverSleep : Engine::Screen::SystemSetting);
    SpotterWillChange.Raise(on_);
    const char* status = "Off";
    if (on_) {
        if (spotter_) spotter_->GyroCompass().CheckCompass();
        IsAllowToUseARKit();
        if (spotter_) spotter_->AROn(false);
        // Poor accuracy raises LowAccuracy between the two change events but leaves the mode on.
        CheckGyroCompassAccuracy();
        status = "On";
    } else if (spotter_) {
        spotter_->AROn(false);
    }
    Metrics::Analytics::LogEvent("Settings", {{"Id", "StarSpotter"}, {"Status", status}});
    SpotterDidChange.Raise(on_);
}

void SpotterSwitcher::CheckGyroCompassAccuracy() {
    if (!IsCompassAvailable() || HasUserCalibration() || !spotter_) return;
    int accuracy = spotter_->GyroCompass().Accuracy();
    if (accuracy == 0 || accuracy == 1) ErrorOccured.Raise(SpotterError::LowAccuracy);
}

// The first failed check raises its error and leaves the state as it was. A user calibration makes
// up for a missing compass.
void SpotterSwitcher::SetOnWithChecks(bool value, bool ignoreARKitCheck) {
    if (!value) {
        On(false);
        return;
    }
    if (Device::IsInSplitMode()) {
        ErrorOccured.Raise(SpotterError::SplitModeEnabled);
        return;
    }
    if (!EnoughSensors()) {
        ErrorOccured.Raise(SpotterError::NoSensors);
        return;
    }
    if (!IsCompassAvailable() && !HasUserCalibration()) {
        ErrorOccured.Raise(SpotterError::NoCompass);
        return;
    }
    if (!ignoreARKitCheck) NeedToAskARKitPermission();
    On(true);
}

void SpotterSwitcher::UpdateSpotterState() {
    if (!On()) return;
    IsAllowToUseARKit();
    if (spotter_) spotter_->AROn(false);
}

// No AR framework here: the hook is asked, as the main screen expects, but
// its answer changes nothing.
bool SpotterSwitcher::IsAllowToUseARKit() {
    if (ARKitPermission) ARKitPermission();
    return false;
}

bool SpotterSwitcher::NeedToAskARKitPermission() {
    if (ARKitPermission) ARKitPermission();
    return false;
}

bool SpotterSwitcher::IsARKitPermissionGranted() {
    return !ARKitPermission || ARKitPermission() == ARKitPermissionType::Granted;
}

// Walks back from the newest sample and stops at the first one that is too old, which relies on
// Update appending in time order. The result of an empty walk cannot exceed LiftThreshold.
float SpotterSwitcher::MaxLift(float fromTime, const Engine::Quaternion& toAttitude) const {
    float m = -std::numeric_limits<float>::infinity();
    Engine::Quaternion inverse = Engine::Quaternion::Inverse(toAttitude);
    for (auto it = gyroCompassValues_.rbegin(); it != gyroCompassValues_.rend() && it->time > fromTime; ++it) {
        float pitch = (inverse * it->attitude).eulerAngles().x;
        m = std::max(m, static_cast<float>(HeadingCorrection::to180(pitch)));
    }
    return m;
}

void SpotterSwitcher::Update() {
    if (!active_ || !spotter_ || !IsAvailable() || On()) return;
    auto a = static_cast<Engine::Quaternion>(spotter_->OutputRotation());
    float now = Engine::Time::realtimeSinceStartup();
    if (InputWrapper::GyroEnabled() && spotter_->GyroCompass().RotationRate() > BadRotationRate)
        badRotationRateTime_ = now;
    if (InputWrapper::Acceleration().z > 0) {
        // The window starts two seconds back, or 0.05 s after the latest fast turn if that is
        // later. At now = 10, a fast turn at 9.5 gives max(9.55, 8) = 9.55; one at 5 gives 8.
        float from = std::max(badRotationRateTime_ + BadRotationRateVeto, now - checkTime);
        if (MaxLift(from, a) > LiftThreshold && (!IsAllowedToOn || IsAllowedToOn(true))) {
            if (SetOnManuallyWhenDeviceLifted) SetOnManuallyWhenDeviceLifted();
            else SetOnWithChecks(true, false);
        }
    }
    // Stored after the test, so the current attitude is not compared with itself. The cap of 120
    // samples spans the full checkTime only up to about 60 updates per second.
    gyroCompassValues_.push_back({a, now});
    if (gyroCompassValues_.size() > MaxSamples) gyroCompassValues_.pop_front();
}

void SpotterSwitcher::OnApplicationPause(bool paused) {
    if (paused) {
        // Must be read before On(false) clears the state, since resuming restores it.
        lastspotter_ = On();
        On(false);
    } else if (!Device::IsInSplitMode()) {
        SetOnWithChecks(lastspotter_, true);
    }
}

} // namespace Morvane::StarSpotter
