#pragma once
#include "sky/LocationProvider.h"

#include <optional>

namespace Morvane::Noctilo {

// The app's location provider: before the ordinary restore it converts, once per
// install, a location stored under the keys of the older app ("Here",
// "LocationLatitude", "LocationLongitude", "LocationAltitude", "LocationId"),
// then forgets "Here" so the next start does nothing.
class DI2LocationProvider : public Sky::LocationProvider {
public:
    // The conversion alone: what it stored as the current location, if anything.
    std::optional<LocationService::Location> MigrateOldKeys();

protected:
    void Load() override;
};

} // namespace Morvane::Noctilo
