#pragma once
#include <stdexcept>
#include <string>

namespace Morvane::Service::Media {

// A media record that cannot be read from its JSON node; the message names the
// first check that failed ("Width is null").
class MediaFormatException : public std::runtime_error {
public:
    explicit MediaFormatException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Morvane::Service::Media
