#pragma once
#include "platform/Android/AndroidJavaObject.h"
#include "starspotter/Sensors/IGyrocompassPlugin.h"

namespace Morvane::StarSpotter {

// The app's sensor plug-in, called by name. Acceleration and gravity come back
// as unit vectors opposite to the reading; the attitude is turned half round
// the z axis; the field and the rotation rate pass unchanged. Nothing is
// guarded: the plug-in's failures reach the caller.
class GyrocompassPluginAndroid : public IGyrocompassPlugin {
public:
    GyrocompassPluginAndroid();

    bool IsGyroAvailable() override { return plugin.Call<bool>("GyroAvailable"); }
    bool HasGameRotation() override { return plugin.Call<bool>("HasGameRotation"); }
    bool IsMagneticAvailable() override { return plugin.Call<bool>("MagneticAvailable"); }
    Vector3D Acceleration() override { return Opposite(Floats("Acceleration")); }
    QuaternionD Rotation() override;
    Vector3D Magnetic() override { return Floats("Magnetic"); }
    Vector3D Gravity() override { return Opposite(Floats("Gravity")); }
    float Heading() override { return plugin.Call<float>("Heading"); }
    float MagneticDeclination() override { return plugin.Call<float>("MagneticDeclination"); }
    Vector3D RotationRate() override { return Floats("RotationRate"); }
    int MagneticAccuracy() override { return magneticAccuracy_; }
    double MagneticTime() override { return magneticTime_; }
    double GyroTime() override { return gyroTime_; }
    void Resume() override { plugin.Call("Resume"); }
    void Stop() override { plugin.Call("Stop"); }
    void StartLocationManager() override { plugin.Call("StartLocationManager"); }
    void StopLocationManager() override { plugin.Call("StopLocationManager"); }
    void RefreshDeclination(float userLongitude, float userLatitude, float userAltitude) override {
        plugin.Call("RefreshDeclination", userLongitude, userLatitude, userAltitude);
    }
    void ResetFilter() override { plugin.Call("ResetFilter"); }
    void UpdateState() override;

    void SetMagneticAccuracy(int v) { magneticAccuracy_ = v; }
    void SetMagneticTime(double v) { magneticTime_ = v; }
    void SetGyroTime(double v) { gyroTime_ = v; }

    static Vector3D Opposite(const Vector3D& reading);

private:
    Vector3D Floats(const char* method) const;

    Engine::Android::AndroidJavaObject plugin;
    Engine::Android::AndroidJavaObject sensorState;
    int magneticAccuracy_ = -1;
    double magneticTime_ = 0;
    double gyroTime_ = 0;
};

} // namespace Morvane::StarSpotter
