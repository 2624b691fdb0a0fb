/*
 * Answers questions about a space mission, mostly from its id and the live object's orbit at the
 * date asked about. A text found by OverrideValue wins over computed values and needs no live
 * object. The remaining keys need a SolarObject, and without one the answer is none.
 */
#include "sky/Objects/Info/InfoMission.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"

#include <algorithm>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using Formatters::FormatUtils;

InfoText InfoMission::Comment() {
    // The id selects the text, so mission 5 reads MISSION_TYPE_TAG_VALUE_5; it is looked up afresh
    // on each call.
    return Localization::Localize("MISSION_TYPE_TAG_VALUE_" + std::to_string(id_), std::string("info"));
}

// The id is added as text in place of the name.
std::vector<std::string> InfoMission::PrepareTags() {
    auto tags = TagsWithoutName();
    tags.push_back(std::to_string(id_));
    return tags;
}

std::vector<std::string> InfoMission::BuildAlternativeNames() {
    auto names = InfoSkyObject::BuildAlternativeNames();
    AddStringToArray(Comment(), names);
    return names;
}

std::vector<std::string> InfoMission::BuildSpecialNames() { return {"COSPAR ID" + std::to_string(id_)}; }

InfoList InfoMission::LocalizeTypes(bool useDefault) {
    return TypesFromKeys({"OBJECT_MISSION_PLURAL", "OBJECT_MISSION"}, useDefault);
}

InfoText InfoMission::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                                     SkyObject*, INavigator*) {
    if (auto text = OverrideValue(key)) return text;
    auto* body = dynamic_cast<SolarObject*>(thisSkyObject);
    if (!body) return std::nullopt;
    const double jdUtc = date.jd;
    if (key == "LAT" || key == "LON") {
        auto orbit = body->OrbitByJd(jdUtc);
        // Coordinates exist only while the orbit valid at this date is stationary, so the same
        // mission can answer none for a date when it is still in flight.
        if (!orbit || orbit->orbitType != SolarOrbit::OrbitType::Stationary) return std::nullopt;
        auto* lander = dynamic_cast<Astronomy::StationaryBodyMath*>(orbit->bodyMath.get());
        if (!lander) return std::nullopt;
        return key == "LAT" ? FormatUtils::FormatLonLat(lander->Latitude(), "N", "S", 3)
                            : FormatUtils::FormatLonLat(lander->Longitude(), "E", "W", 3);
    }
    if (key == "PERIOD") return FormatUtils::FormatPeriod(body->Period(jdUtc));
    if (key == "ELEV") {
        auto parent = body->Parent(jdUtc);
        // Position and radius are both in Earth radii, so 1.05 from the centre of a parent of
        // radius 1 gives 0.05, about 320 km. Without a parent nothing is subtracted, and the full
        // distance is shown.
        double parentRadius = parent ? parent->Radius : 0;
        return FormatUtils::FormatKM((body->LocalPosition(jdUtc).magnitude() - parentRadius) *
                                     AstroConstants::EarthRadiusKM);
    }
    return std::nullopt;
}

} // namespace Morvane::Sky
