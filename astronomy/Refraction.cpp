/*
 * Computes refraction in both directions, scaling each formula by the same pressure and
 * temperature factor. Each direction switches formula by altitude and ends in a linear ramp to
 * zero. ForwardCorrection returns only the amount to add, while BackwardCorrection returns the
 * corrected altitude.
 */
#include "astronomy/Refraction.h"

#include <cmath>

#include "astronomy/AstroConstants.h"

namespace Morvane::Astronomy {

namespace {

// The bracket of the forward formula at MinGeoAltitude.
constexpr double ForwardAtMin = 19.332290613677277;
// The backward polynomial at MinAppAltitude.
constexpr double BackwardAtMin = 19.301136331861727;
// Single-precision constants of the backward formulas, widened.
constexpr double F(float v) { return static_cast<double>(v); }

} // namespace

double Refraction::Correction(double pressure, double temperature) {
    // At 1010 millibars and 10 degrees the factor is exactly the arcminute conversion, 1/60.
    return pressure / 1010.0 * 283.0 / (273.0 + temperature) / 60.0;
}

double Refraction::ForwardCorrection(double altitude, double pressure, double temperature) {
    double f = Correction(pressure, temperature);
    double h = altitude;
    if (h > MinGeoAltitude)
        return f * (1.02 / std::tan((h + 10.3 / (h + 5.11)) * AstroConstants::DegToRad) + 0.0019279);
    // The ramp starts from the formula's value at MinGeoAltitude, so the pieces join: at -4.27 the
    // factor is 0.73 / 1.46, half the edge value.
    if (h > -5.0) return (h + 5.0) * f * ForwardAtMin / TransitionWidthGeo;
    return 0.0;
}

double Refraction::BackwardCorrection(double altitude, double pressure, double temperature) {
    double f = Correction(pressure, temperature);
    double h = altitude;
    // MinAppAltitude minus the single-precision transition width.
    const double lowest = -5.000000057296753;
    double r = 0.0;
    if (h > 0.22879) {
        r = f * (1.0 / std::tan((h + F(7.31f) / (h + F(4.4f))) * AstroConstants::DegToRad) + F(0.0013515f));
    } else if (h > MinAppAltitude) {
        // A polynomial in Horner form covers the altitudes near and below the horizon.
        r = f *
            ((((((F(0.0444f) * h + F(0.7662f)) * h + F(4.9746f)) * h + F(13.599f)) * h + F(8.052f)) * h - F(11.308f)) *
                 h +
             F(34.341f));
    } else if (h > lowest) {
        r = (h - lowest) * f * BackwardAtMin / TransitionWidthApp;
    }
    return h - r;
}

} // namespace Morvane::Astronomy
