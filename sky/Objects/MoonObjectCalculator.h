#pragma once
#include "sky/Objects/MoonPhase.h"

namespace Morvane::Sky {

class INavigator;
class SolarObject;

// The Moon's age and named phase from a closed-form model of the lunar and
// solar longitudes, so a date alone is enough (no sky objects, no catalogue).
// Stateless; any thread.
class MoonObjectCalculator {
public:
    static constexpr double SynodicMonth = 29.53058868; // days

    // The Moon's longitude minus the Sun's, degrees, not reduced to a range.
    static double AgeDegrees(double jdUtc);
    // Days since new moon, in [0, SynodicMonth).
    static double Age(double jdUtc);
    // The phase named for the whole day before a principal phase is reached.
    static MoonPhase Phase(double jdUtc);
    // The phase for today's and tomorrow's fractions of the month.
    static MoonPhase PhaseFromFractions(double today, double tomorrow);
    // Eccentric anomaly (radians) of a mean anomaly (radians).
    static double Kepler(double meanAnomaly, double eccentricity);
    // Tilt of the Moon's pole against the observer's zenith as seen on the
    // sky, radians.
    static double Angle(SolarObject& moon, double jdUtc, INavigator& navigator);
    // a reduced into [0, 360).
    static double FixedAngle(double a);
};

} // namespace Morvane::Sky
