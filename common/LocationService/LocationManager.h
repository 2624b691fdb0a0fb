#pragma once
#include <functional>
#include <memory>

#include "common/LocationService/ILocationService.h"
#include "common/Utils/Singleton.h"

namespace Morvane::LocationService {

// Where any screen asks for a device position: applies the permission rules,
// starts the service, polls it every frame while it updates, and restarts it
// after a time-out.
class LocationManager : public Singleton<LocationManager> {
public:
    LocationManager();
    ~LocationManager() override;

    void RequestLocation(bool userRequest);
    bool IsLocationServiceAllowed() { return service->IsLocationServiceAllowed(); }
    bool IsLocationServiceAvailable() { return service->IsAvailable(); }
    bool Compass() const { return service->Compass(); }
    void Compass(bool value) { service->Compass(value); }
    void AttachCompassListener(ICompassObserver* o) { service->AttachCompassListener(o); }
    void DetachCompassListener(ICompassObserver* o) { service->DetachCompassListener(o); }
    LocationPtr CurrentLocation() const { return service->CurrentLocation(); }
    bool IsUpdating() const { return IsUpdating_; }

    Event<> OnStarted, OnStopped;
    Event<LocationError> OnError;
    Event<LocationPtr> OnLocationUpdated;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // What a new manager is built over; the plug-in service unless a test says otherwise.
    using ServiceFactory = std::function<std::unique_ptr<ILocationService>()>;
    static void SetServiceFactory(ServiceFactory factory);

private:
    std::unique_ptr<ILocationService> service;
    bool needUpdate = false;
    float updateTimer = 0;
    bool IsUpdating_ = false;
    int subscriptions_[4] = {};
};

} // namespace Morvane::LocationService
