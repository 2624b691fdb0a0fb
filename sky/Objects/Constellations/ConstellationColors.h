#pragma once
#include <string>

#include "platform/Core/Geometry/Color.h"

namespace Morvane::Sky {

// Style colours for the constellation layers: the sky core's bound hook when
// there is one, else the app's style table directly (yellow for a missing key
// or while no table is loaded).
class ConstellationColors {
public:
    static Engine::Color ByKey(const std::string& key);
};

} // namespace Morvane::Sky
