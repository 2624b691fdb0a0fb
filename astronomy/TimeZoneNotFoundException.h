#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::Astronomy {

// Raised when the time-zone database has no zone for an id.
class TimeZoneNotFoundException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Morvane::Astronomy
