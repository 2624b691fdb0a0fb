#pragma once
#include <string>
#include <vector>

#include "platform/Sensors/SimulatedDevice.h"

namespace Engine {

class InputDevices;

// Moves the simulated device on the desktop, once per frame: the right mouse
// button turns it (horizontal: azimuth, vertical: altitude, with Shift: roll),
// L lifts it to 60 degrees with the screen facing down, H lays it flat; or a
// trace of (time, azimuth, altitude, roll) lines is replayed.
class SensorDriver {
public:
    static constexpr double kDegreesPerPixel = 0.25;
    struct TracePoint {
        double time, azimuth, altitude, roll;
    };

    static SensorDriver& Current();
    // NOCTILO_SENSORS and NOCTILO_SENSOR_TRACE.
    void ConfigureFromEnvironment();
    // False (with a log line) when the file cannot be read or has no points.
    bool LoadTrace(const std::string& path);
    void SetTrace(std::vector<TracePoint> points) { trace_ = std::move(points); }
    // Poses the device from the input (or the trace), samples it at the time
    // and hands the engine its accelerometer and gyroscope.
    void Step(InputDevices& devices, double time);
    SimulatedDevice::Pose TraceAt(double time) const;
    // The engine's own view of the device: acceleration in g with the
    // opposite sign (face up reads (0, 0, -1)), rotation rate in radians per
    // second.
    static void Feed(const SimulatedDevice& device, InputDevices& devices);

private:
    std::vector<TracePoint> trace_;
};

} // namespace Engine
