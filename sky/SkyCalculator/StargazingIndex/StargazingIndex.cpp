/*
 * Names the level of a score and turns an index into Json and back under one set of keys. Both
 * directions hand the place to LocationHelper and give up without it, so a key renamed in one must
 * be renamed in the other.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndex.h"

#include "sky/SkyCalculator/LocationHelper.h"

namespace Morvane::Sky::SkyCalculator {

// The first bound that holds wins, so 40 is Poor and 41 is Fair.
std::string StargazingIndex::GetMagicLevel(int magicValue) {
    if (magicValue <= 40) return "Poor";
    if (magicValue <= 60) return "Fair";
    if (magicValue <= 80) return "Good";
    return "Great";
}

std::optional<Json> StargazingIndex::ToDictionary() const {
    // The negated comparison also turns away a NaN night, which a plain <= 0 test would let
    // through.
    if (!Location || !(LocalNightJd > 0)) return std::nullopt;
    auto place = LocationHelper::ToDictionary(&*Location);
    if (!place) return std::nullopt;
    Json d = Json::object();
    d["localNightJD"] = LocalNightJd;
    d["location"] = *place;
    d["moonFormulaValue"] = MoonFormulaValue;
    d["planetsFormulaValue"] = PlanetsFormulaValue;
    d["lightPollution"] = LightPollution;
    d["cloudiness"] = Cloudiness;
    d["cloudinessFormulaValue"] = CloudinessFormulaValue;
    d["visibility"] = Visibility;
    d["visibilityFormulaValue"] = VisibilityFormulaValue;
    d["magicValue"] = MagicValue;
    return d;
}

std::optional<StargazingIndex> StargazingIndex::FromDictionary(const Json* d) {
    if (!d || !d->is_object()) return std::nullopt;
    // The night and the place are required, while the other fields fall back to 0. The night's
    // value is not checked here, though ToDictionary needs it above 0.
    auto night = JsonHelper::GetDouble(d, "localNightJD");
    if (!night) return std::nullopt;
    auto placeNode = d->find("location");
    if (placeNode == d->end()) return std::nullopt;
    auto place = LocationHelper::FromDictionary(&*placeNode);
    if (!place) return std::nullopt;
    StargazingIndex index;
    index.LocalNightJd = *night;
    index.Location = *place;
    index.MoonFormulaValue = JsonHelper::GetDouble(d, "moonFormulaValue").value_or(0);
    index.PlanetsFormulaValue = JsonHelper::GetDouble(d, "planetsFormulaValue").value_or(0);
    index.LightPollution = JsonHelper::GetDouble(d, "lightPollution").value_or(0);
    index.Cloudiness = JsonHelper::GetDouble(d, "cloudiness").value_or(0);
    index.CloudinessFormulaValue = JsonHelper::GetDouble(d, "cloudinessFormulaValue").value_or(0);
    index.Visibility = JsonHelper::GetDouble(d, "visibility").value_or(0);
    index.VisibilityFormulaValue = JsonHelper::GetDouble(d, "visibilityFormulaValue").value_or(0);
    auto magic = d->find("magicValue");
    // The iterator may be dereferenced only after the comparison with end().
    index.MagicValue = magic != d->end() ? JsonHelper::ParseInt(&*magic).value_or(0) : 0;
    return index;
}

} // namespace Morvane::Sky::SkyCalculator
