/*
 * Polls the engine's location service and turns its status into base class events. Update returns
 * true once the attempt has ended, with or without a place, and false while the engine is in some
 * other state.
 */
#include "common/LocationService/DefaultLocationService.h"

#include "common/Input/NewInput.h"

namespace Morvane::LocationService {

bool DefaultLocationService::IsLocationServiceAllowed() { return InputWrapper::LocationService().isEnabledByUser(); }

// The request merely sets the flag that IsLocationServiceEnabledByUser reads, hence the constant
// false.
bool DefaultLocationService::RequestLocation(bool userRequest) {
    if (userRequest) RequestPermission();
    return false;
}

void DefaultLocationService::Start() {
    InputWrapper::LocationService().Start(10, 10);
    BaseLocationService::Start();
}

void DefaultLocationService::Stop() {
    InputWrapper::LocationService().Stop();
    BaseLocationService::Stop();
}

bool DefaultLocationService::Update() {
    auto& engine = InputWrapper::LocationService();
    switch (engine.status()) {
    case Engine::LocationServiceStatus::Running: {
        auto d = engine.lastData();
        CurrentLocation(std::make_shared<const Location>(d.latitude, d.longitude, d.altitude, Location::Type::GPS));
        // One reading is enough, so the engine is stopped right after it.
        Stop();
        return true;
    }
    case Engine::LocationServiceStatus::Stopped:
        CurrentLocation(nullptr);
        Stop();
        return true;
    default: return false;
    }
}

} // namespace Morvane::LocationService
