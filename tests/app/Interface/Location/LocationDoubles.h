/*
 * Events are raised directly inside the calls, so listeners have run by the time Start, Stop or
 * Fix returns. A test sets the public switches, hands in positions through Fix and reads the
 * counters afterwards. Compass and permission calls do nothing.
 */
#pragma once
// Doubles of the location screens' services: a position source driven by hand
// and an alert controller that counts its alerts.
#include "app/Interface/Alerts/ILocationAlertController.h"
#include "common/LocationService/ILocationService.h"
#include "common/Utils/Event.h"

namespace TestSupport {

using Morvane::Event;
using Morvane::LocationService::LocationError;
using Morvane::LocationService::LocationPtr;

// A device position source the test drives by hand.
class HandService : public Morvane::LocationService::ILocationService {
public:
    Event<>& OnStarted() override { return started; }
    Event<>& OnStopped() override { return stopped; }
    Event<LocationError>& OnError() override { return error; }
    Event<LocationPtr>& OnLocationUpdated() override { return updated; }
    bool IsAvailable() override { return available; }
    bool IsLocationServiceAllowed() override { return allowed; }
    bool IsLocationServiceEnabledByUser() override { return true; }
    bool Compass() const override { return false; }
    void Compass(bool) override {}
    void AttachCompassListener(Morvane::LocationService::ICompassObserver*) override {}
    void DetachCompassListener(Morvane::LocationService::ICompassObserver*) override {}
    LocationPtr CurrentLocation() const override { return position; }
    void Init() override {}
    void RequestPermission() override {}
    void Start() override { started.Raise(); }
    void Stop() override { stopped.Raise(); }
    // Counts the request and answers false; no position follows until the test calls Fix.
    bool RequestLocation(bool) override {
        ++requests;
        return false;
    }
    // True whenever a position is held, whether or not it is new since the last call.
    bool Update() override { return position != nullptr; }

    // A fix arrives.
    void Fix(LocationPtr l) {
        // Stored before the event, so a listener that asks for CurrentLocation already gets the
        // new fix.
        position = l;
        updated.Raise(l);
    }

    Event<> started, stopped;
    Event<LocationError> error;
    Event<LocationPtr> updated;
    bool allowed = true, available = true;
    LocationPtr position;
    int requests = 0;
};

// Replies are dropped without being called, so code that waits for the user's answer goes on
// waiting. Of the three alerts, errors alone are counted.
class CountingAlerts : public Morvane::Noctilo::Alerts::ILocationAlertController {
public:
    void LocationError(Morvane::Noctilo::Alerts::AlertReply) override { ++errors; }
    void LocationPermissionDenied(Morvane::Noctilo::Alerts::AlertReply) override {}
    void LocationPick(Morvane::Noctilo::Alerts::LocationPickReply) override {}
    int errors = 0;
};

} // namespace TestSupport
