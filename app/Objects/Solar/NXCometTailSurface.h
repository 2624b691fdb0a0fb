#pragma once
#include "sky/Objects/Solar/Surface/CometTailSurface.h"

namespace Morvane::Noctilo {

// The app's comet tail: bright comets get a larger coma, twice the size at
// magnitude 0 or brighter, falling linearly to the plain size at magnitude 4.
// Main thread only (reads the shared navigator).
class NXCometTailSurface : public Sky::CometTailSurface {
public:
    float ComaSizeCorrection() override;
    // The factor for a visual magnitude.
    static float CorrectionForMagnitude(double magnitude);
};

} // namespace Morvane::Noctilo
