#pragma once
#include "sky/Objects/Solar/Surface/BaseSurface.h"

#include <memory>

namespace Morvane::Sky {
class SolarObject;
}

namespace Morvane::Noctilo {

// Stand-in until the comet surfaces land with the bodies: the least of the
// comet-tail surface that the app's own tail needs, the comet it belongs to, the
// date it is drawn for and the factor by which it scales the coma and the tail.
// The bodies' comet-tail surface takes its place and keeps these members.
class CometTailSurface : public Sky::BaseSurface {
public:
    std::shared_ptr<Sky::SolarObject> solarObject;
    // The sky clock's Julian date the surface is drawn for.
    double jd = 0;

    // 1: the coma and the tail at their computed size.
    virtual float ComaSizeCorrection() { return 1.0f; }
};

} // namespace Morvane::Noctilo
