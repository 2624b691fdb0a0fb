#pragma once
#include "common/LocationService/Location.h"
#include "common/LocationService/LocationError.h"
#include "common/Utils/Event.h"

namespace Morvane::LocationService {

// A source of device positions.
class ILocationService {
public:
    virtual ~ILocationService() = default;
    virtual Event<>& OnStarted() = 0;
    virtual Event<>& OnStopped() = 0;
    virtual Event<LocationError>& OnError() = 0;
    virtual Event<LocationPtr>& OnLocationUpdated() = 0;
    virtual bool IsAvailable() = 0;
    virtual bool IsLocationServiceAllowed() = 0;
    virtual bool IsLocationServiceEnabledByUser() = 0;
    virtual bool Compass() const = 0;
    virtual void Compass(bool value) = 0;
    virtual void AttachCompassListener(ICompassObserver* observer) = 0;
    virtual void DetachCompassListener(ICompassObserver* observer) = 0;
    virtual LocationPtr CurrentLocation() const = 0;
    virtual void Init() = 0;
    virtual void RequestPermission() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // True when a permission request is under way.
    virtual bool RequestLocation(bool userRequest) = 0;
    // Polled every frame while updating; false counts towards the time-out.
    virtual bool Update() = 0;
};

} // namespace Morvane::LocationService
