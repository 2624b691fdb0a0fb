#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::Service::AdCore {

// An ad unit, ad or action that breaks a rule of the answer; the message names
// the first rule that failed ("Title is null").
class AdFormatException : public std::runtime_error {
public:
    explicit AdFormatException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Morvane::Service::AdCore
