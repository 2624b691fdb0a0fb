#pragma once
#include "sky/Objects/Solar/Mission/MissionObject.h"

namespace Morvane::Sky {

// A craft on a Keplerian orbit about its parent.
struct OrbitMissionObject : MissionObject {
    double epoch = 0;           // Julian date of the elements
    double period = 0;          // years
    double semiMajorAxis = 0;   // AU
    double eccentricity = 0;    //
    double inclination = 0;     // degrees
    double ascendingNode = 0;   // degrees
    double argOfPericenter = 0; // degrees
    double meanAnomaly = 0;     // degrees, at the epoch
};

} // namespace Morvane::Sky
