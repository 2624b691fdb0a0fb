/*
 * Sizes the coma by the comet's magnitude at the surface's date, keeping the plain size when the
 * comet or the navigator is missing.
 */
#include "app/Objects/Solar/NXCometTailSurface.h"

#include "math/MathEx.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Noctilo {

float NXCometTailSurface::CorrectionForMagnitude(double magnitude) {
    // Magnitude 2 lies halfway and gives 1.5.
    return static_cast<float>(MathLib::MathEx::RemapToRange(magnitude, 0.0, 4.0, 2.0, 1.0));
}

float NXCometTailSurface::ComaSizeCorrection() {
    auto navigator = Sky::DezOdirBase::Navigator();
    if (!solarObject || !navigator) return 1.0f;
    return CorrectionForMagnitude(solarObject->GetMagnitude(nullptr, jdUtc, *navigator));
}

} // namespace Morvane::Noctilo
