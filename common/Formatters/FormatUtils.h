#pragma once
#include <map>
#include <string>

#include "common/Formatters/FormatType.h"

namespace Morvane::Sky::Formatters {

// Display texts of astronomical quantities with short localized units.
// Numbers are always written in the invariant culture. Any thread.
class FormatUtils {
public:
    static constexpr double PC2LY = 3.26163344;
    static constexpr double KM2MI = 0.621371;
    static constexpr double M2FT = 3.281;

    // Sector (0..16) to compass text; sector 16 is north again.
    static const std::map<int, std::string>& SidesOfCompassRose();

    static std::string TimeToString(double h, double m);
    static std::string HourToString(double v, FormatType formatType = FormatType::Long);
    static std::string DegreeToString(double v, bool withPlus, FormatType formatType = FormatType::Long);
    static std::string DegreeToStringShort(double v, bool withPlus, bool threeDigit);
    static std::string FormatDistancePC(double v);
    static std::string FormatDistanceLY(double v);
    static std::string FormatSpeed(double v, bool imperial = false);
    static std::string FormatPeriod(double v);
    static std::string FormatDistanceAU(double v);
    static std::string FormatKM(double v);
    static std::string FormatMI(double v);
    static std::string FormatM(double v);
    static std::string FormatFT(double v);
    static std::string FormatValue(double v);
    static std::string FormatMagnitude(double v);
    static std::string FormatLonLat(double v, const std::string& positive, const std::string& negative, int sign = 3);
    static std::string FormatYears(double v);
    static std::string FormatDirection(double v);
    // Any azimuth is taken modulo 360 degrees.
    static std::string ConvertTo16WindCompassRose(double v);
    static std::string Localize16WindCompassRose(const std::string& text);
};

} // namespace Morvane::Sky::Formatters
