#pragma once

namespace Engine {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

// One position fix: degrees, metres, and seconds since 1970 (UTC).
struct LocationInfo {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
    float horizontalAccuracy = 0;
    float verticalAccuracy = 0;
    double timestamp = 0;
};

// The platform location service of the legacy layer. The desktop has no
// receiver: the fix is the place of the location stand-in setting, and the
// service fails to start when that setting turns location off.
class LocationService {
public:
    bool isEnabledByUser() const;
    LocationServiceStatus status() const { return status_; }
    // The last fix; all zero unless the service is running.
    LocationInfo lastData() const;
    void Start(float desiredAccuracyInMeters = 10, float updateDistanceInMeters = 10);
    void Stop();

private:
    LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    LocationInfo fix_;
};

} // namespace Engine
