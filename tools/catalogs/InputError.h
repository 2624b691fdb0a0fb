#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Noctilo::Catalogs {

// A fault in one input file: the message names the file and the byte offset
// at which reading stopped, so a bad download can be found and replaced.
class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, std::uint64_t offset, const std::string& what)
        : std::runtime_error(file + ": offset " + std::to_string(offset) + ": " + what) {}
    // For structured inputs whose parser keeps no byte positions: the place is
    // named by record instead ("feature 12", "line 40").
    InputError(const std::string& file, const std::string& place, const std::string& what)
        : std::runtime_error(file + ": " + place + ": " + what) {}
};

} // namespace Noctilo::Catalogs
