#pragma once
#include <cstdint>
#include <string>

namespace Engine {

// File times in UTC milliseconds since 1970. Access times are the platform's
// own: a cache that relies on them stamps a file when it reads it (Touch),
// because mounts with noatime or relatime keep the system's stamp stale. A
// missing file reads as 1601-01-01.
class FileTimes {
public:
    static constexpr std::int64_t kMissingFileMs = -11644473600000LL;

    static std::int64_t LastAccessTimeUtcMs(const std::string& path);
    static std::int64_t LastWriteTimeUtcMs(const std::string& path);
    // Sets the access time, leaving the write time; false when it cannot.
    static bool SetLastAccessTimeUtcMs(const std::string& path, std::int64_t ms);
    // Stamps the access time with the engine clock's now.
    static bool Touch(const std::string& path);
};

} // namespace Engine
