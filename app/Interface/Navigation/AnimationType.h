#pragma once
#include <cstdint>

namespace Morvane::Noctilo::Navigation {

// How a panel enters and leaves the screen.
enum class AnimationType : int32_t { Alpha = 0, Bottom = 1, Left = 2, Right = 3, Custom = 4 };

} // namespace Morvane::Noctilo::Navigation
