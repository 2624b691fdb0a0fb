/*
 * Answers questions about the Sun, planets, Pluto and moons, with special cases chosen by id, main
 * tag or the IsMoon flag. GetValueForKey takes the base class's answer first and then replaces it
 * for certain keys, so the order of its tests decides which text wins.
 */
#include "sky/Objects/Info/InfoPlanet.h"

#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Text/DotNetFormat.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/MoonPhaseText.h"
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

#include <cmath>
#include <cstdio>

namespace Morvane::Sky {

using Formatters::FormatType;
using Formatters::FormatUtils;

InfoPlanet::InfoPlanet(const Data::Planet& record) : InfoSolarObject(record) {
    HasMissions = record.HasMissions;
    Albedo = record.Albedo;
    // A missing parent and a parent of 0 both mean "not a moon", and Pluto is never one, even if
    // its record names a parent.
    IsMoon = record.ParentId && *record.ParentId != 0 && record.Id != kPlutoId;
}

InfoText InfoPlanet::Comment() {
    // Pluto skips the translation and returns comment_ as it stands.
    if (id_ == kPlutoId || commentSet_) return comment_;
    comment_ = FirstTranslation("syn_", "name");
    if (IsNoneOrEmpty(comment_)) comment_.reset();
    commentSet_ = true;
    return comment_;
}

InfoText InfoPlanet::GetFiguresKind() {
    if (id_ == kSunId) return std::string("sun");
    // Tested before IsMoon, which would otherwise turn a Moon with a parent into "planet_moons".
    if (id_ == kMoonId) return std::string("moon");
    if (MainTag() == "Ninth") return std::string("ninth");
    if (IsMoon) return std::string("planet_moons");
    return std::string("planet");
}

InfoList InfoPlanet::LocalizeTypes(bool useDefault) {
    // The tests below are independent, so keys from several of them can add up; an object matching
    // none starts from an empty key list.
    std::vector<std::string> keys;
    if (id_ == kSunId) keys.insert(keys.end(), {"OBJECT_STAR_PLURAL", "OBJECT_STAR"});
    if (id_ >= 1 && id_ <= 8) keys.insert(keys.end(), {"OBJECT_PLANET_PLURAL", "OBJECT_PLANET"});
    if (id_ == kPlutoId) keys.insert(keys.end(), {"OBJECT_DWARF_PLURAL", "OBJECT_DWARF"});
    if (IsMoon) keys.insert(keys.end(), {"OBJECT_MOON_PLURAL", "OBJECT_MOON"});
    auto list = *TypesFromKeys(keys, useDefault);
    if (IsMoon && IsGalilean()) {
        std::string key = "OBJECT_GALILEAN_MOON";
        std::string text = Localization::Localize(key, useDefault, std::string("astroterms"));
        if (!text.empty() && text != key) AddStringToArray(text, list);
    }
    return std::make_shared<const std::vector<std::string>>(std::move(list));
}

InfoText InfoPlanet::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                    SkyObject* sun, INavigator* navigator) {
    InfoText result = InfoSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
    auto* body = dynamic_cast<SolarObject*>(thisSkyObject);
    const double jdUtc = date.jd;
    if (key == "APPARENT_DIAMETER_WITH_RINGS" && name_ == "Saturn") {
        // The factor turns radians into degrees: 0.0002 becomes about 0.0115. Without a planet
        // object or navigator the base's answer stays.
        if (auto* planet = dynamic_cast<PlanetSolarObject*>(thisSkyObject); planet && navigator)
            result = FormatUtils::DegreeToString(planet->AngularSizeWithRing(jdUtc, *navigator) * 57.295780181884766,
                                                 false, FormatType::Long);
    }
    if (key == "SATELLITES" && IsNoneOrEmpty(result)) result = std::string("-");
    // Runs after the base call and the dash, so an override replaces both; without one the tests
    // below go on.
    if (MainTag() == "Ninth")
        if (auto text = OverrideValue(key)) return text;
    if (key == "ILLUMINATION") {
        // Returns none outright, dropping any base answer.
        if (!body || !sun || !navigator) return std::nullopt;
        double fraction = body->Illumination(*sun, jdUtc, *navigator);
        // The percent sign in the format multiplies by 100, so 0.5 shows as 50%.
        return Engine::DotNetFormat::Format("{0:0%}", fraction);
    }
    if (id_ == kMoonId) {
        if (key == "PHASE_ANGLE") {
            double age = MoonObjectCalculator::AgeDegrees(jdUtc);
            if (std::isnan(age)) return std::string();
            // Folds the age into an angle from the full phase: 180 gives 0, 0 gives 180, and both
            // 90 and 270 give 90.
            return FormatUtils::DegreeToString(std::abs(std::abs(age) - 180), true, FormatType::Long);
        }
        if (key == "PHASE_NAME") return MoonPhaseText::Name(MoonObjectCalculator::Phase(jdUtc));
        if (key == "MOON_AGE") {
            char number[32];
            // Two decimals are always written, so 7.4 reads "7.40" before the localized word for
            // days.
            std::snprintf(number, sizeof number, "%.2f", MoonObjectCalculator::Age(jdUtc));
            return std::string(number) + " " + Localization::Localize("COMMON_TIME_DAYS", std::string("common"));
        }
    }
    return result;
}

} // namespace Morvane::Sky
