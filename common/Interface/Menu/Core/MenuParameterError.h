#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::Interface::Menu {

// Raised to the writer of a parameter the controller does not have (or
// cannot write); the item that wrote catches it, so a tap never ends the run.
class MenuParameterError : public std::logic_error {
public:
    explicit MenuParameterError(const std::string& message) : std::logic_error(message) {}
};

} // namespace Morvane::Interface::Menu
