/*
 * Reads and sets file times through stat and utimensat, converting between timespec and
 * milliseconds since 1970.
 */
#include "platform/Storage/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Time/Clock.h"

namespace Engine {

namespace {
std::int64_t Ms(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000; }
} // namespace

std::int64_t FileTimes::LastAccessTimeUtcMs(const std::string& path) {
    struct stat st {};
    // A failed stat of whatever cause gives the missing-file value.
    if (::stat(path.c_str(), &st) != 0) return kMissingFileMs;
    return Ms(st.st_atim);
}

std::int64_t FileTimes::LastWriteTimeUtcMs(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return kMissingFileMs;
    return Ms(st.st_mtim);
}

bool FileTimes::SetLastAccessTimeUtcMs(const std::string& path, std::int64_t ms) {
    timespec times[2];
    // Rounds towards minus infinity, since tv_nsec may not be negative: -1500 ms becomes -2
    // seconds plus 500,000,000 ns.
    std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = static_cast<long>((ms - seconds * 1000) * 1'000'000);
    times[1].tv_sec = 0;
    // UTIME_OMIT makes the call leave the write time alone and ignore the seconds beside it.
    times[1].tv_nsec = UTIME_OMIT;
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool FileTimes::Touch(const std::string& path) { return SetLastAccessTimeUtcMs(path, Clock::UtcNowMs()); }

} // namespace Engine
