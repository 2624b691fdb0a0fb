#include "app/Interface/Vuvoved/InfoPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/Text/DotNetFormat.h"
#include "sky/Objects/SkyObjectCalculator.h"

namespace Morvane::Noctilo::Vuvoved {

namespace {
constexpr double kMillisecond = 1.0 / 86'400'000;
} // namespace

InfoPanel::Day InfoPanel::ComputeDay(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                                     const Astronomy::AstronomyTimeZoneInfo& zone, bool isSun) {
    using Calc = Sky::SkyObjectCalculator;
    Day d;
    d.appearance = Calc::GetTodayAppearance(object, dayStart, navigator, zone);
    d.rise = Calc::GetTodayRiseTime(object, dayStart, navigator, zone);
    d.set = Calc::GetTodaySetTime(object, dayStart, navigator, zone, 0);
    if (isSun && d.set > 0 && d.rise > 0 && d.set < d.rise)
        d.set = Calc::GetTodaySetTime(object, dayStart + 1, navigator, zone, 0);
    return d;
}

std::string InfoPanel::FormatSunlightPeriod(double rise, double set, double altitudeAtDayStart) {
    const bool hasRise = rise > 0, hasSet = set > 0;
    if (!hasSet && !hasRise && altitudeAtDayStart > 0) return "24:00";
    if (!hasRise || !hasSet || set - rise <= 0) return "-";
    const double h = (set - rise) * 24;
    const auto hours = static_cast<long long>(h);
    const auto minutes = static_cast<long long>(h * 60) % 60;
    return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

std::string InfoPanel::FormatMaxAngle(double jd, double altitude) {
    if (jd == 0) return "-";
    double tenths = std::floor(altitude * 10 + 0.5) / 10;
    if (tenths < 0) tenths = 0;
    return Engine::DotNetFormat::Format("{0}", tenths + 0.0) + "\u00B0";
}

double InfoPanel::SelectionTime(double rise, double set, double panelDay, double today, double now, bool isSun) {
    const bool hasRise = rise > 0, hasSet = set > 0;
    if (!hasRise && !hasSet) return today + 0.5;
    if (!hasSet) return rise;
    if (!hasRise) return set;
    if (std::fabs(panelDay - today) >= kMillisecond) return isSun ? set : rise;
    if (rise > now && set > now) return std::min(rise, set);
    if (rise > now) return rise;
    if (set > now) return set;
    return std::max(rise, set);
}

} // namespace Morvane::Noctilo::Vuvoved
