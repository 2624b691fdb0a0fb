#pragma once
#include "app/Interface/Navigation/OpenFromMainScreenScenario.h"

namespace Morvane::Noctilo::Navigation {

// A minimised top panel comes back as it first entered.
class MaximizeScenario : public OpenFromMainScreenScenario {};

} // namespace Morvane::Noctilo::Navigation
