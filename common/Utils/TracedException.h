#pragma once
#include <stdexcept>
#include <string>

namespace Morvane {

// A failure that carries the stack text of where it was raised (C++ keeps
// none of its own), for reports that quote it.
class TracedException : public std::runtime_error {
public:
    TracedException(const std::string& message, std::string stackTrace)
        : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
    const std::string& StackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

} // namespace Morvane
