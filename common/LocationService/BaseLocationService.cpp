/*
 * Shares compass switching and location reporting among the services; the compass runs while at
 * least one observer is attached.
 */
#include "common/LocationService/BaseLocationService.h"

#include "common/Input/NewInput.h"

namespace Morvane::LocationService {

bool BaseLocationService::Compass() const { return InputWrapper::CompassEnabled(); }

void BaseLocationService::Compass(bool value) { InputWrapper::CompassEnabled(value); }

void BaseLocationService::AttachCompassListener(ICompassObserver* observer) {
    // A set, so attaching the same observer twice counts once and one detach removes it.
    _compassObservers.insert(observer);
    Compass(!_compassObservers.empty());
}

void BaseLocationService::DetachCompassListener(ICompassObserver* observer) {
    _compassObservers.erase(observer);
    Compass(!_compassObservers.empty());
}

void BaseLocationService::CurrentLocation(LocationPtr value) {
    if (SameLocation(value, currentLocation)) return;
    // Stored before the event, so handlers already read the new place.
    currentLocation = value;
    if (!value) Error(LocationError::UnableToDetermine);
    else OnLocationUpdated_.Raise(value);
}

} // namespace Morvane::LocationService
