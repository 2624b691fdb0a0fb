/*
 * Simulates a phone's motion and compass sensors from one attitude, a unit quaternion that turns
 * device axes into East-North-Up. Configure or the setters place the device; Sample then works out
 * the rotation rate from the attitude change, stamps the sensor times and tells the listener.
 * Gravity and the magnetic field are computed on request by turning world vectors back into device
 * axes, so they follow the attitude at once, while rate, times and reported accuracy wait for the
 * next Sample. Nothing here locks.
 */
#include "platform/Sensors/SimulatedDevice.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Core/Debug.h"
#include "platform/Core/SystemInfo.h"
#include "platform/Sensors/WorldMagneticModel.h"

namespace Engine {
namespace {

// Multiplying by this turns degrees into radians; dividing turns them back.
constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kG = SimulatedDevice::kGravity;

using Quat = SimulatedDevice::Quat;
using Vec = SimulatedDevice::Vec;

Vec Cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The product applies b first and then a.
Quat Mul(const Quat& a, const Quat& b) {
    return {
        a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
        a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

// This is the inverse only for a unit quaternion, which is why SetAttitude normalises.
Quat Conj(const Quat& q) { return {-q[0], -q[1], -q[2], q[3]}; }

// The rotation whose matrix has the columns x, y, z.
Quat FromColumns(const Vec& x, const Vec& y, const Vec& z) {
    // Each branch divides by the largest component it can rely on, which keeps s away from zero. A
    // half turn about z has the diagonal -1, -1, 1 and a trace of -1, so the last branch runs with
    // s = 4 and gives 0, 0, 1, 0.
    double m00 = x[0], m11 = y[1], m22 = z[2], tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        double s = std::sqrt(tr + 1.0) * 2;
        q = {(y[2] - z[1]) / s, (z[0] - x[2]) / s, (x[1] - y[0]) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        q = {0.25 * s, (y[0] + x[1]) / s, (z[0] + x[2]) / s, (y[2] - z[1]) / s};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        q = {(y[0] + x[1]) / s, 0.25 * s, (z[1] + y[2]) / s, (z[0] - x[2]) / s};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        q = {(z[0] + x[2]) / s, (z[1] + y[2]) / s, 0.25 * s, (x[1] - y[0]) / s};
    }
    // q and -q are the same rotation; this picks the one with w not negative.
    if (q[3] < 0) q = {-q[0], -q[1], -q[2], -q[3]};
    return q;
}

} // namespace

SimulatedDevice& SimulatedDevice::Current() {
    static SimulatedDevice device;
    return device;
}

void SimulatedDevice::Reset() {
    // Assigning a fresh device would drop the listener too, so it is set aside and put back.
    auto keep = std::move(listener_);
    *this = SimulatedDevice();
    listener_ = std::move(keep);
    // A new device has delivered nothing yet.
    if (listener_) listener_();
}

void SimulatedDevice::Configure(std::string_view text) {
    // Each call starts from the defaults, so no setting survives from an earlier text. The
    // listener hears of the reset device here; the settings below reach it with the next Sample.
    Reset();
    std::string s(text);
    size_t comma = s.find(',');
    if (s.substr(0, comma) != "simulated") return;
    present = true;
    Pose p;
    while (comma != std::string::npos) {
        size_t next = s.find(',', comma + 1);
        std::string item = s.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        comma = next;
        size_t eq = item.find('=');
        std::string key = item.substr(0, eq);
        char* end = nullptr;
        std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
        double v = std::strtod(value.c_str(), &end);
        // The whole value must be a finite number: "lat=48.1x", "lat=" and a bare "lat" are all
        // logged and skipped, and the rest is still read.
        if (value.empty() || *end != '\0' || !std::isfinite(v)) {
            Debug::LogWarning("SimulatedDevice: ignored \"" + item + "\"");
            continue;
        }
        if (key == "accuracy") accuracy = static_cast<int>(v);
        else if (key == "lat") latitude = v;
        else if (key == "lon") longitude = v;
        else if (key == "alt") height = v;
        else if (key == "year") year = v;
        else if (key == "gyro") hasGyroscope = v != 0;
        else if (key == "compass") hasMagnetometer = v != 0;
        else if (key == "azimuth") p.azimuth = v;
        else if (key == "altitude") p.altitude = v;
        else if (key == "roll") p.roll = v;
        else Debug::LogWarning("SimulatedDevice: unknown setting \"" + key + "\"");
    }
    // The angles are gathered first and applied together, so their order in the text does not
    // matter.
    SetPose(p);
    lastSampled_ = attitude_;
}

void SimulatedDevice::ConfigureFromEnvironment() {
    const char* v = std::getenv("NOCTILO_SENSORS");
    // An unset variable reads as empty text, which leaves the device absent.
    Configure(v ? v : "");
}

SimulatedDevice::Quat SimulatedDevice::FromPose(const Pose& pose) {
    double az = pose.azimuth * kDeg, alt = pose.altitude * kDeg, roll = pose.roll * kDeg;
    // Facing east on the horizon (azimuth 90, altitude 0), view is 1, 0, 0 and up is 0, 0, 1, so
    // right becomes 0, -1, 0, which is south.
    Vec view{std::sin(az) * std::cos(alt), std::cos(az) * std::cos(alt), std::sin(alt)};
    Vec up{-std::sin(az) * std::sin(alt), -std::cos(az) * std::sin(alt), std::cos(alt)};
    Vec right = Cross(view, up);
    double c = std::cos(roll), s = std::sin(roll);
    Vec x, y;
    for (int i = 0; i < 3; ++i) {
        x[i] = right[i] * c - up[i] * s;
        y[i] = up[i] * c + right[i] * s;
    }
    // Device z comes out of the screen, opposite to the back camera's view.
    return FromColumns(x, y, {-view[0], -view[1], -view[2]});
}

SimulatedDevice::Vec SimulatedDevice::Rotate(const Quat& q, const Vec& v) {
    Quat r = Mul(Mul(q, {v[0], v[1], v[2], 0}), Conj(q));
    return {r[0], r[1], r[2]};
}

SimulatedDevice::Vec SimulatedDevice::RotateInverse(const Quat& q, const Vec& v) { return Rotate(Conj(q), v); }

void SimulatedDevice::SetPose(const Pose& p) { attitude_ = FromPose(p); }

void SimulatedDevice::SetAttitude(const Quat& q) {
    double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A zero quaternion has no direction to normalise and becomes the identity.
    attitude_ = n > 0 ? Quat{q[0] / n, q[1] / n, q[2] / n, q[3] / n} : Quat{0, 0, 0, 1};
}

SimulatedDevice::Pose SimulatedDevice::pose() const {
    Vec view = Rotate(attitude_, {0, 0, -1});
    Vec top = Rotate(attitude_, {0, 1, 0});
    Pose p;
    // Rounding can push the component slightly past 1, where asin would return NaN.
    p.altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, view[2]))) / kDeg;
    p.azimuth = std::atan2(view[0], view[1]) / kDeg;
    // atan2 gives -180 to 180, so west comes out as -90 and becomes 270.
    if (p.azimuth < 0) p.azimuth += 360;
    // Roll from where the top of the screen points against the unrolled top.
    Pose flat{p.azimuth, p.altitude, 0};
    Quat q0 = FromPose(flat);
    Vec up0 = Rotate(q0, {0, 1, 0}), right0 = Rotate(q0, {1, 0, 0});
    double dr = top[0] * right0[0] + top[1] * right0[1] + top[2] * right0[2];
    double du = top[0] * up0[0] + top[1] * up0[1] + top[2] * up0[2];
    // With a roll of 30 the top has 0.5 along right0 and 0.866 along up0, which atan2 turns back
    // into 30.
    p.roll = std::atan2(dr, du) / kDeg;
    return p;
}

void SimulatedDevice::Sample(double time) {
    double dt = time - lastTime_;
    // The first sample has nothing to compare with and reports no rotation. A later one at the
    // same or an earlier time keeps the previous rate, as dt cannot divide it.
    if (sampled_ && dt > 0) {
        // The turn since the last sample, in device axes.
        Quat d = Mul(Conj(lastSampled_), attitude_);
        // Takes the shorter way round, so a turn of 270 degrees between samples counts as 90 the
        // other way.
        if (d[3] < 0) d = {-d[0], -d[1], -d[2], -d[3]};
        double sn = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double angle = 2 * std::atan2(sn, d[3]);
        // Axis times angle over time: a turn of 45 degrees in 2 seconds gives about 0.39 rad/s.
        // Without a turn the axis is undefined and the rate is zero.
        for (int i = 0; i < 3; ++i) rate_[i] = sn > 0 ? d[i] / sn * angle / dt : 0.0;
    } else if (!sampled_) {
        rate_ = {0, 0, 0};
    }
    sampled_ = true;
    lastSampled_ = attitude_;
    lastTime_ = time;
    if (hasGyroscope) gyroTime_ = time;
    if (hasMagnetometer) {
        magneticTime_ = time;
        reportedAccuracy_ = accuracy;
    }
    // Comes last, so the listener reads a complete sample.
    if (listener_) listener_();
}

// Lying flat, screen up, the device reads 0, 0, 9.81; held upright it reads 9.81 along y.
SimulatedDevice::Vec SimulatedDevice::Gravity() const { return RotateInverse(attitude_, {0, 0, kG}); }

SimulatedDevice::Vec SimulatedDevice::FieldEnu() const {
    if (fieldOverride) return *fieldOverride;
    auto f = WorldMagneticModel::Evaluate(latitude, longitude, height, year);
    // The model gives north, east and down in nanotesla; swapping the first two, negating the
    // third and dividing by 1000 gives East-North-Up microtesla.
    return {f.y / 1000.0, f.x / 1000.0, -f.z / 1000.0};
}

SimulatedDevice::Vec SimulatedDevice::Magnetic() const {
    if (!hasMagnetometer) return {0, 0, 0};
    return RotateInverse(attitude_, FieldEnu());
}

double SimulatedDevice::DeclinationAt(double lat, double lon, double heightMetres) const {
    // An override holds everywhere, so the place is ignored; equal east and north parts give 45
    // degrees.
    if (fieldOverride) return std::atan2((*fieldOverride)[0], (*fieldOverride)[1]) / kDeg;
    return WorldMagneticModel::Declination(lat, lon, heightMetres, year);
}

double SimulatedDevice::Heading() const {
    double h = pose().azimuth;
    // Adding 360 to a tiny negative azimuth can round to exactly 360, which becomes 0 here.
    return h >= 360 ? h - 360 : h;
}

// hasGyroscope is true by default even on an absent device, so it counts only together with
// present.
void SimulatedDevice::PublishSupport() const { SystemInfo::SetSensorSupport(present, present && hasGyroscope); }

} // namespace Engine
