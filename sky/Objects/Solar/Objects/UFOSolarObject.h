#pragma once
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

// The unidentified-object body: a custom model on one segment. Main thread.
class UFOSolarObject : public SolarObject {
public:
    UFOSolarObject(std::int32_t id, std::string name, std::shared_ptr<SolarOrbit> orbit, double radiusKm);
    const char* TypeIdentifier() const override { return "UFOs"; }
};

} // namespace Morvane::Sky
