#pragma once
#include "sky/Objects/Base/SimpleObjects.h"

namespace Morvane::Sky {
class SkyObjectsDataProvider;
}

namespace Morvane::Noctilo {

// Stand-in until the sky scene holds the app's object set: the catalogue's
// constellations and the stars their figures join, as live objects. Main
// thread only.
class ConstellationObjectSet : public Sky::SimpleObjects {
public:
    // Reads the provider once; none leaves the set empty.
    explicit ConstellationObjectSet(Sky::SkyObjectsDataProvider* provider);
};

} // namespace Morvane::Noctilo
