/*
 * Exposes the simulated device's sensors as Java objects whose methods are called by name. The
 * plug-in's availability and reading methods ask the device at each call, while timestamps and
 * accuracy are copied into a SensorState object. A listener on the device refreshes that object
 * with new samples, and Resume and Stop switch the refreshing on and off.
 */
#include "platform/Android/SensorPluginStandIn.h"

#include <memory>

#include "platform/Sensors/SimulatedDevice.h"

namespace Engine::Android {
namespace {

constexpr int kTypeMagneticField = 2;

class SensorState : public JavaInstance {
public:
    SensorState() : JavaInstance("com.morvanetechnology.gyrocompass.SensorState") { Copy(); }
    // Writes over the same field names, so a holder of this object sees new values without
    // fetching it again.
    void Copy() {
        const auto& d = SimulatedDevice::Current();
        SetField("magneticTime", JavaValue(d.MagneticTime()));
        SetField("magneticAccuracy", JavaValue(int32_t(d.MagneticAccuracy())));
        SetField("gyroTime", JavaValue(d.GyroTime()));
    }
};

JavaValue Floats(const SimulatedDevice::Vec& v) {
    return JavaValue(JavaValue::Floats{float(v[0]), float(v[1]), float(v[2])});
}

class SensorPlugin : public JavaInstance {
public:
    SensorPlugin() : JavaInstance(kSensorPluginClass), state_(std::make_shared<SensorState>()) {
        auto& d = SimulatedDevice::Current();
        // The weak pointer keeps the listener from prolonging the state's life, and the shared
        // flag stays valid apart from the plug-in.
        d.SetSampleListener([state = std::weak_ptr<SensorState>(state_), running = running_] {
            auto s = state.lock();
            if (s && *running) s->Copy();
        });
        auto dev = [] { return &SimulatedDevice::Current(); };
        Define("GyroAvailable", [dev](const JavaArgs&) { return JavaValue(dev()->present && dev()->hasGyroscope); });
        Define("HasGameRotation",
               [dev](const JavaArgs&) { return JavaValue(dev()->present && dev()->hasGameRotation); });
        Define("MagneticAvailable",
               [dev](const JavaArgs&) { return JavaValue(dev()->present && dev()->hasMagnetometer); });
        Define("Acceleration", [dev](const JavaArgs&) { return Floats(dev()->Acceleration()); });
        Define("Gravity", [dev](const JavaArgs&) { return Floats(dev()->Gravity()); });
        Define("Magnetic", [dev](const JavaArgs&) { return Floats(dev()->Magnetic()); });
        Define("RotationRate", [dev](const JavaArgs&) { return Floats(dev()->RotationRate()); });
        // The four components go out as doubles, so they must be read with AsDoubles; AsFloats
        // would give an empty list.
        Define("GyroRotation", [dev](const JavaArgs&) {
            auto q = dev()->RotationVector();
            return JavaValue(JavaValue::Doubles{q[0], q[1], q[2], q[3]});
        });
        Define("Heading", [dev](const JavaArgs&) { return JavaValue(float(dev()->Heading())); });
        // Returns the value the last RefreshDeclination stored, 0 before the first; it computes
        // nothing itself.
        Define("MagneticDeclination", [this](const JavaArgs&) { return JavaValue(declination_); });
        Define("RefreshDeclination", [this, dev](const JavaArgs& a) {
            // Longitude comes first in the arguments but second in DeclinationAt: (7.5, 46.0,
            // 500.0) asks for latitude 46, longitude 7.5, altitude 500. A missing argument counts
            // as 0, and so does one passed as an integer, because AsFloat does not convert those.
            float lon = a.size() > 0 ? a[0].AsFloat() : 0, lat = a.size() > 1 ? a[1].AsFloat() : 0;
            float alt = a.size() > 2 ? a[2].AsFloat() : 0;
            declination_ = float(dev()->DeclinationAt(lat, lon, alt));
            return JavaValue();
        });
        Define("Resume", [this](const JavaArgs&) {
            *running_ = true;
            // Copies at once, so the fields are current without waiting for the next sample.
            state_->Copy();
            return JavaValue();
        });
        // Only freezes the state object's fields; the reading methods go on answering from the
        // device.
        Define("Stop", [this](const JavaArgs&) {
            *running_ = false;
            return JavaValue();
        });
        // The simulation has no filter state and no location manager of its own.
        for (const char* m : {"ResetFilter", "StartLocationManager", "StopLocationManager"})
            Define(m, [](const JavaArgs&) { return JavaValue(); });
        // Hands out the shared object itself, not a snapshot.
        Define("SensorState", [this](const JavaArgs&) { return JavaValue(JavaValue::Object(state_)); });
    }

private:
    std::shared_ptr<SensorState> state_;
    std::shared_ptr<bool> running_ = std::make_shared<bool>(true);
    float declination_ = 0;
};

// Has no methods or fields; its presence is the whole answer.
class Sensor : public JavaInstance {
public:
    Sensor() : JavaInstance("android.hardware.Sensor") {}
};

class SensorManager : public JavaInstance {
public:
    SensorManager() : JavaInstance("android.hardware.SensorManager") {
        Define("getDefaultSensor", [](const JavaArgs& a) {
            const auto& d = SimulatedDevice::Current();
            // No argument, another sensor type, an absent device or one without a magnetometer
            // each give null.
            bool has = !a.empty() && a[0].AsInt() == kTypeMagneticField && d.present && d.hasMagnetometer;
            return has ? JavaValue(JavaValue::Object(std::make_shared<Sensor>())) : JavaValue();
        });
    }
};

} // namespace

JavaClassStandIn SensorPluginStandIn() {
    JavaClassStandIn c;
    c.staticMethods["getInstance"] = [](const JavaArgs&) {
        // Built on the first call, which also installs the sample listener; later calls return the
        // same object.
        static std::shared_ptr<SensorPlugin> one = std::make_shared<SensorPlugin>();
        return JavaValue(JavaValue::Object(one));
    };
    // The construct function stays empty, so the plug-in is reached through getInstance.
    return c;
}

JavaValue::Object SensorManagerStandIn() { return std::make_shared<SensorManager>(); }

} // namespace Engine::Android
