#pragma once
#include <cstdint>
#include <string>

namespace Morvane::Astronomy {

// The rules of one time zone: its UTC offset at any instant. Implemented over
// the IANA database and over the platform's own local zone.
class TimeZoneRules {
public:
    virtual ~TimeZoneRules() = default;

    virtual std::string Id() const = 0;
    // The zone's own text.
    virtual std::string DisplayName() const = 0;
    // Offset from UTC in seconds (local = UTC + offset) in force at the UTC
    // instant `unixSeconds`. Must accept any value without failing.
    virtual int32_t OffsetSecondsAt(int64_t unixSeconds) const = 0;
};

} // namespace Morvane::Astronomy
