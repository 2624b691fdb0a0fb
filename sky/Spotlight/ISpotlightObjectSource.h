#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::Sky {

class Constellation;
class SkyObject;
class SolarObject;

// What the search index needs of the app's set of live objects.
class ISpotlightObjectSource {
public:
    virtual ~ISpotlightObjectSource() = default;
    // The planet objects (kind Planet), moons included.
    virtual std::vector<std::shared_ptr<SolarObject>> Planets() = 0;
    virtual std::vector<std::shared_ptr<Constellation>> Constellations() = 0;
    // The loaded satellite of a NORAD id, or none.
    virtual std::shared_ptr<SkyObject> Satellite(std::int32_t id) = 0;
};

} // namespace Morvane::Sky
