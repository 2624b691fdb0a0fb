#pragma once
#include <set>

#include "common/LocationService/ILocationService.h"

namespace Morvane::LocationService {

// What every location service shares: events, the compass observers and the last fix.
class BaseLocationService : public ILocationService {
public:
    // Seconds of updating without a settled fix before the manager gives up and restarts.
    static constexpr float TimeOut = 60.0f;

    Event<>& OnStarted() override { return OnStarted_; }
    Event<>& OnStopped() override { return OnStopped_; }
    Event<LocationError>& OnError() override { return OnError_; }
    Event<LocationPtr>& OnLocationUpdated() override { return OnLocationUpdated_; }

    bool Compass() const override;
    void Compass(bool value) override;
    void AttachCompassListener(ICompassObserver* observer) override;
    void DetachCompassListener(ICompassObserver* observer) override;

    void Init() override {}
    LocationPtr CurrentLocation() const override { return currentLocation; }
    // Stores a changed place and reports it, or reports that none is known.
    virtual void CurrentLocation(LocationPtr value);
    void RequestPermission() override {}
    void Start() override { OnStarted_.Raise(); }
    void Stop() override { OnStopped_.Raise(); }
    virtual void Error(LocationError error) { OnError_.Raise(error); }

protected:
    std::set<ICompassObserver*> _compassObservers;
    LocationPtr currentLocation;

private:
    Event<> OnStarted_, OnStopped_;
    Event<LocationError> OnError_;
    Event<LocationPtr> OnLocationUpdated_;
};

} // namespace Morvane::LocationService
