/*
 * Poses the simulated device and passes its readings to the engine's input devices. Each Step
 * takes a pose from the trace or from mouse and keys, sets it, samples the device and then feeds
 * accelerometer and gyroscope. A loaded trace takes over completely: mouse and keys are not
 * consulted. Step uses this frame's key presses and mouse movement, so the frame's events must be
 * handled before it.
 */
#include "platform/Input/SensorDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "platform/Input/InputDevices.h"

namespace Engine {

namespace {
constexpr double kG = SimulatedDevice::kGravity;
} // namespace

SensorDriver& SensorDriver::Current() {
    static SensorDriver driver;
    return driver;
}

// Order matters: the device settles whether it is present before a trace is considered, and Reset
// comes before LoadTrace, or it would wipe the new trace.
void SensorDriver::ConfigureFromEnvironment() {
    auto& d = SimulatedDevice::Current();
    d.ConfigureFromEnvironment();
    Reset();
    if (const char* path = std::getenv("NOCTILO_SENSOR_TRACE"); path && *path && d.present) LoadTrace(path);
    d.PublishSupport();
}

// Takes four numbers per line, split by commas or blanks, as in "0.5,180,45,0". Lines that don't
// start with four numbers, such as headings, are skipped. On failure the former trace stays in
// place.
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
    // TraceAt searches by time and needs this order. SetTrace does not sort, so its points must
    // already be in it.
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
    // The two returns above leave a time strictly inside the trace, so there is a point on either
    // side and both accesses are valid.
    auto next = std::upper_bound(trace_.begin(), trace_.end(), time, [](double t, auto& p) { return t < p.time; });
    const TracePoint& b = *next;
    const TracePoint& a = *(next - 1);
    double k = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1.0;
    // Azimuth the short way round.
    double daz = std::remainder(b.azimuth - a.azimuth, 360.0);
    // From azimuth 350 to 10 the step is 20, not -340, so halfway gives 360; the sum is not
    // wrapped here.
    return {a.azimuth + k * daz, a.altitude + k * (b.altitude - a.altitude), a.roll + k * (b.roll - a.roll)};
}

void SensorDriver::Step(InputDevices& devices, double time) {
    auto& d = SimulatedDevice::Current();
    // Without a device the host's own devices stay as they are.
    if (!d.present) return;
    // Poses are what the screen shows; the phone itself is held turned as
    // the screen is (sideways in landscape), as a hand holds a real one.
    const double hold = HoldRoll();
    if (!trace_.empty()) {
        SimulatedDevice::Pose p = TraceAt(time);
        d.SetPose({p.azimuth, p.altitude, p.roll + hold});
    } else {
        SimulatedDevice::Pose p = d.pose();
        // Takes off the hold that was added when the pose was set, and the last SetPose adds it
        // again. Otherwise the roll would gain another quarter turn per frame in landscape.
        p.roll -= hold;
        bool shift = devices.keyboard && (devices.keyboard->held.count(InputDevices::Key::LeftShift) ||
                                          devices.keyboard->held.count(InputDevices::Key::RightShift));
        if (devices.keyboard && devices.keyboard->pressedThisFrame.count(InputDevices::Key::L))
            StartGlide(p, {p.azimuth, 60, 0}, time);
        if (devices.keyboard && devices.keyboard->pressedThisFrame.count(InputDevices::Key::H))
            StartGlide(p, {p.azimuth, -90, 0}, time);
        if (glide_) {
            // A glide from altitude -90 to 60 started at 2.0 s has k = 0.5 at 2.25 s and stands at
            // -15. The clamp makes the last step land exactly on the target before the glide is
            // dropped.
            double k = std::clamp((time - glide_->start) / kGlideSeconds, 0.0, 1.0);
            p = {glide_->from.azimuth + k * std::remainder(glide_->to.azimuth - glide_->from.azimuth, 360.0),
                 glide_->from.altitude + k * (glide_->to.altitude - glide_->from.altitude),
                 glide_->from.roll + k * (glide_->to.roll - glide_->from.roll)};
            if (k >= 1) glide_.reset();
        }
        // Works on the pose the glide has just given, so taking over causes no jump. A drag of 100
        // pixels turns the device by 25 degrees.
        if (devices.mouse && devices.mouse->right) {
            glide_.reset(); // the hand takes over
            if (shift) {
                p.roll += devices.mouse->delta.x * kDegreesPerPixel;
            } else {
                p.azimuth += devices.mouse->delta.x * kDegreesPerPixel;
                p.altitude = std::clamp(p.altitude + devices.mouse->delta.y * kDegreesPerPixel, -90.0, 90.0);
            }
        }
        d.SetPose({p.azimuth, p.altitude, p.roll + hold});
    }
    d.Sample(time);
    Feed(d, devices);
}

double SensorDriver::HoldRoll() {
    switch (Screen::orientation()) {
    case ScreenOrientation::LandscapeLeft: return -90;
    case ScreenOrientation::LandscapeRight: return 90;
    case ScreenOrientation::PortraitUpsideDown: return 180;
    default: return 0;
    }
}

// Replaces a glide already under way; the new one starts from the pose reached so far.
void SensorDriver::StartGlide(const SimulatedDevice::Pose& from, const SimulatedDevice::Pose& to, double time) {
    glide_ = Glide{from, to, time};
}

// Removes sensors the device lacks, so readings from an earlier configuration don't linger.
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
        gyro.value = {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
        devices.gyroscope = gyro;
    } else {
        devices.gyroscope.reset();
    }
}

} // namespace Engine
