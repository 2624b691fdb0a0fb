#pragma once
#include <memory>

namespace Morvane::Sky {

class Constellation;
class IObjects;
class Star;

// The constellation a star is shown under: the first regular one among its
// constellation ids, else the first one found at all. Asks the registry's
// object set unless one is given; none without a set or a match.
class StarConstellations {
public:
    static std::shared_ptr<Constellation> GetMainConstellation(const Star& star, IObjects* objects = nullptr);
};

} // namespace Morvane::Sky
