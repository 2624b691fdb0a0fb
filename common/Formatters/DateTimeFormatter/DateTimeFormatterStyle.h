#pragma once

namespace Morvane::Formatters {

// Date style, time style and month style of the formatters.
enum class DateTimeFormatterStyle {
    None = 0,
    Short = 1,
    Medium = 2,
    Long = 3,
};

} // namespace Morvane::Formatters
