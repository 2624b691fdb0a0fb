#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Sensors/SimulatedDevice.h"

namespace Engine {

class InputDevices;

// Moves the simulated device on the desktop, once per frame: the right mouse
// button turns it (horizontal: azimuth, vertical: altitude, with Shift: roll),
// L lifts it to 60 degrees with the screen facing down, H lays it flat, each
// over half a second as a hand would (a jump would read as a jerk to the lift
// detection); or a trace of (time, azimuth, altitude, roll) lines is replayed.
class SensorDriver {
public:
    static constexpr double kDegreesPerPixel = 0.25;
    static constexpr double kGlideSeconds = 0.5;
    struct TracePoint {
        double time, azimuth, altitude, roll;
    };

    static SensorDriver& Current();
    // NOCTILO_SENSORS and NOCTILO_SENSOR_TRACE.
    void ConfigureFromEnvironment();
    // False (with a log line) when the file cannot be read or has no points.
    bool LoadTrace(const std::string& path);
    void SetTrace(std::vector<TracePoint> points) { trace_ = std::move(points); }
    // No trace and no lift under way.
    void Reset() {
        trace_.clear();
        glide_.reset();
    }
    // Poses the device from the input (or the trace), samples it at the time
    // and hands the engine its accelerometer and gyroscope.
    void Step(InputDevices& devices, double time);
    SimulatedDevice::Pose TraceAt(double time) const;
    // The engine's own view of the device: acceleration in g with the
    // opposite sign (face up reads (0, 0, -1)), rotation rate in radians per
    // second.
    static void Feed(const SimulatedDevice& device, InputDevices& devices);
    // Degrees of roll at which the phone is held for the screen's orientation:
    // the turn that the screen's own turn of the view undoes.
    static double HoldRoll();

private:
    struct Glide {
        SimulatedDevice::Pose from, to;
        double start;
    };
    void StartGlide(const SimulatedDevice::Pose& from, const SimulatedDevice::Pose& to, double time);

    std::vector<TracePoint> trace_;
    std::optional<Glide> glide_;
};

} // namespace Engine
