#pragma once
#include "math/QuaternionD.h"

#include <optional>

namespace Morvane::Noctilo {

// What the sky camera needs of the device-pointing subsystem: whether sensor
// mode is on, the device rotation in sky coordinates, the compass's calibration
// stroke and the camera picture's field. An adapter over the sensor-mode
// switch, the gyro compass and the camera picture implements it; the camera
// works without one (sensor mode off). Main thread only.
class ISkySensors {
public:
    virtual ~ISkySensors() = default;
    virtual bool On() const = 0;
    // The fused attitude is available.
    virtual bool Ready() const = 0;
    // The device rotation in sky coordinates, none while unknown.
    virtual std::optional<MathLib::QuaternionD> GyroRotation() = 0;
    // The device camera's vertical field in degrees when the compass knows it.
    virtual std::optional<float> CameraFOV() const = 0;
    virtual bool PictureOpened() const = 0;
    // The camera picture's universal field in degrees.
    virtual float PictureFieldOfView() const = 0;
    virtual void CalibrationOnMove(double azimuthShiftDegrees) = 0;
    virtual void CalibrationOnEnd() = 0;
};

} // namespace Morvane::Noctilo
