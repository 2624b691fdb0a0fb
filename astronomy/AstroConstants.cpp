#include "astronomy/AstroConstants.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"

namespace Morvane::Astronomy {

double AstroConstants::YearToJD(int year) { return AstroDate(year, 1, 1, AstronomyTimeZoneInfo::Utc()).jd; }

float AstroConstants::AUtoKilometers(float au) { return au * static_cast<float>(KmPerAu); }

double AstroConstants::Pericenter(double semiMajorAxis, double eccentricity) {
    return (1.0 - eccentricity) * semiMajorAxis * KmPerAu;
}

} // namespace Morvane::Astronomy
