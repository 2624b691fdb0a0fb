#pragma once
#include "sky/Objects/Data/PositionData.h"

namespace Morvane::Sky {

// The Sun at the four bounds of a morning and evening band; an entry at
// Julian date 0 is absent.
struct MorningEveningPeriodData {
    PositionData MorningStart;
    PositionData MorningFinish;
    PositionData EveningStart;
    PositionData EveningFinish;
};

} // namespace Morvane::Sky
