#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::SQLite {

// A caller passed an argument the operation cannot use; names the parameter.
class ArgumentException : public std::invalid_argument {
public:
    ArgumentException(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

} // namespace Morvane::SQLite
