#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A phone that is not there: an attitude at a place, answering with the raw
// values a phone's sensor stack would give. Device axes are x right, y to the
// top of the screen, z out of the screen; the world frame is East-North-Up.
// Units and signs follow the phone's sensor manager: accelerometer and gravity
// are the upward reaction (+9.81 m/s^2 up at rest), the magnetometer the field
// in microtesla, the rotation rate in radians per second as a phone's
// gyroscope gives it. (The lift detection's veto of 15 then stops jerks and
// shakes; in degrees per second it would stop every lift, since 45 degrees in
// its 2-second window already needs 22 degrees a second.)
class SimulatedDevice {
public:
    // Where the back camera (device -z) looks: azimuth from north toward east,
    // altitude above the horizon, roll turning the top of the screen toward
    // the right, all in degrees.
    struct Pose {
        double azimuth = 0, altitude = 0, roll = 0;
    };
    using Quat = std::array<double, 4>; // x, y, z, w
    using Vec = std::array<double, 3>;
    static constexpr double kGravity = 9.81; // m/s^2

    static SimulatedDevice& Current();

    bool present = false;
    bool hasGyroscope = true;
    bool hasMagnetometer = true;
    bool hasGameRotation = false;
    double latitude = 0, longitude = 0, height = 0; // degrees, degrees, metres
    double year = 2026.0;
    // Reported from the first compass sample on; -1 before.
    int accuracy = 3;
    // The field in East-North-Up microtesla instead of the geomagnetic model's.
    std::optional<Vec> fieldOverride;

    // "simulated" or "simulated,accuracy=1,lat=48.1,lon=11.6,alt=500,gyro=0,
    // compass=0,azimuth=90,altitude=30,roll=0"; anything else leaves the
    // device absent. Unknown keys are logged and ignored.
    void Configure(std::string_view text);
    // From NOCTILO_SENSORS.
    void ConfigureFromEnvironment();
    void Reset();

    void SetPose(const Pose& pose);
    void SetAttitude(const Quat& deviceToEnu);
    Pose pose() const;
    // Takes one sample of every sensor at the given time (seconds): sample
    // times, the rotation rate since the previous sample and the accuracy.
    void Sample(double time);

    // Raw values.
    Quat RotationVector() const { return attitude_; }
    Vec Gravity() const;
    Vec Acceleration() const { return Gravity(); }
    Vec Magnetic() const;
    Vec RotationRate() const { return rate_; }
    double GyroTime() const { return gyroTime_; }
    double MagneticTime() const { return magneticTime_; }
    int MagneticAccuracy() const { return reportedAccuracy_; }
    double Declination() const { return DeclinationAt(latitude, longitude, height); }
    // Degrees east at another place, at the device's year; the override's own
    // declination when a field override is set.
    double DeclinationAt(double lat, double lon, double heightMetres) const;
    // Called after every sample (the sensor plug-in copies its state then).
    void SetSampleListener(std::function<void()> listener) { listener_ = std::move(listener); }
    // The field at the place in East-North-Up microtesla.
    Vec FieldEnu() const;
    // Heading of the back camera, degrees from true north.
    double Heading() const;

    // The system facts' support flags.
    void PublishSupport() const;

    static Quat FromPose(const Pose& pose);
    static Vec Rotate(const Quat& q, const Vec& v);
    static Vec RotateInverse(const Quat& q, const Vec& v);

private:
    Quat attitude_{0, 0, 0, 1};
    Quat lastSampled_{0, 0, 0, 1};
    Vec rate_{0, 0, 0};
    double lastTime_ = 0;
    double gyroTime_ = 0, magneticTime_ = 0;
    int reportedAccuracy_ = -1;
    bool sampled_ = false;
    std::function<void()> listener_;
};

} // namespace Engine
