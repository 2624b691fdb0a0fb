#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "astronomy/CalendarTime.h"

namespace Morvane::Notification {

// One local notification as the app schedules it: the platform id (0 or less
// while unassigned), the UTC instant it fires at, its two lines and its
// payload. A plain value; the notification component owns the scheduled ones.
class LocalNotification {
public:
    using UserInfoMap = std::map<std::string, std::string>;
    // 100-nanosecond units since 0001-01-01T00:00:00; the valid range of a date-time.
    static constexpr int64_t kMaxTicks = 3155378975999999999LL;
    static constexpr int64_t kTicksPerMs = 10000;

    LocalNotification() = default;
    LocalNotification(int id, Astronomy::CalendarTime fireDate, std::string alertBody, std::string title,
                      UserInfoMap userInfo = {})
        : Id(id), FireDate(fireDate.WithKind(Astronomy::DateTimeKind::Utc)), AlertBody(std::move(alertBody)),
          Title(std::move(title)), UserInfo(std::move(userInfo)) {}
    LocalNotification(Astronomy::CalendarTime fireDate, std::string alertBody, std::string title,
                      UserInfoMap userInfo = {})
        : LocalNotification(0, fireDate, std::move(alertBody), std::move(title), std::move(userInfo)) {}

    int Id = 0;
    Astronomy::CalendarTime FireDate = *Astronomy::CalendarTime::FromUnixMs(0, Astronomy::DateTimeKind::Utc);
    std::string AlertBody;
    std::string Title;
    UserInfoMap UserInfo;

    int64_t FireDateTicks() const { return (FireDate.UnixMs() - Astronomy::CalendarTime::MinUnixMs) * kTicksPerMs; }
    // None outside the date-time range; sub-millisecond parts are dropped.
    static std::optional<Astronomy::CalendarTime> UtcFromTicks(int64_t ticks) {
        if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
        return Astronomy::CalendarTime::FromUnixMs(ticks / kTicksPerMs + Astronomy::CalendarTime::MinUnixMs,
                                                   Astronomy::DateTimeKind::Utc);
    }

    // The content, without the id: two notifications that differ only in id
    // are the same reminder. The user info is ordered by key already.
    struct ValuesIdentity {
        int64_t fireDateTicks = 0;
        std::string title, alertBody;
        UserInfoMap userInfo;
        bool operator==(const ValuesIdentity&) const = default;
        struct Hash {
            std::size_t operator()(const ValuesIdentity& v) const {
                std::size_t h = std::hash<int64_t>()(v.fireDateTicks);
                const auto mix = [&h](const std::string& s) { h = h * 31 + std::hash<std::string>()(s); };
                mix(v.title);
                mix(v.alertBody);
                for (auto& [key, value] : v.userInfo) {
                    mix(key);
                    mix(value);
                }
                return h;
            }
        };
    };
    ValuesIdentity Identity() const { return {FireDateTicks(), Title, AlertBody, UserInfo}; }
};

} // namespace Morvane::Notification
