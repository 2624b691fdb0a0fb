#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

// The wall clock and the device's time zone. Everything that asks "now" goes
// through here so that tests can fix the instant and the zone.
class Clock {
public:
    // Milliseconds since 1970-01-01T00:00:00Z.
    static int64_t UtcNowMs();
    // IANA id of the device zone ("Europe/Berlin"); "UTC" when nothing is known.
    static std::string LocalZoneId();

    // Test hooks. A fixed time stays until cleared or advanced.
    static void SetUtcNowMs(int64_t ms);
    static void AdvanceMs(int64_t ms);
    static void SetSource(std::function<int64_t()> source);
    static void SetLocalZoneId(std::string id);
    static void Reset();

    // Reads the zone from TZ, /etc/timezone, then the /etc/localtime link.
    static std::string DetectSystemZoneId();
};

} // namespace Engine
