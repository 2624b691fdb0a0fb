#pragma once
#include "sky/Objects/Solar/Mission/MissionObject.h"

namespace Morvane::Sky {

// A craft resting on its parent's surface.
struct LandingMissionObject : MissionObject {
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
};

} // namespace Morvane::Sky
