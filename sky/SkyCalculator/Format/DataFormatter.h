#pragma once
#include "sky/Objects/MoonPhase.h"

#include <string>

namespace Morvane::Sky {

// Localized texts of calculator results. Stand-in until the sky calculators
// land: only the Moon's phase name that the object information shows.
class DataFormatter {
public:
    // The phase's index in the phase texts: New 0 round to WaningCrescent 7, None -1.
    static int MoonPhaseIndex(MoonPhase phase);
    // "MOON_PHASE_" and the index, translated from the "astroterms" table.
    static std::string MoonPhaseName(MoonPhase phase);
};

} // namespace Morvane::Sky
