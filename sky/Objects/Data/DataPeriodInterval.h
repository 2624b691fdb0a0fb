#pragma once
#include "sky/Objects/Data/PositionData.h"

namespace Morvane::Sky {

// An object at the start and at the end of a span.
struct DataPeriodInterval {
    PositionData Start;
    PositionData End;
};

} // namespace Morvane::Sky
