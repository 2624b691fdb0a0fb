/*
 * Stands in for the sensors with fixed values, so the callers run without a device. Both sensors
 * report themselves available, yet the readings are zero vectors, an identity attitude and zero
 * times, and the commands do nothing.
 */
#pragma once
#include "starspotter/Sensors/IGyrocompassPlugin.h"

namespace Morvane::StarSpotter {

// Constant answers for builds without the sensor plug-in.
class GyrocompassPluginDefault : public IGyrocompassPlugin {
public:
    bool IsGyroAvailable() override { return true; }
    bool HasGameRotation() override { return false; }
    bool IsMagneticAvailable() override { return true; }
    Vector3D Acceleration() override { return {}; }
    QuaternionD Rotation() override { return QuaternionD::identity(); }
    Vector3D Magnetic() override { return {}; }
    Vector3D Gravity() override { return {}; }
    float Heading() override { return 0; }
    float MagneticDeclination() override { return 0; }
    Vector3D RotationRate() override { return {}; }
    int MagneticAccuracy() override { return 0; }
    // The times stay at 0, so a caller that watches them for a change sees no new reading.
    double MagneticTime() override { return 0; }
    double GyroTime() override { return 0; }
    void Resume() override {}
    void Stop() override {}
    void StartLocationManager() override {}
    void StopLocationManager() override {}
    void RefreshDeclination(float, float, float) override {}
    void ResetFilter() override {}
    void UpdateState() override {}
};

} // namespace Morvane::StarSpotter
