#pragma once
#include "sky/Objects/Solar/Body/ITrajectoryObject.h"

namespace Morvane::Sky {

class SolarObject;

// Stand-in until the solar-system bodies land: the usual trajectory source of a
// solar-system body. The body owns it, so the back pointer never outlives it.
class SolarTrajectoryObject : public ITrajectoryObject {
public:
    explicit SolarTrajectoryObject(SolarObject* solarObject) : solarObject_(solarObject) {}

    SolarObject* solarObject() const { return solarObject_; }

private:
    SolarObject* solarObject_;
};

} // namespace Morvane::Sky
