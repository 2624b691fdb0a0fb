#pragma once
#include <cstdint>
#include <optional>

#include "astronomy/PosixTimeZoneRule.h"
#include "astronomy/TimeZoneRules.h"

namespace date {
class time_zone;
}

namespace Morvane::Astronomy {

// A zone of the system's IANA database (the zoneinfo files read through
// date/tz.h). The database lists transitions only up to some year; after the
// last one the rule in the file's footer applies, which the library ignores,
// so it is read and applied here.
class TzdbTimeZoneRules final : public TimeZoneRules {
public:
    explicit TzdbTimeZoneRules(const date::time_zone* zone);

    std::string Id() const override { return id_; }
    std::string DisplayName() const override { return id_; }
    int32_t OffsetSecondsAt(int64_t unixSeconds) const override;

    // The zoneinfo folder the database reads.
    static const char* ZoneInfoDir();

private:
    // Serial number of this object, so that a thread's memo of the last stretch can
    // never be mistaken for another zone's.
    uint64_t serial_;
    const date::time_zone* zone_;
    std::string id_;
    int64_t footerFrom_ = INT64_MAX; // first instant the footer rule governs
    std::optional<PosixTimeZoneRule> footer_;
};

} // namespace Morvane::Astronomy
