/*
 * Stands in where no positions are wanted: it reports itself available but not allowed, and its
 * Update finishes at once without a fix.
 */
#pragma once
#include "common/LocationService/BaseLocationService.h"

namespace Morvane::LocationService {

// A service that never yields a position.
class EmptyLocationService : public BaseLocationService {
public:
    bool IsAvailable() override { return true; }
    bool IsLocationServiceAllowed() override { return false; }
    bool IsLocationServiceEnabledByUser() override { return false; }
    bool RequestLocation(bool) override { return true; }
    bool Update() override { return true; }
};

} // namespace Morvane::LocationService
