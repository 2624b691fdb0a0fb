#include "sky/Objects/Santa/Santa.h"

#include <limits>

namespace Morvane::Sky {

double Santa::GetMagnitude(SolarObject*, double, INavigator&) { return std::numeric_limits<double>::infinity(); }

} // namespace Morvane::Sky
