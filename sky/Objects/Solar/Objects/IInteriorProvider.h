#pragma once
#include "sky/Objects/Solar/Objects/InteriorObject.h"

#include <vector>

namespace Morvane::Sky {

class SolarObject;

// Where the layers of a body's interior come from; the application layer
// answers from its shipped list, the legacy database from its table.
class IInteriorProvider {
public:
    virtual ~IInteriorProvider() = default;
    virtual std::vector<InteriorObject> InteriorLayers(const SolarObject& body) = 0;
};

} // namespace Morvane::Sky
