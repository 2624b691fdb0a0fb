/*
 * Produces the formatted values of solar system bodies for a given key and date. A request first
 * looks for a translated override tied to the object's tags and otherwise computes the value from
 * the live body, the Sun and the navigator. The computation is ordered by what it needs, so keys
 * that depend on less still answer when an argument is null. None means the value is not
 * available, while a dash is a text to display.
 */
#include "sky/Objects/Info/InfoSolarObject.h"

#include "astronomy/AstroConstants.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <cmath>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using Formatters::AstroDateFormatter;
using Formatters::FormatType;
using Formatters::FormatUtils;

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
// The single-precision conversion the apparent size is shown with.
constexpr double kDegreesPerRadianSingle = 57.295780181884766;
} // namespace

InfoSolarObject::InfoSolarObject(const Data::SkyObject& record)
    : InfoSkyObject(record), absoluteMagnitude(record.AbsoluteMagnitude), type_(record.Type()) {}

InfoText InfoSolarObject::Title() {
    if (title_) return title_;
    // Unlike the base version, this falls back to the record's name, so the title stays none when
    // the record has neither.
    title_ = FirstTranslation("name_", "name");
    if (IsNoneOrEmpty(title_)) title_ = name_;
    return title_;
}

std::optional<std::vector<std::string>> InfoSolarObject::GetFactsIdentifiers() {
    // Copies the tags, since the cached list is shared and must not gain the type word.
    std::vector<std::string> ids(*Tags());
    if (auto word = TypeIdentifier()) ids.push_back(*word);
    return ids;
}

// The key searched is the value key, "_TAG_VALUE_" and a tag, as in "RADIUS_TAG_VALUE_Ceres". An
// empty text counts as no override, or it would hide the computed value.
InfoText InfoSolarObject::OverrideValue(const std::string& key) {
    auto text = FirstTranslation(key + "_TAG_VALUE_", "info");
    if (IsNoneOrEmpty(text)) return std::nullopt;
    return text;
}

std::string InfoSolarObject::DistanceText(double au, const std::string& key) {
    // From 0.01 AU, about 1.5 million km, the text is in AU for both unit systems. Below that the
    // key's "_IMP" picks miles: 0.00257 AU is shown as roughly 384,000 km or its equivalent in
    // miles.
    if (au >= 0.01) return FormatUtils::FormatDistanceAU(au);
    double km = au * AstroConstants::KmPerAu;
    return key.find("_IMP") != std::string::npos ? FormatUtils::FormatMI(km) : FormatUtils::FormatKM(km);
}

std::string InfoSolarObject::ClockText(const Astronomy::AstroDate& date, double jdUtc) {
    // Without a time zone there is no local clock to show.
    if (!date.timeZone) return "-";
    return AstroDateFormatter::FormatTime(Astronomy::AstroDate(jdUtc, *date.timeZone),
                                          AstroDateFormatter::Style::Short);
}

InfoText InfoSolarObject::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                         SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    if (auto text = OverrideValue(key)) return text;
    // The cast gives null for a null or non-solar object, which the computation accepts.
    return ComputedValue(key, date, dynamic_cast<SolarObject*>(thisSkyObject), sun, navigator);
}

InfoText InfoSolarObject::ComputedValue(const std::string& key, const Astronomy::AstroDate& date, SolarObject* body,
                                        SkyObject* sun, INavigator* navigator) {
    if (key == "TIME")
        return AstroDateFormatter::Format(date, AstroDateFormatter::Style::Medium, AstroDateFormatter::Style::Medium);
    if (key == "ALBEDO") return Albedo != 0 ? FormatUtils::FormatValue(Albedo) : std::string("-");
    if (key == "ABSOLUTE_MAGNITUDE")
        return absoluteMagnitude ? InfoText(FormatUtils::FormatMagnitude(*absoluteMagnitude)) : std::nullopt;
    // The keys above need only the date and the record. Those below read the live body, and from
    // the next null check on they need the navigator too.
    if (!body) return std::nullopt;
    const double jdUtc = date.jd;
    if (key == "RADIUS" || key == "RADIUS_IMP") {
        if (body->Radius == 0) return std::string("-");
        double km = body->Radius * AstroConstants::EarthRadiusKM;
        return key == "RADIUS" ? FormatUtils::FormatKM(km) : FormatUtils::FormatMI(km);
    }
    if (key == "PERIOD") {
        double days = body->Period(jdUtc);
        // The comparison also fails for infinity and NaN, so both show as a dash. A period of
        // 730.5 days gives 2 years.
        return days <= 1e20 ? FormatUtils::FormatYears(days / 365.25) : std::string("-");
    }
    if (!navigator) return std::nullopt;
    INavigator& nav = *navigator;
    if (key == "RA") return FormatUtils::HourToString(body->GetRa(jdUtc, nav, true), FormatType::Long);
    if (key == "DEC") return FormatUtils::DegreeToString(body->GetDec(jdUtc, nav, true), true, FormatType::Long);
    if (key == "AZM") return FormatUtils::DegreeToString(body->GetAzimuth(jdUtc, nav), true, FormatType::Long);
    if (key == "ALT") return FormatUtils::DegreeToString(body->GetAltitude(jdUtc, nav), true, FormatType::Long);
    if (key == "RISE" || key == "SET") {
        if (!date.timeZone) return std::string("-");
        double t = key == "RISE" ? SkyObjectCalculator::GetTodayRiseTime(*body, jdUtc, nav, *date.timeZone)
                                 : SkyObjectCalculator::GetTodaySetTime(*body, jdUtc, nav, *date.timeZone, 0);
        // A time that is not positive is treated as no event that day.
        return t > 0 ? ClockText(date, t) : std::string("-");
    }
    if (key == "DISTANCE_FROM_SUN" || key == "DISTANCE_FROM_SUN_IMP") {
        // The Sun is recognised by its record name, not by its id or translated title.
        if (name_ == "Sun" || !sun) return std::string("-");
        auto here = body->GetPosition(jdUtc, nav.Center(jdUtc));
        auto there = sun->GetPosition(jdUtc, nav);
        // Positions are in Earth radii, and the division turns their distance into AU.
        return DistanceText((here - there).magnitude() / AstroConstants::AU, key);
    }
    if (key == "DISTANCE_FROM_EARTH" || key == "DISTANCE_FROM_EARTH_IMP")
        return DistanceText((body->GetPosition(jdUtc, nav) - nav.Position(jdUtc)).magnitude() / AstroConstants::AU,
                            key);
    if (key == "PHASE_ANGLE") {
        if (!sun) return std::nullopt;
        // The sign is dropped before the angle in radians is converted to degrees.
        return FormatUtils::DegreeToString(std::abs(body->PhaseAngle(*sun, jdUtc, nav)) * kDegreesPerRadian, true,
                                           FormatType::Long);
    }
    if (key == "ELONGATION")
        return FormatUtils::DegreeToString(body->Elongation(jdUtc, nav) * kDegreesPerRadian, true, FormatType::Long);
    if (key == "VISUAL_MAGNITUDE") {
        // The Sun may arrive as null here, either because none was passed or because it is not a
        // SolarObject.
        double m = body->GetMagnitude(dynamic_cast<SolarObject*>(sun), jdUtc, nav);
        return std::isinf(m) ? std::string("-") : FormatUtils::FormatMagnitude(m);
    }
    if (key == "APPARENT_DIAMETER") {
        double s = body->AngularSize(jdUtc, nav);
        // The size is in radians, so the limit is about 0.02 arcseconds; anything smaller shows as
        // a dash.
        if (s < 1e-7) return std::string("-");
        return FormatUtils::DegreeToString(s * kDegreesPerRadianSingle, false, FormatType::Long);
    }
    // An unknown key ends here, after the null checks, and gives none.
    return std::nullopt;
}

} // namespace Morvane::Sky
