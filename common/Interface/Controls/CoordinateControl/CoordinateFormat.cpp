/*
 * Turns a coordinate in degrees into the text, or the whole degrees, minutes and seconds, that
 * entry fields show; both conversions cut instead of rounding, and no state is kept.
 */
#include "common/Interface/Controls/CoordinateControl/CoordinateFormat.h"

#include <cmath>
#include <cstdio>

namespace Morvane::Interface {

std::string CoordinateFormat::DecimalText(double value) {
    // Rounding the scaled value first keeps 55.7558 from reading as 55.75579999 before the cut.
    double scaled = value * 1e4;
    const double nearest = std::round(scaled);
    if (std::abs(scaled - nearest) < 1e-6) scaled = nearest;
    const double cut = std::trunc(scaled) / 1e4;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", cut);
    std::string text = buf;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative such as -0.00001 is cut to "-0.0000" and trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

CoordinateFormat::Dms CoordinateFormat::Split(double value) {
    double m = std::abs(value);
    if (m > 180) m = 360 - m;
    Dms r;
    // The 1e-10 added before each cast keeps a value a hair below a whole number from losing a
    // unit.
    r.degrees = static_cast<int>(m + 1e-10);
    const double minutes = (m - r.degrees) * 60;
    r.minutes = static_cast<int>(minutes + 1e-10);
    r.seconds = static_cast<int>((minutes - r.minutes) * 60 + 1e-10);
    return r;
}

} // namespace Morvane::Interface
