/*
 * Turns a satellite record into names, kind words and formatted values for display. The
 * constructor reads the launch year and number from the record once, while names are translated on
 * first use and kept in the base class's title fields. The satellite kind is derived again from
 * the name whenever it is needed, for both the kind list and the type value. Value requests pass
 * through a fixed sequence: identifiers, sky position, brightness, ground values, translated
 * overrides, then mission data.
 */
#include "sky/Objects/Info/InfoSatellite.h"

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <cctype>
#include <cmath>

namespace Morvane::Sky {

using Formatters::AstroDateFormatter;
using Formatters::FormatType;
using Formatters::FormatUtils;

// Plain case-sensitive substring tests, where the first match wins. Debris and rocket words come
// before the constellation names, so "STARLINK DEB" is DEBRIS and not STARLINK. A name with no
// known part, even an empty one, is a PAYLOAD; UNKNOWN is never returned.
InfoSatellite::BodyType InfoSatellite::SatelliteType(const std::string& name) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("DEB") || has("COOLANT") || has("SHROUD") || has("WESTFORD NEEDLES")) return BodyType::DEBRIS;
    if (has("R/B") || has("AKM") || has("PKM")) return BodyType::ROCKET_BODY;
    if (has("NAVSTAR")) return BodyType::GPS;
    if (has("STARLINK")) return BodyType::STARLINK;
    return BodyType::PAYLOAD;
}

const char* InfoSatellite::BodyTypeName(BodyType type) {
    // Indexed by the enum's numeric value, so the order must match BodyType. The words also become
    // the tail of localization keys, so changing one changes which translation is found.
    static const char* const kNames[] = {"UNKNOWN", "PAYLOAD", "DEBRIS", "ROCKET_BODY", "STARLINK", "GPS"};
    return kNames[static_cast<int>(type)];
}

InfoSatellite::InfoSatellite(const Data::Satellite& record) : InfoMission(record) {
    LaunchDate = ParseLaunchDate(record.Tle ? std::optional<std::string>(record.Tle->Line1) : std::nullopt);
    CosparId = record.CosparId;
    // A number that does not parse in full is stored as 0.
    NoradId = ParseInt32OrZero(record.NoradId);
}

InfoText InfoSatellite::ParseLaunchDate(const std::optional<std::string>& line1) {
    std::string failure;
    // The chain tests presence first, then length, then digits, so that each later test may read
    // the line. Eleven characters are needed because index 10 is read.
    if (!line1) failure = "no element set";
    else if (line1->size() < 11) failure = "line too short";
    else if (!std::isdigit(static_cast<unsigned char>((*line1)[9])) ||
             !std::isdigit(static_cast<unsigned char>((*line1)[10])))
        failure = "launch year is not a number";
    if (failure.empty()) {
        std::string digits = line1->substr(9, 2);
        // The digit checks above keep stoi from throwing. Years 00 to 39 fall in the 2000s and 40
        // to 99 in the 1900s: a line starting "1 25544U 98067A" has "98" at index 9 and gives
        // "1998", while "05" gives "2005".
        return (std::stoi(digits) < 40 ? "20" : "19") + digits;
    }
    Engine::Debug::LogError("ParseLaunchDate: Exception: " + failure + " TLE line: " + line1.value_or("NULL"));
    return std::nullopt;
}

InfoText InfoSatellite::Name() {
    if (shortTitle_) return shortTitle_;
    shortTitle_ = FirstTranslation("shortname_", "name");
    if (IsNoneOrEmpty(shortTitle_)) shortTitle_ = name_;
    return shortTitle_;
}

InfoText InfoSatellite::FullName() {
    if (title_) return title_;
    // The qualified call runs the base version, which fills title_. A plain Title() would go to
    // this class's override and return the short name instead.
    InfoSolarObject::Title();
    if (IsNoneOrEmpty(title_)) title_ = name_;
    return title_;
}

InfoText InfoSatellite::Comment() {
    if (!comment_)
        comment_ = Localization::Localize("NORAD_ID_TAG_NAME", std::string("infotags")) + " " + std::to_string(NoradId);
    return comment_;
}

// Each name goes through the prefix rule of AddStringToArray, so a short name that begins the full
// name does not appear beside it.
std::vector<std::string> InfoSatellite::BuildAlternativeNames() {
    auto names = InfoMission::BuildAlternativeNames();
    AddStringToArray(Name(), names);
    AddStringToArray(FullName(), names);
    AddStringToArray(CosparId, names);
    AddStringToArray(std::to_string(NoradId), names);
    return names;
}

std::vector<std::string> InfoSatellite::BuildSpecialNames() {
    return {"COSPAR ID" + CosparId, "NORAD ID" + std::to_string(NoradId)};
}

InfoList InfoSatellite::LocalizeTypes(bool useDefault) {
    // Copies the list, because the shared one is const and the kind name still has to be added.
    auto list = *TypesFromKeys(
        {"OBJECT_SATELLITE_PLURAL", "OBJECT_SATELLITE", "*OBJECT_SATELLITE_ALT_PLURAL", "*OBJECT_SATELLITE_ALT"},
        useDefault);
    std::string key = std::string("OBJECT_SATELLITE_") + BodyTypeName(SatelliteType(Name().value_or("")));
    std::string text = Localization::Localize(key, useDefault, std::string("astroterms"));
    // A result equal to the key counts as untranslated and is left out.
    if (!text.empty() && text != key) AddStringToArray(text, list);
    return std::make_shared<const std::vector<std::string>>(std::move(list));
}

// Static and based on the live body alone, so satellite groups use it too. PERIOD needs no orbit
// model; the other keys need a segment at the date whose model is a SatelliteBodyMath.
InfoText InfoSatellite::GroundValue(const std::string& key, double jdUtc, SolarObject* body) {
    const bool ground = key == "LAT" || key == "LON" || key == "ELEV" || key == "ELEV_IMP";
    if (!body || (!ground && key != "PERIOD")) return std::nullopt;
    if (key == "PERIOD") return FormatUtils::FormatPeriod(body->Period(jdUtc));
    const auto orbit = body->OrbitByJd(jdUtc);
    const auto model = orbit ? std::dynamic_pointer_cast<Astronomy::SatelliteBodyMath>(orbit->bodyMath) : nullptr;
    if (!model) return std::nullopt;
    const auto point = model->GetCoordGeo(jdUtc);
    // The model gives radians and the formatter gets degrees: 0.5 rad becomes about 28.648.
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    if (key == "LAT") return FormatUtils::FormatLonLat(point.latitudeRad * kDegrees, "N", "S", 3);
    if (key == "LON") return FormatUtils::FormatLonLat(point.longitudeRad * kDegrees, "E", "W", 3);
    // Both formatters take kilometres, so the altitude must not be converted to miles first.
    return key == "ELEV" ? FormatUtils::FormatKM(point.altitudeKm) : FormatUtils::FormatMI(point.altitudeKm);
}

InfoText InfoSatellite::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                       SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    auto* body = dynamic_cast<SolarObject*>(thisSkyObject);
    if (key == "NORAD_ID") return std::to_string(NoradId);
    if (key == "COSPAR_ID") return CosparId.empty() ? std::string("-") : CosparId;
    // These keys skip the override lookup and go straight to the shared computation. TIME works
    // even without a live body; the other four give none then.
    if (key == "TIME" || key == "RA" || key == "DEC" || key == "AZM" || key == "ALT")
        return ComputedValue(key, date, body, sun, navigator);
    if (key == "VISUAL_MAGNITUDE") {
        if (!body || !navigator) return std::nullopt;
        double m = body->GetMagnitude(dynamic_cast<SolarObject*>(sun), date.jd, *navigator);
        // Magnitudes of 99 and above show as a dash, and so does NaN, since the comparison fails
        // for it.
        return m < 99 ? FormatUtils::FormatMagnitude(m) : std::string("-");
    }
    // Ground values go before the overrides, so a translated PERIOD text is used only when there
    // is no live body to compute from.
    if (auto text = GroundValue(key, date.jd, body)) return text;
    if (auto text = OverrideValue(key)) return text;
    if (key == "MISSION_LAUNCH_DATE") return LaunchDate;
    if (key == "MISSION_SATELLITE_TYPE") {
        std::string typed = key + "_TAG_VALUE_" + BodyTypeName(SatelliteType(Name().value_or("")));
        std::string text = Localization::Localize(typed, std::string("info"));
        return text != typed ? InfoText(text) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
