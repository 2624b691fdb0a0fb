/*
 * Writes numbers as display texts, mostly a value followed by a unit looked up in the "common"
 * localization table. Angles and hours are split into a whole part, minutes and seconds by
 * repeatedly taking the remainder times 60. Where a rounded last field would read 60, it is
 * carried upward first. Directions pass from azimuth to sector, to compass letters, to localized
 * letters. Apart from constant tables the functions share no state.
 */
#include "common/Formatters/FormatUtils.h"

#include <cmath>

#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Sky::Formatters {

namespace {

using Engine::DotNetFormat;

std::string Unit(const char* tag) { return Localization::Localize(tag, "common"); }

// True when the value written with the format reads as `limit` or more, so a
// field that would show 60 can carry into the next one.
bool ShowsAtLeast(double value, const char* format, double limit) {
    // Testing the written text applies the same rounding as the output, so the format must match
    // the one used for the field: 59.96 reaches 60 with "00.0" but not with "00.00".
    return std::stod(DotNetFormat::ToString(value, format)) >= limit;
}

// Seconds that would show as 60 become 0 and carry into the minutes, and
// from there into the whole hours or degrees, `step` further from zero.
void CarrySeconds(double& seconds, const char* format, double& minutes, double& whole, double step) {
    if (!ShowsAtLeast(seconds, format, 60)) return;
    seconds = 0;
    // With whole 2, minutes 59 and seconds 59.999 under "00.00", the minutes reach 60 and reset,
    // and whole becomes 3.
    if (++minutes >= 60) {
        minutes = 0;
        whole += step;
    }
}

std::string RangedDistance(double v, const char* const units[4]) {
    // The size of v picks the unit: 1500 is written as 1.5 with units[1]. Negative values take
    // this first branch.
    if (v < 1000) return DotNetFormat::Format("{0:0.##} {1}", v, Unit(units[0]));
    if (v < 1e6) return DotNetFormat::Format("{0:0.##} {1}", v / 1000, Unit(units[1]));
    if (v < 1e9) return DotNetFormat::Format("{0:0.##} {1}", v / 1e6, Unit(units[2]));
    return DotNetFormat::Format("{0:0.##} {1}", v / 1e9, Unit(units[3]));
}

} // namespace

const std::map<int, std::string>& FormatUtils::SidesOfCompassRose() {
    // Built once, also when two threads ask first at the same time.
    static const std::map<int, std::string> sides = {
        {0, "N"},   {1, "NNE"}, {2, "NE"},   {3, "ENE"}, {4, "E"},    {5, "ESE"}, {6, "SE"},   {7, "SSE"}, {8, "S"},
        {9, "SSW"}, {10, "SW"}, {11, "WSW"}, {12, "W"},  {13, "WNW"}, {14, "NW"}, {15, "NNW"}, {16, "N"}};
    return sides;
}

// Expects hours and minutes already split. Minutes are padded to two digits, and 60 is not carried
// into the hours.
std::string FormatUtils::TimeToString(double h, double m) {
    return DotNetFormat::Format("{0}{1} {2:00}{3}", h, Unit("COMMON_TIME_HOUR_SHORT"), m,
                                Unit("COMMON_TIME_MINUTE_SHORT"));
}

std::string FormatUtils::HourToString(double v, FormatType formatType) {
    double h = std::trunc(v);
    // The sign stays on the hours alone: -1.5 gives h = -1 and 30 minutes.
    const double minutesValue = std::fabs(v - h) * 60;
    double minutes = std::trunc(minutesValue);
    const std::string hourUnit = Unit("COMMON_TIME_HOUR_SHORT");
    const std::string minuteUnit = Unit("COMMON_TIME_MINUTE_SHORT");
    switch (formatType) {
    // Minutes were truncated, so they cannot read 60 and need no carry: 1.999 hours has 59.94
    // minutes, shown as 59.
    case FormatType::Medium: return DotNetFormat::Format("{0}{1} {2:00}{3}", h, hourUnit, minutes, minuteUnit);
    case FormatType::Short: return DotNetFormat::Format("{0:00.0}{1}", static_cast<float>(h + minutes / 60), hourUnit);
    default: {
        double seconds = (minutesValue - minutes) * 60;
        // The step follows the sign of v, so a carry moves away from zero: -1.999999 has about
        // 59.996 seconds and becomes -2 hours, 00 minutes.
        CarrySeconds(seconds, "00.00", minutes, h, v < 0 ? -1 : 1);
        return DotNetFormat::Format("{0}{1} {2:00}{3} {4:00.00}{5}", h, hourUnit, minutes, minuteUnit, seconds,
                                    Unit("COMMON_TIME_SECOND_SHORT"));
    }
    }
}

std::string FormatUtils::DegreeToString(double v, bool withPlus, FormatType formatType) {
    // The sign is written separately because the whole degrees can be zero: -0.5 must still show
    // its minus before 0 degrees 30 minutes.
    const std::string sign = v < 0 ? "-" : (withPlus ? "+" : "");
    const double a = std::fabs(v);
    double degrees = std::trunc(a);
    const double minutesValue = (a - degrees) * 60;
    double minutes = std::trunc(minutesValue);
    switch (formatType) {
    case FormatType::Medium: return DotNetFormat::Format("{0}{1}\xC2\xB0 {2:00}'", sign, degrees, minutes);
    case FormatType::Short: return DotNetFormat::Format("{0}{1}\xC2\xB0", sign, degrees);
    default: {
        double seconds = (minutesValue - minutes) * 60;
        // The step is 1 whatever the sign, since degrees comes from the absolute value.
        CarrySeconds(seconds, "00.0", minutes, degrees, 1);
        return DotNetFormat::Format("{0}{1}\xC2\xB0 {2:00}' {3:00.0}\"", sign, degrees, minutes, seconds);
    }
    }
}

// Shows one or two neighbouring units, chosen by size, and cuts rather than rounds until only
// seconds remain. For 12.5 the result is 12° with threeDigit and 12°30' without it.
std::string FormatUtils::DegreeToStringShort(double v, bool withPlus, bool threeDigit) {
    const std::string sign = v < 0 ? "-" : (withPlus ? "+" : "");
    const double a = std::fabs(v);
    if (a >= 10 && threeDigit) return DotNetFormat::Format("{0}{1}\xC2\xB0", sign, std::floor(a));
    const double d = std::trunc(a);
    const double mf = (a - d) * 60;
    // With threeDigit, 0.5 has 30 minutes and gives 0°30'. Without it, the same value goes on to
    // the minutes and seconds form, 30'00".
    if (d > 0 || (threeDigit && mf >= 10))
        return DotNetFormat::Format("{0}{1}\xC2\xB0{2:00}'", sign, d, std::floor(mf));
    double c = std::trunc(mf);
    double sf = (mf - c) * 60;
    if (c >= 10 && !threeDigit) return DotNetFormat::Format("{0}{1:00}'{2:00}\"", sign, c, std::floor(sf));
    // 59.995" and above would show as 60.00": write one arc minute instead.
    if (c == 0 && !(threeDigit && sf >= 10) && ShowsAtLeast(sf, "0.00", 60)) {
        c = 1;
        sf = 0;
    }
    if (c > 0 || (threeDigit && sf >= 10)) return DotNetFormat::Format("{0}{1:0}'{2:00}\"", sign, c, std::floor(sf));
    return DotNetFormat::Format("{0}{1:0.00}\"", sign, sf);
}

std::string FormatUtils::FormatDistancePC(double v) {
    static const char* const units[4] = {"COMMON_DISTANCE_PARSEC_SHORT", "COMMON_DISTANCE_KPARSEC_SHORT",
                                         "COMMON_DISTANCE_MPARSEC_SHORT", "COMMON_DISTANCE_GPARSEC_SHORT"};
    return RangedDistance(v, units);
}

std::string FormatUtils::FormatDistanceLY(double v) {
    static const char* const units[4] = {"COMMON_DISTANCE_LIGHTYEAR_SHORT", "COMMON_DISTANCE_KLIGHTYEAR_SHORT",
                                         "COMMON_DISTANCE_MLIGHTYEAR_SHORT", "COMMON_DISTANCE_GLIGHTYEAR_SHORT"};
    return RangedDistance(v, units);
}

std::string FormatUtils::FormatSpeed(double v, bool imperial) {
    const double shown = imperial ? v * KM2MI : v;
    const std::string unit = Unit(imperial ? "COMMON_SPEED_MILES_SECOND_SHORT" : "COMMON_SPEED_KMETER_SECOND_SHORT");
    // Whole speeds are written without decimals, others with two: 30 stays "30", while 30.5
    // becomes "30.50".
    if (shown == std::floor(shown)) return DotNetFormat::Format("{0} {1}", shown, unit);
    return DotNetFormat::Format("{0:0.00} {1}", shown, unit);
}

// Takes days. 730.5 gives 2 Julian years, 2 gives 48 hours, and 0.02, less than an hour, gives
// 28.8 minutes. Exactly one hour is still written in minutes.
std::string FormatUtils::FormatPeriod(double v) {
    if (v > 365) return DotNetFormat::Format("{0:0.##} {1}", v / 365.25, Unit("COMMON_TIME_JULIANYEAR"));
    if (v * 24 > 1) return DotNetFormat::Format("{0:0.##} {1}", v * 24, Unit("COMMON_TIME_HOUR_SHORT"));
    return DotNetFormat::Format("{0:0.###} {1}", v * 1440, Unit("COMMON_TIME_MINUTE_SHORT"));
}

std::string FormatUtils::FormatDistanceAU(double v) {
    return DotNetFormat::Format("{0:0.##} {1}", v, Unit("COMMON_DISTANCE_ASTRONOMICALUNIT_SHORT"));
}

std::string FormatUtils::FormatKM(double v) {
    return DotNetFormat::Format("{0:0.00} {1}", v, Unit("COMMON_DISTANCE_KMETER_SHORT"));
}

std::string FormatUtils::FormatMI(double v) {
    return DotNetFormat::Format("{0:0.00} {1}", v * KM2MI, Unit("COMMON_DISTANCE_MILES_SHORT"));
}

std::string FormatUtils::FormatM(double v) {
    return DotNetFormat::Format("{0:0.##} {1}", v, Unit("COMMON_DISTANCE_METER_SHORT"));
}

std::string FormatUtils::FormatFT(double v) {
    return DotNetFormat::Format("{0:0.##} {1}", v * M2FT, Unit("COMMON_DISTANCE_FOOT_SHORT"));
}

std::string FormatUtils::FormatValue(double v) { return DotNetFormat::Format("{0:0.##}", v); }

std::string FormatUtils::FormatMagnitude(double v) { return DotNetFormat::Format("{0:0.00}", v); }

std::string FormatUtils::FormatYears(double v) {
    return DotNetFormat::Format("{0:0.##} {1}", v, Unit("COMMON_TIME_JULIANYEAR"));
}

std::string FormatUtils::FormatLonLat(double v, const std::string& positive, const std::string& negative, int sign) {
    const double mag = std::fabs(v);
    // Beyond 180 degrees the angle is measured the other way round and the label flips: 200
    // becomes 160 with the negative label, -200 becomes 160 with the positive one. The magnitude
    // of v must not exceed 360, or a turns negative.
    const double a = mag > 180 ? 360 - mag : mag;
    const std::string label = ((v < 0) != (mag > 180)) ? negative : positive;
    // Despite its name, sign selects the detail: 1 for rounded degrees, 2 for degrees and minutes,
    // any other value for seconds too.
    if (sign == 1) return DotNetFormat::Format("{0:0}\xC2\xB0{1}", a, label);
    double degrees = std::trunc(a);
    if (sign == 2) {
        double minutes = (a - degrees) * 60;
        // Minutes are rounded here, so 10.995 with its 59.7 minutes becomes 11 degrees 00 minutes.
        if (ShowsAtLeast(minutes, "0", 60)) {
            minutes = 0;
            ++degrees;
        }
        return DotNetFormat::Format("{0}\xC2\xB0 {1:00}'{2}", degrees, minutes, label);
    }
    const double minutesValue = (a - degrees) * 60;
    double minutes = std::trunc(minutesValue);
    double seconds = (minutesValue - minutes) * 60;
    CarrySeconds(seconds, "0", minutes, degrees, 1);
    return DotNetFormat::Format("{0}\xC2\xB0 {1:00}' {2:00}\"{3}", degrees, minutes, seconds, label);
}

std::string FormatUtils::ConvertTo16WindCompassRose(double v) {
    // NaN and infinity have to stop here, because converting the resulting NaN to int below would
    // be undefined.
    if (!std::isfinite(v)) {
        Engine::Debug::LogError("FormatUtils.ConvertTo16WindCompassRose: azimuth is not a finite number");
        return {};
    }
    double azimuth = std::fmod(v, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (azimuth < 0) azimuth += 360.0;
    // Adding half a sector centres each one on its direction: 100 gives 4.94, sector 4, "E"; 350
    // gives 16.06, sector 16, north again.
    const int sector = static_cast<int>((azimuth + 11.25) / 22.5);
    return SidesOfCompassRose().at(std::min(sector, 16));
}

std::string FormatUtils::Localize16WindCompassRose(const std::string& text) {
    std::string out;
    // Letters are looked up one at a time, so "NNE" uses COMPASS_N twice and then COMPASS_E.
    for (char c : text) out += Localization::Localize(DotNetFormat::Format("COMPASS_{0}", std::string(1, c)), "main");
    return out;
}

std::string FormatUtils::FormatDirection(double v) { return Localize16WindCompassRose(ConvertTo16WindCompassRose(v)); }

} // namespace Morvane::Sky::Formatters
