/*
 * Adds to the solar object lookup what small bodies need: an absolute magnitude computed from the
 * live body, and size estimates for comets. Constructors replace a missing albedo with a default
 * for asteroids and comets but keep the record's value apart, so that the displayed text can still
 * show a dash. Each lookup handles its own keys first and passes the rest to its base class.
 */
#include "sky/Objects/Info/InfoSmallSolarObject.h"

#include "astronomy/AstroConstants.h"
#include "common/Formatters/FormatUtils.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"

#include <cmath>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using Formatters::FormatType;
using Formatters::FormatUtils;

InfoSmallSolarObject::InfoSmallSolarObject(const Data::OptionalSizeBody& record) : InfoSolarObject(record) {
    // A missing albedo becomes 0, the value the shared lookup shows as a dash.
    Albedo = record.Albedo.value_or(0);
}

InfoSmallSolarObject::InfoSmallSolarObject(const Data::Dwarf& record) : InfoSolarObject(record) {
    Albedo = record.Albedo;
}

InfoList InfoSmallSolarObject::LocalizeTypes(bool useDefault) {
    // Types other than asteroid and dwarf get the comet keys.
    std::string word = type_ == SkyObjectType::Asteroid ? "ASTEROID"
                       : type_ == SkyObjectType::Dwarf  ? "DWARF"
                                                        : "COMET";
    return TypesFromKeys({"OBJECT_" + word + "_PLURAL", "OBJECT_" + word}, useDefault);
}

double InfoSmallSolarObject::ObserverDistance(SolarObject& body, double jdUtc, INavigator& navigator) {
    // The body's position is taken relative to the navigator's centre, and subtracting the
    // observer's position gives the line of sight.
    return (body.GetPosition(jdUtc, navigator.Center(jdUtc)) - navigator.Position(jdUtc)).magnitude();
}

InfoText InfoSmallSolarObject::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                              SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    if (key == "ABSOLUTE_MAGNITUDE" && !absoluteMagnitude) {
        // The translated override must be checked here, because this branch returns without
        // reaching the base lookup that normally does it.
        if (auto text = OverrideValue(key)) return text;
        auto* body = dynamic_cast<SolarObject*>(thisSkyObject);
        if (!body || !navigator) return std::nullopt;
        float delta = static_cast<float>(ObserverDistance(*body, date.jd, *navigator));
        float m = static_cast<float>(body->GetMagnitude(dynamic_cast<SolarObject*>(sun), date.jd, *navigator));
        // The distance goes from Earth radii to AU and then to parsecs for the distance modulus,
        // in single precision. At 1 AU the logarithm is about -5.314, so the result is the
        // apparent magnitude plus about 31.57.
        float absolute = m - 5.0f * (std::log10(delta / static_cast<float>(AstroConstants::AU) / 206264.806f) - 1.0f);
        // A zero distance makes the logarithm infinite and ends up here as a dash.
        return std::isinf(absolute) ? std::string("-") : FormatUtils::FormatMagnitude(absolute);
    }
    return InfoSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
}

InfoAsteroid::InfoAsteroid(const Data::Asteroid& record) : InfoSmallSolarObject(record) {
    trueAlbedo = record.Albedo.value_or(0);
    // Must not touch trueAlbedo, or the default would be displayed as if it were known.
    if (Albedo == 0) Albedo = kDefaultAlbedo;
}

InfoText InfoAsteroid::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                      SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    if (key == "ALBEDO" && trueAlbedo == 0) return std::string("-");
    return InfoSmallSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
}

InfoComet::InfoComet(const Data::Comet& record) : InfoSmallSolarObject(record) {
    trueRadius = record.Radius.value_or(0);
    trueAlbedo = record.Albedo.value_or(0);
    if (Albedo == 0) Albedo = kDefaultAlbedo;
}

InfoText InfoComet::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                   SkyObject* sun, INavigator* navigator) {
    if (key == "RADIUS" && trueRadius == 0) return std::string("-");
    // Returned before the base lookup, so the substituted default is not shown and no override is
    // consulted.
    if (key == "ALBEDO" && trueAlbedo == 0) return std::string("-");
    bool coma = key == "COMA_SIZE" || key == "COMA_SIZE_IMP";
    bool tail = key == "COMET_TAIL_LENGTH" || key == "COMET_TAIL_LENGTH_IMP";
    if (coma || tail) {
        auto* comet = dynamic_cast<CometSolarObject*>(thisSkyObject);
        if (!comet || !navigator) return std::nullopt;
        const double jdUtc = date.jd;
        // Measured from the origin of the coordinates, while the observer's distance below is
        // taken from the navigator.
        double sunDistance = comet->GetPosition(jdUtc, MathLib::Vector3D::zero()).magnitude();
        auto estimate = comet->EstimateComaParameters(sunDistance);
        // The estimate is in Earth radii, so both sizes become kilometres here.
        double km = (coma ? estimate.diameter : estimate.tailLength) * AstroConstants::EarthRadiusKM;
        double observer = (comet->GetPosition(jdUtc, *navigator) - navigator->Position(jdUtc)).magnitude();
        bool imperial = key == "COMA_SIZE_IMP" || key == "COMET_TAIL_LENGTH_IMP";
        std::string linear = imperial ? FormatUtils::FormatMI(km) : FormatUtils::FormatKM(km);
        // Both lengths are in kilometres, and the extent is taken as lying square to the line of
        // sight. One million km seen from 149.6 million km gives about 0.38 degrees.
        double degrees = std::atan(km / (observer * AstroConstants::EarthRadiusKM)) * 57.29577951308232;
        // One value holds two lines, the length and then the angle.
        return linear + "\n" + FormatUtils::DegreeToString(degrees, false, FormatType::Long);
    }
    return InfoSmallSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
}

} // namespace Morvane::Sky
