#pragma once

namespace Morvane::Interface {

// Which part of a degrees-minutes-seconds value a field holds.
enum class CoordinateType : int { Degrees = 0, Minutes = 1, Seconds = 2 };

} // namespace Morvane::Interface
