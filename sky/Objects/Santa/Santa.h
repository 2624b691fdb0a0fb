#pragma once
#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky {

// Stand-in until the sky scene lands: the seasonal object. It shows no
// magnitude (positive infinity) and has no catalogue kind of its own.
class Santa : public SkyObject {
public:
    SkyObjectType type() const override { return SkyObjectType::None; }
    double GetMagnitude(SolarObject*, double, INavigator&) override;
};

} // namespace Morvane::Sky
