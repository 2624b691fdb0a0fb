#pragma once
#include "sky/Objects/Base/SimpleObjects.h"

namespace Morvane::Sky {
class SkyObjectsDataProvider;
}

namespace Morvane::Noctilo {

// The constellation layer's own set where the registry holds no object set (a
// layer run without the sky core): the catalogue's constellations and the stars
// their figures join, as live objects. Main
// thread only.
class ConstellationObjectSet : public Sky::SimpleObjects {
public:
    // Reads the provider once; none leaves the set empty.
    explicit ConstellationObjectSet(Sky::SkyObjectsDataProvider* provider);
};

} // namespace Morvane::Noctilo
