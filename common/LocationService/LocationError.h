#pragma once

namespace Morvane::LocationService {

enum class LocationError : int { NotAllowedByUser = 0, PermissionDenied = 1, UnableToDetermine = 2, TimeOut = 3 };

// Anything registered as one keeps the compass on.
class ICompassObserver {
public:
    virtual ~ICompassObserver() = default;
};

} // namespace Morvane::LocationService
