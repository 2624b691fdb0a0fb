#pragma once

namespace Morvane::Astronomy {

// TT minus UT (ΔT) before the leap-second era, in seconds.
//
// From 1972-01-01 TT - UTC follows the leap-second table of AstroDate; before it
// the sky clock is read as UT and TT - UT grows to hours in antiquity (about
// 17 200 s in -500). The model is the set of polynomials of Espenak & Meeus
// (Five Millennium Canon of Solar Eclipses, NASA 2006), with the long-term
// parabola -20 + 32 u² outside -500..+1600's tabulated span. Its last piece
// is eased onto the table's 42.184 s at 1972-01-01 so that the clock does not jump.
class DeltaT {
public:
    // The published polynomials at a decimal year (2000.0 is 2000-01-01 0h), seconds.
    static double ModelSeconds(double decimalYear);
    // TT - UT at a UT-based Julian date before the first leap-second record, seconds:
    // the model, continuous with the table at its first record.
    static double SecondsAtJdUt(double jdUt);
    // The decimal year of a UT-based Julian date (mean Gregorian years from 2000.0).
    static double DecimalYear(double jdUt);
};

} // namespace Morvane::Astronomy
