#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace Morvane::Noctilo::VuvOved {

enum class VuvOvedDayType { Normal = 0, PolarDay = 1, PolarNight = 2, AboveHorizon = 3, BelowHorizon = 4 };
enum class VuvOvedAppearanceType { Rise = 0, Max = 1, Set = 2 };
// The kinds of value a symbol-font mark stands for.
enum class SymbolType { AngularSize = 0, Magnitude = 1, Altitude = 2, Azimuth = 3, Rise = 4, Max = 5, Set = 6 };

// An event of the day and its Julian date (UTC).
using VuvOvedAppearance = std::pair<VuvOvedAppearanceType, double>;

// What one object does inside one local day: its rise, culmination and set
// events in time order, or why there are none. Immutable once made, so the
// memo can hand the same record to every view.
class VuvOvedDayInfo {
public:
    VuvOvedDayInfo(VuvOvedDayType dayType, std::optional<std::vector<VuvOvedAppearance>> appearances)
        : dayType_(dayType), appearances_(std::move(appearances)) {}

    VuvOvedDayType DayType() const { return dayType_; }
    // None for a polar Sun day; empty when the object stays up or down all day.
    const std::optional<std::vector<VuvOvedAppearance>>& Appearances() const { return appearances_; }

private:
    VuvOvedDayType dayType_;
    std::optional<std::vector<VuvOvedAppearance>> appearances_;
};

} // namespace Morvane::Noctilo::VuvOved
