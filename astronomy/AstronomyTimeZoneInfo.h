#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "astronomy/CalendarTime.h"
#include "astronomy/PlatformLocalZone.h"
#include "astronomy/TimeZoneRules.h"

namespace Morvane::Astronomy {

// The time zone of every local-time computation: one zone of the IANA
// database (or the platform's own zone as a last resort) answering its UTC
// offset at an instant.
//
// Zones handed out by FindSystemTimeZoneById, Utc and Local live for the whole
// process, so dates may keep plain pointers to them.
class AstronomyTimeZoneInfo {
public:
    // No zone: every offset is 0 and the text is empty.
    AstronomyTimeZoneInfo() = default;
    explicit AstronomyTimeZoneInfo(std::shared_ptr<const TimeZoneRules> zone);

    // The database's zone for an IANA id. Throws TimeZoneNotFoundException for an id
    // the database lacks.
    static const AstronomyTimeZoneInfo& FindSystemTimeZoneById(std::string_view id);
    // The same without the exception: nullptr for an unknown id.
    static const AstronomyTimeZoneInfo* TryFindSystemTimeZoneById(std::string_view id);

    // The shared UTC zone; `TimeUtils::LocalZoneHour` answers 0 for it without asking.
    static const AstronomyTimeZoneInfo& Utc();
    // The device's zone, found once (device id, then the database's guess, then the
    // platform's own zone) and kept.
    static const AstronomyTimeZoneInfo& Local();

    // The offset at the instant of a calendar time converted to universal time (local
    // and unspecified readings are taken in the device's zone).
    std::chrono::seconds GetUtcOffset(const CalendarTime& dateTime) const;
    // The offset in force half a millisecond before the UTC-based Julian date, so
    // that the exact instant of a change still reads the offset before it.
    std::chrono::seconds GetUtcOffset(double jdUtc) const;
    // The offset in force at the UTC-based Julian date itself, with no look-back.
    std::chrono::seconds GetUtcOffsetAtInstant(double jdUtc) const;
    // The offset that applies to a wall-clock reading in this zone (ms as if UTC);
    // in a gap or an overlap, the one of the instant the reading maps to in two passes.
    std::chrono::seconds OffsetForLocalReading(int64_t wallMs) const;

    std::string ToString() const;
    const std::string& Id() const { return id_; }
    bool HasZone() const { return zone_ != nullptr; }

    bool Equals(const AstronomyTimeZoneInfo& other) const { return id_ == other.id_; }
    friend bool operator==(const AstronomyTimeZoneInfo& a, const AstronomyTimeZoneInfo& b) { return a.Equals(b); }

    // Where `Local` looks after the device's id. Tests replace them.
    struct LocalSources {
        // The database's guess of the system's zone id; may throw.
        std::function<std::string()> databaseGuess;
        // The platform's own zone; may throw.
        std::function<std::shared_ptr<const PlatformLocalZone>()> platformZone;
    };
    static LocalSources DefaultLocalSources();
    static void SetLocalSources(LocalSources sources);
    // Forgets the kept `Local` so the next request looks again (tests only). Zones
    // handed out before stay valid.
    static void ResetLocal();

private:
    std::shared_ptr<const TimeZoneRules> zone_;
    std::string id_;
};

} // namespace Morvane::Astronomy
