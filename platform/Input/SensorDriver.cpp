#include "platform/Input/SensorDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Core/Debug.h"
#include "platform/Input/InputDevices.h"

namespace Engine {

namespace {
constexpr double kDeg = 0.017453292519943295;
constexpr double kG = SimulatedDevice::kGravity;
} // namespace

SensorDriver& SensorDriver::Current() {
    static SensorDriver driver;
    return driver;
}

void SensorDriver::ConfigureFromEnvironment() {
    auto& d = SimulatedDevice::Current();
    d.ConfigureFromEnvironment();
    trace_.clear();
    if (const char* path = std::getenv("NOCTILO_SENSOR_TRACE"); path && *path && d.present) LoadTrace(path);
    d.PublishSupport();
}

bool SensorDriver::LoadTrace(const std::string& path) {
    std::ifstream in(path);
    std::vector<TracePoint> points;
    std::string line;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        TracePoint p{};
        if (s >> p.time >> p.azimuth >> p.altitude >> p.roll) points.push_back(p);
    }
    std::sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (points.empty()) {
        Debug::LogWarning("SensorDriver: no trace points in " + path);
        return false;
    }
    trace_ = std::move(points);
    return true;
}

SimulatedDevice::Pose SensorDriver::TraceAt(double time) const {
    if (trace_.empty()) return {};
    if (time <= trace_.front().time) return {trace_.front().azimuth, trace_.front().altitude, trace_.front().roll};
    if (time >= trace_.back().time) return {trace_.back().azimuth, trace_.back().altitude, trace_.back().roll};
    auto next = std::upper_bound(trace_.begin(), trace_.end(), time, [](double t, auto& p) { return t < p.time; });
    const TracePoint& b = *next;
    const TracePoint& a = *(next - 1);
    double k = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0;
    // Azimuth the short way round.
    double daz = std::remainder(b.azimuth - a.azimuth, 360.0);
    return {a.azimuth + k * daz, a.altitude + k * (b.altitude - a.altitude), a.roll + k * (b.roll - a.roll)};
}

void SensorDriver::Step(InputDevices& devices, double time) {
    auto& d = SimulatedDevice::Current();
    // Without a device the host's own devices stay as they are.
    if (!d.present) return;
    if (!trace_.empty()) {
        d.SetPose(TraceAt(time));
    } else {
        SimulatedDevice::Pose p = d.pose();
        bool shift = devices.keyboard && (devices.keyboard->held.count(InputDevices::Key::LeftShift) ||
                                          devices.keyboard->held.count(InputDevices::Key::RightShift));
        if (devices.mouse && devices.mouse->right) {
            if (shift) {
                p.roll += devices.mouse->delta.x * kDegreesPerPixel;
            } else {
                p.azimuth += devices.mouse->delta.x * kDegreesPerPixel;
                p.altitude = std::clamp(p.altitude + devices.mouse->delta.y * kDegreesPerPixel, -90.0, 90.0);
            }
        }
        if (devices.keyboard && devices.keyboard->pressedThisFrame.count(InputDevices::Key::L)) p = {p.azimuth, 60, 0};
        if (devices.keyboard && devices.keyboard->pressedThisFrame.count(InputDevices::Key::H)) p = {p.azimuth, -90, 0};
        d.SetPose(p);
    }
    d.Sample(time);
    Feed(d, devices);
}

void SensorDriver::Feed(const SimulatedDevice& d, InputDevices& devices) {
    if (!d.present) {
        devices.accelerometer.reset();
        devices.gyroscope.reset();
        return;
    }
    auto g = d.Gravity();
    InputDevices::Sensor accel;
    accel.enabled = true;
    accel.value = {static_cast<float>(-g[0] / kG), static_cast<float>(-g[1] / kG), static_cast<float>(-g[2] / kG)};
    devices.accelerometer = accel;
    if (d.hasGyroscope) {
        auto r = d.RotationRate();
        InputDevices::Sensor gyro;
        gyro.enabled = true;
        gyro.value = {static_cast<float>(r[0] * kDeg), static_cast<float>(r[1] * kDeg),
                      static_cast<float>(r[2] * kDeg)};
        devices.gyroscope = gyro;
    } else {
        devices.gyroscope.reset();
    }
}

} // namespace Engine
