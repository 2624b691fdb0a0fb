#pragma once
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/SkyObject.h"

namespace Morvane::Noctilo::Planets {

// What the planets screen knows of sky objects.
class IPlanetsDataProvider {
public:
    virtual ~IPlanetsDataProvider() = default;
    // Whether the planetrail view can show the object.
    virtual bool IsCorrectObjectForPlanetrail(const Sky::SkyObject& object) const = 0;
};

// Stand-in until the planets screen lands: planetrail shows the Sun, the
// planets and their moons, which all carry the Planet type.
class PlanetsDataProviderStandIn : public IPlanetsDataProvider {
public:
    bool IsCorrectObjectForPlanetrail(const Sky::SkyObject& object) const override {
        return object.type() == Sky::SkyObjectType::Planet;
    }
};

} // namespace Morvane::Noctilo::Planets
