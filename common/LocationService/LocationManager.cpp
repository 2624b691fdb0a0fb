/*
 * Forwards one location service's events to the manager's own and drives the service frame by
 * frame. A permitted request only sets needUpdate; the next Update starts the service and keeps
 * polling it while IsUpdating_ holds. The service's started event refills updateTimer, which runs
 * down on frames whose poll returns false.
 */
#include "common/LocationService/LocationManager.h"

#include "common/LocationService/AndroidLocationService.h"
#include "common/LocationService/BaseLocationService.h"
#include "platform/Time/Time.h"

namespace Morvane::LocationService {
namespace {
LocationManager::ServiceFactory& Factory() {
    static LocationManager::ServiceFactory f;
    return f;
}
} // namespace

void LocationManager::SetServiceFactory(ServiceFactory factory) { Factory() = std::move(factory); }

// The factory is read only here, so setting one later leaves an existing manager as it is.
LocationManager::LocationManager() : service(Factory() ? Factory()() : std::make_unique<AndroidLocationService>()) {
    subscriptions_[0] = service->OnStarted().Subscribe([this] {
        IsUpdating_ = true;
        updateTimer = BaseLocationService::TimeOut;
        OnStarted.Raise();
    });
    subscriptions_[1] = service->OnStopped().Subscribe([this] {
        IsUpdating_ = false;
        OnStopped.Raise();
    });
    subscriptions_[2] = service->OnError().Subscribe([this](LocationError e) { OnError.Raise(e); });
    subscriptions_[3] = service->OnLocationUpdated().Subscribe([this](LocationPtr l) { OnLocationUpdated.Raise(l); });
}

LocationManager::~LocationManager() {
    // The handlers capture this, so each id goes back to the event that issued it before the
    // members are destroyed.
    service->OnStarted().Unsubscribe(subscriptions_[0]);
    service->OnStopped().Unsubscribe(subscriptions_[1]);
    service->OnError().Unsubscribe(subscriptions_[2]);
    service->OnLocationUpdated().Unsubscribe(subscriptions_[3]);
}

void LocationManager::Awake() { service->Init(); }

void LocationManager::RequestLocation(bool userRequest) {
    if (service->IsLocationServiceAllowed()) {
        if (!IsUpdating_) needUpdate = true;
        return;
    }
    if (service->RequestLocation(userRequest)) return;
    // A silent request, such as the one after a pause, ends here without an error when permission
    // is missing.
    if (!userRequest && !service->IsLocationServiceAllowed()) return;
    if (!service->IsLocationServiceEnabledByUser()) {
        OnError.Raise(LocationError::NotAllowedByUser);
        return;
    }
    if (!IsUpdating_ && service->IsLocationServiceAllowed()) needUpdate = true;
}

void LocationManager::Update() {
    if (needUpdate) {
        needUpdate = false;
        // Set before Start, so that a stop raised inside Start can still clear it.
        IsUpdating_ = true;
        service->Start();
    }
    if (IsUpdating_ && !service->Update()) {
        if (updateTimer <= 0) {
            service->Stop();
            OnError.Raise(LocationError::TimeOut);
            service->Start();
        } else {
            updateTimer -= Engine::Time::deltaTime();
        }
    }
}

void LocationManager::OnApplicationPause(bool paused) {
    if (!paused) RequestLocation(false);
}

} // namespace Morvane::LocationService
