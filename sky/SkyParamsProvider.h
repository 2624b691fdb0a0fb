#pragma once
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/SkyParams.h"

namespace Morvane::Sky {

// Snapshots of the sky's place and moment; the zone always comes from the
// location provider.
class SkyParamsProvider {
public:
    SkyParamsProvider(ITimeProvider* timeProvider, ILocationProvider* locationProvider)
        : _timeProvider(timeProvider), _locationProvider(locationProvider) {}

    SkyParams Current() const { return At(_timeProvider->Jd()); }
    SkyParams Now() const { return At(_timeProvider->NowJd()); }
    SkyParams StartOfDay() const { return At(_timeProvider->StartOfDay()); }

private:
    SkyParams At(double jdUtc) const {
        return SkyParams(jdUtc, _locationProvider->CurrentLocation(), _locationProvider->TimeZone());
    }
    ITimeProvider* _timeProvider;
    ILocationProvider* _locationProvider;
};

} // namespace Morvane::Sky
