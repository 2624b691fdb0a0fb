#pragma once
#include <deque>
#include <functional>
#include <optional>

#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Scene/Component.h"
#include "starspotter/SpotterMode/SpotterError.h"

namespace Morvane::StarSpotter {

class ARGyroCompass;

// One attitude sample of the lift detection.
struct GyroCompassValue {
    Engine::Quaternion attitude;
    float time = 0; // seconds of real time since start
};

// Owns the on/off state of the sensor mode: answers whether the device can do
// it, switches on after checks that report a typed error, switches on by
// itself when the device is lifted toward the sky, goes off in the background
// and back on after, and keeps the screen awake while on. Main thread only;
// the events are raised inside On and SetOnWithChecks.
class SpotterSwitcher : public Engine::Component {
public:
    static constexpr float checkTime = 2.0f;            // seconds
    static constexpr float LiftThreshold = 45.0f;       // degrees
    static constexpr float BadRotationRate = 15.0f;     // degrees per second, the sensor plug-in's unit
    static constexpr float BadRotationRateVeto = 0.05f; // seconds after a fast turn
    static constexpr size_t MaxSamples = 120;

    // The front comes from the registry.
    SpotterSwitcher();

    bool IsAvailable();
    bool EnoughSensors();
    bool IsCompassAvailable();
    virtual bool On() const { return on_; }
    virtual void On(bool value);
    void SetOnWithChecks(bool value, bool ignoreARKitCheck);
    bool Active() const { return active_; }
    void Active(bool value) { active_ = value; }
    void ResetPause() { lastspotter_ = On(); }
    void UpdateSpotterState();

    bool IsAllowToUseARKit();
    bool NeedToAskARKitPermission();
    bool IsARKitPermissionGranted();
    bool IsARKitFeatureAvailable() const { return false; }

    Event<bool> SpotterWillChange;
    Event<bool> SpotterDidChange;
    Event<SpotterError> ErrorOccured;
    // Veto; lift is true when the request comes from lift detection.
    std::function<bool(bool lift)> IsAllowedToOn;
    std::function<ARKitPermissionType()> ARKitPermission;
    // When set, a detected lift runs it instead of switching on.
    std::function<void()> SetOnManuallyWhenDeviceLifted;

    // Highest pitch (degrees) of the samples newer than fromTime relative to
    // toAttitude; minus infinity when there is none.
    float MaxLift(float fromTime, const Engine::Quaternion& toAttitude) const;
    const std::deque<GyroCompassValue>& gyroCompassValues() const { return gyroCompassValues_; }
    float badRotationRateTime() const { return badRotationRateTime_; }
    ARGyroCompass* spotter() const { return spotter_; }

    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void CheckGyroCompassAccuracy();
    bool HasUserCalibration() const;

    ARGyroCompass* spotter_ = nullptr;
    bool active_ = true;
    std::optional<bool> isCompassAvailable_;
    bool on_ = false;
    bool lastspotter_ = false;
    std::deque<GyroCompassValue> gyroCompassValues_;
    float badRotationRateTime_ = 0;
};

} // namespace Morvane::StarSpotter
