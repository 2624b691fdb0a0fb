/*
 * Fetches sensor readings from the Java plug-in and converts them to the math types. Vectors and
 * attitude are read on request, while times and accuracy are copied by UpdateState and stay fixed
 * until its next call.
 */
#include "starspotter/Sensors/GyrocompassPluginAndroid.h"

#include "platform/Android/AndroidJavaClass.h"

namespace Morvane::StarSpotter {

namespace {
constexpr const char* kPluginClass = "com.morvanetechnology.gyrocompass.SensorPlugin";
}

GyrocompassPluginAndroid::GyrocompassPluginAndroid() {
    // The class handle lives only for the call.
    Engine::Android::AndroidJavaClass cls(kPluginClass);
    plugin = cls.CallStatic<Engine::Android::AndroidJavaObject>("getInstance");
}

Vector3D GyrocompassPluginAndroid::Floats(const char* method) const {
    auto a = plugin.Call<Engine::Android::JavaValue::Floats>(method);
    // A short array becomes the zero vector; elements past the third are ignored.
    if (a.size() < 3) return {};
    return {a[0], a[1], a[2]};
}

// A reading of (0, 0, 9.8) gives (0, 0, -1).
Vector3D GyrocompassPluginAndroid::Opposite(const Vector3D& a) {
    // Half a turn about x, normalised, x negated: the unit vector opposite to a.
    Vector3D v = QuaternionD::XRotation(3.14159265358979323846) * a;
    v = v.normalized();
    v.x = -v.x;
    return v;
}

QuaternionD GyrocompassPluginAndroid::Rotation() {
    auto d = plugin.Call<Engine::Android::JavaValue::Doubles>("GyroRotation");
    QuaternionD q = d.size() >= 4 ? QuaternionD(d[0], d[1], d[2], d[3]) : QuaternionD();
    return QuaternionD::ZRotation(3.14159265358979323846) * q;
}

void GyrocompassPluginAndroid::UpdateState() {
    // The state object is fetched once and kept; its fields are read again on later calls.
    if (sensorState.IsNull()) sensorState = plugin.Call<Engine::Android::AndroidJavaObject>("SensorState");
    SetMagneticTime(sensorState.Get<double>("magneticTime"));
    SetMagneticAccuracy(sensorState.Get<int32_t>("magneticAccuracy"));
    SetGyroTime(sensorState.Get<double>("gyroTime"));
}

} // namespace Morvane::StarSpotter
