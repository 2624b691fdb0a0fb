#pragma once
#include "common/Localization/Localization.h"
#include "sky/Objects/MoonPhase.h"

#include <string>

namespace Morvane::Sky {

// The translated name of a Moon phase. Lives beside the phase so that the
// object information and the event texts share it without including each
// other. Stateless; the thread of the localization tables.
class MoonPhaseText {
public:
    // The phase's number in the phase texts: New 0 round to WaningCrescent 7, None -1.
    static int Index(MoonPhase phase) {
        switch (phase) {
        case MoonPhase::New: return 0;
        case MoonPhase::WaxingCrescent: return 1;
        case MoonPhase::FirstQuarter: return 2;
        case MoonPhase::WaxingGibbous: return 3;
        case MoonPhase::Full: return 4;
        case MoonPhase::WaningGibbous: return 5;
        case MoonPhase::LastQuarter: return 6;
        case MoonPhase::WaningCrescent: return 7;
        default: return -1;
        }
    }
    // "MOON_PHASE_" and the number, looked up in "astroterms".
    static std::string Name(MoonPhase phase) {
        return Localization::Localize("MOON_PHASE_" + std::to_string(Index(phase)), "astroterms");
    }
};

} // namespace Morvane::Sky
