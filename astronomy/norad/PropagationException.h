#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::Astronomy::Norad {

// A pass search that cannot go on: a horizon crossing that does not refine.
class PropagationException : public std::runtime_error {
public:
    explicit PropagationException(const std::string& message = {}) : std::runtime_error(message) {}
};

} // namespace Morvane::Astronomy::Norad
