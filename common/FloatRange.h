#pragma once
#include "common/ValueRange.h"

namespace Morvane {

// A value span of a screen control, in single precision.
using FloatRange = ValueRange<float>;

} // namespace Morvane
