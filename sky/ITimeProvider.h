#pragma once
#include <functional>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Utils/Event.h"
#include "sky/ITimeData.h"

namespace Morvane::Sky {

using TimeChangedEventHandler = Event<double>;
// Zones handed out by the zone database live for the whole run.
using CurrentTimeZoneHandler = std::function<const Astronomy::AstronomyTimeZoneInfo&()>;

// The time source that screens read and set; changes reach the clock once per frame.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual double Jd() const = 0;
    virtual void Jd(double value) = 0;
    virtual double NowJd() const = 0;
    virtual bool Now() const = 0;
    virtual void Now(bool value) = 0;
    virtual double StartOfDay() const = 0;
    virtual const Astronomy::AstronomyTimeZoneInfo& TimeZone() const = 0;
    virtual double MinJd() const = 0;
    virtual void MinJd(double value) = 0;
    virtual double MaxJd() const = 0;
    virtual void MaxJd(double value) = 0;
    virtual void ResetMinMaxJd() = 0;
    virtual bool InRange(double jdUtc) const = 0;
    virtual const ITimeData& TimeData() const = 0;
    virtual void Stop() = 0;
    virtual TimeChangedEventHandler& TimeChanged() = 0;
    virtual TimeChangedEventHandler& DayChanged() = 0;
};

} // namespace Morvane::Sky
