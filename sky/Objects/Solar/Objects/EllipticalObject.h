#pragma once
#include "sky/Data/SkyObjectType.h"

#include <cstdint>
#include <string>

namespace Morvane::Sky {

// One asteroid, dwarf planet or comet with osculating elements: a row of the
// legacy database's elliptical table and what the elements loader assembles.
// Plain data.
struct EllipticalObject {
    std::int32_t id = 0; // the elements source's small-body number
    SkyObjectType type = SkyObjectType::None;
    std::string name;
    double epoch = 0;              // Julian date of the elements
    double period = 0;             // years
    double semiMajorAxis = 0;      // AU
    double eccentricity = 0;       //
    double inclination = 0;        // degrees
    double ascendingNode = 0;      // degrees
    double argOfPericenter = 0;    // degrees
    double meanAnomaly = 0;        // degrees, at the epoch
    double pericenterDistance = 0; // AU
    double timeOfPericenter = 0;   // Julian date
    double meanMotion = 0;         // degrees per day
    double trueAnomaly = 0;        // degrees
    double apocenterDistance = 0;  // AU
    std::int32_t hasModel = 0;
    bool hasTexture = false;
    float radius = 0;
    float fakeRadiusScale = 0;
    float albedo = 0;
    std::string descriptionURL;
    std::string info;
    bool fromServer = false;
    double cometObservationJD = 0;
    float cometLinearComaDiameter = 0;
    float cometAngularComaDiameter = 0;
    float cometMagnitude = 0;
    std::string config; // JSON text, empty when none
};

} // namespace Morvane::Sky
