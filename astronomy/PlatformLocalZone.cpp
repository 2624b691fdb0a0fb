/*
 * Answers offset queries for the device's zone through the C library's localtime_r. The
 * constructor loads the zone settings, samples two instants of the current year through
 * OffsetSecondsAt and keeps the smaller and larger offset. After construction the members stay
 * fixed, while each offset query goes back to the C library.
 */
#include "astronomy/PlatformLocalZone.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/Time/Clock.h"

namespace Morvane::Astronomy {
namespace {

class SystemLocalZone final : public PlatformLocalZone {
public:
    SystemLocalZone() : id_(Engine::Clock::DetectSystemZoneId()) {
        // localtime_r need not load the zone settings itself, so this must come before the first
        // offset query below.
        tzset();
        // The offsets at the turn and the middle of this year give its range.
        int64_t now = Engine::Clock::UtcNowMs() / 1000;
        std::time_t t = static_cast<std::time_t>(now);
        std::tm tm{};
        // tm_year counts from 1900, so the fallback 70 means 1970.
        int year = gmtime_r(&t, &tm) ? tm.tm_year : 70;
        std::tm jan{};
        jan.tm_year = year;
        jan.tm_mday = 1;
        std::tm jul = jan;
        jul.tm_mon = 6;
        // timegm reads the fields as UTC, so the probes are 1 January and 1 July at 00:00 UTC.
        // Sorting the two offsets afterwards makes the result independent of which half of the
        // year has daylight time.
        int32_t a = OffsetSecondsAt(static_cast<int64_t>(timegm(&jan)));
        int32_t b = OffsetSecondsAt(static_cast<int64_t>(timegm(&jul)));
        min_ = std::min(a, b);
        max_ = std::max(a, b);
        std::tm local{};
        if (localtime_r(&t, &local) && local.tm_zone) name_ = local.tm_zone;
        if (name_.empty()) name_ = id_;
    }

    std::string Id() const override { return id_; }
    std::string DisplayName() const override { return name_; }
    int32_t OffsetSecondsAt(int64_t unixSeconds) const override {
        // The limit of about 28,500 years either side of 1970 keeps the resulting year well within
        // the int of tm_year.
        std::time_t t = static_cast<std::time_t>(std::clamp<int64_t>(unixSeconds, -900000000000LL, 900000000000LL));
        std::tm local{};
        if (!localtime_r(&t, &local)) return 0;
        return static_cast<int32_t>(local.tm_gmtoff);
    }
    int32_t MinOffsetSeconds() const override { return min_; }
    int32_t MaxOffsetSeconds() const override { return max_; }

private:
    std::string id_;
    std::string name_;
    int32_t min_ = 0;
    int32_t max_ = 0;
};

} // namespace

std::shared_ptr<const PlatformLocalZone> PlatformLocalZone::CreateSystem() {
    return std::make_shared<SystemLocalZone>();
}

} // namespace Morvane::Astronomy
