#pragma once

namespace Morvane::StarSpotter {

// Why the sensor mode or the camera picture could not start.
enum class SpotterError {
    SplitModeEnabled = 0,
    NoSensors = 1,
    NoCompass = 2,
    LowAccuracy = 3,
    CameraUnavailable = 4,
    CameraPermissionDenied = 5,
    ARKitPermissionDenied = 6
};

enum class ARKitPermissionType { NotDetermined = 0, Denied = 1, Granted = 2 };

} // namespace Morvane::StarSpotter
