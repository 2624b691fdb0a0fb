#pragma once
#include "platform/Core/Geometry/Vector2.h"

#include <memory>

namespace Morvane::Sky {
class Constellation;
}

namespace Morvane::Noctilo {

// Which constellation's boundaries hold a point given as (right ascension in
// hours, declination in degrees); none outside every known one. Main thread only.
class ISelectionConstellationBoundaryMatcher {
public:
    virtual ~ISelectionConstellationBoundaryMatcher() = default;
    virtual std::shared_ptr<Sky::Constellation> GetConstellationFromBoundariesPoint(Engine::Vector2 raDec) = 0;
};

} // namespace Morvane::Noctilo
