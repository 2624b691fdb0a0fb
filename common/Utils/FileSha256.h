#pragma once
#include <optional>
#include <string>

namespace Morvane {

// The SHA-256 digest of a file's bytes as 64 lower-case hexadecimal digits,
// read in pieces so a large download never sits in memory whole. Any thread.
class FileSha256 {
public:
    // None when the file cannot be read to its end.
    static std::optional<std::string> Hex(const std::string& path);
};

} // namespace Morvane
