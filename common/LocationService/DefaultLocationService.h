#pragma once
#include "common/LocationService/BaseLocationService.h"

namespace Morvane::LocationService {

// Positions from the engine's location service. It counts as allowed
// whenever the system has a place to give, so that it can start at all.
class DefaultLocationService : public BaseLocationService {
public:
    bool IsAvailable() override { return true; }
    bool IsLocationServiceAllowed() override;
    bool IsLocationServiceEnabledByUser() override { return allowLocation || IsLocationServiceAllowed(); }
    void RequestPermission() override { allowLocation = true; }
    bool RequestLocation(bool userRequest) override;
    void Start() override;
    void Stop() override;
    bool Update() override;

private:
    bool allowLocation = false;
};

} // namespace Morvane::LocationService
