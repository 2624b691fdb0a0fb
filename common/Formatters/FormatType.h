#pragma once

namespace Morvane::Sky::Formatters {

// How many sub-units an hours or degrees text shows.
enum class FormatType {
    Long = 0,
    Medium = 1,
    Short = 2,
};

} // namespace Morvane::Sky::Formatters
