#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

namespace TestSupport {

// The loopback file server's ETag of a file: the first 16 hex digits of its SHA-1, quoted.
inline std::string ServedEtag(const std::filesystem::path& file) {
    std::string digits;
    if (FILE* pipe = popen(("sha1sum '" + file.string() + "'").c_str(), "r")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, pipe)) digits.assign(buffer, 16);
        pclose(pipe);
    }
    return "\"" + digits + "\"";
}

} // namespace TestSupport
