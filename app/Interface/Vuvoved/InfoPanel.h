#pragma once
#include <string>

#include "sky/Objects/Appearance.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}
namespace Morvane::Sky {
class INavigator;
class SkyObject;
} // namespace Morvane::Sky

namespace Morvane::Noctilo::Vuvoved {

// The texts and times of a body's information block in the earlier Vuv Oved
// screen: rise, set, the Sun's daylight and the highest altitude of a day.
// Julian dates; 0 or less means none. Stateless.
class InfoPanel {
public:
    static constexpr float MinTextWightMultiplier = 4.5f;
    static constexpr float MaxTextWightMultiplier = 5.f;

    // A body's passage, rise and set of one local day; the Sun's set that
    // comes before its rise is replaced by the next day's set.
    struct Day {
        Sky::Appearance appearance;
        double rise = 0, set = 0;
    };
    static Day ComputeDay(Sky::SkyObject& object, double dayStart, Sky::INavigator& navigator,
                          const Astronomy::AstronomyTimeZoneInfo& zone, bool isSun);

    // Daylight as "h:mm": "24:00" for the Sun up all day, "-" without daylight.
    static std::string FormatSunlightPeriod(double rise, double set, double altitudeAtDayStart);
    // The altitude (degrees) to tenths, never below 0, with a degree sign; "-" when jd is 0.
    static std::string FormatMaxAngle(double jd, double altitude);

    // When the sky goes to for a tapped body: local noon without rise and set,
    // the one there is, the set (Sun) or rise on another day, and on today the
    // next of them still ahead, else the later one.
    static double SelectionTime(double rise, double set, double panelDay, double today, double now, bool isSun);
};

} // namespace Morvane::Noctilo::Vuvoved
