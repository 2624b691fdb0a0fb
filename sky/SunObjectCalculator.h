#pragma once
#include "sky/Objects/Data/DataPeriodInterval.h"
#include "sky/Objects/Data/MorningEveningPeriodData.h"
#include "sky/Objects/Data/MorningEveningPeriodTime.h"
#include "sky/Objects/Data/RiseSetData.h"
#include "sky/Objects/Data/TimePeriodInterval.h"

#include <optional>

namespace Morvane::Sky {

class INavigator;
class SkyParams;
class SolarObject;

// The Sun's twilight bands packed as morning and evening records, the night's
// span of total darkness (astronomical night with the Moon down) and the
// Sun's rise, transit and set of a day. Julian dates (UTC), 0 for a bound the
// Sun does not pass. Inputs are never changed: operations work on copies of
// the parameter record. Static and stateless; the caller's thread.
class SunObjectCalculator {
public:
    static MorningEveningPeriodTime AstronomicalTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                                   INavigator& navigator);
    static MorningEveningPeriodTime NauticalTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                               INavigator& navigator);
    static MorningEveningPeriodTime CivilTwilightTimePeriod(SolarObject& sun, const SkyParams& param,
                                                            INavigator& navigator);
    static MorningEveningPeriodData AstronomicalTwilight(SolarObject& sun, const SkyParams& param,
                                                         INavigator& navigator);
    static MorningEveningPeriodData NauticalTwilight(SolarObject& sun, const SkyParams& param, INavigator& navigator);
    static MorningEveningPeriodData CivilTwilight(SolarObject& sun, const SkyParams& param, INavigator& navigator);
    // When the Sun stays inside the band from the morning's start to the
    // evening's end, one span: MorningStart to MorningFinish, the evening
    // entries at Julian date 0.
    static MorningEveningPeriodData BlueHour(SolarObject& sun, const SkyParams& param, INavigator& navigator);
    static MorningEveningPeriodData GoldenHour(SolarObject& sun, const SkyParams& param, INavigator& navigator);

    // The dark part of the astronomical night around param.Jd with the Moon
    // below the horizon; absent when the Moon is up all night or the span has passed.
    static std::optional<TimePeriodInterval> TotalDarknessTimePeriod(SolarObject& sun, SolarObject& moon,
                                                                     const SkyParams& param, INavigator& navigator);
    static std::optional<DataPeriodInterval> TotalDarkness(SolarObject& sun, SolarObject& moon, const SkyParams& param,
                                                           INavigator& navigator);

    // The Sun's closed-form rise and set of the local day that begins at
    // param.Jd; MaxAltitude holds the transit's date. A change of the zone's
    // offset during the day (summer time) is taken out by its real size.
    static RiseSetData RiseSet(SolarObject& sun, SolarObject& earth, const SkyParams& param, INavigator& navigator);
};

} // namespace Morvane::Sky
