#include "sky/SkyCalculator/Format/DataFormatter.h"

#include "common/Localization/Localization.h"

namespace Morvane::Sky {

int DataFormatter::MoonPhaseIndex(MoonPhase phase) {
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

std::string DataFormatter::MoonPhaseName(MoonPhase phase) {
    return Localization::Localize("MOON_PHASE_" + std::to_string(MoonPhaseIndex(phase)), "astroterms");
}

} // namespace Morvane::Sky
