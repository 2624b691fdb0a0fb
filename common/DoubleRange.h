#pragma once
#include "common/ValueRange.h"

namespace Morvane {

// A time window in Julian dates, or any interval of doubles.
using DoubleRange = ValueRange<double>;

} // namespace Morvane
