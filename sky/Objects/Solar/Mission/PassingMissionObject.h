#pragma once
#include "sky/Objects/Solar/Mission/MissionObject.h"

namespace Morvane::Sky {

// A craft held above a point of its parent.
struct PassingMissionObject : MissionObject {
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
    double orbit = 0;     // distance from the parent's centre in parent radii
};

} // namespace Morvane::Sky
