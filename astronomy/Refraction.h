#pragma once

namespace Morvane::Astronomy {

// Atmospheric refraction near the horizon, degrees; pressure in millibars,
// temperature in degrees Celsius. Both directions fade linearly to zero
// below the horizon instead of diverging.
class Refraction {
public:
    static constexpr double MinGeoAltitude = -3.54;
    static constexpr double MinAppAltitude = -3.21783;
    static constexpr double TransitionWidthGeo = 1.46;
    static constexpr double TransitionWidthApp = static_cast<double>(1.78217f);

    // Pressure-temperature factor, turning the arcminutes of the formulas into degrees.
    static double Correction(double pressure, double temperature);
    // Refraction to add to a geometric altitude.
    static double ForwardCorrection(double altitude, double pressure, double temperature);
    // Geometric altitude of an apparent altitude.
    static double BackwardCorrection(double altitude, double pressure, double temperature);
};

} // namespace Morvane::Astronomy
