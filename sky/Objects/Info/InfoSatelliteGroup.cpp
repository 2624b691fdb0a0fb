/*
 * Answers value requests for a satellite group, trying the member count, then the ground values
 * shared with single satellites, then the general solar object lookup.
 */
#include "sky/Objects/Info/InfoSatelliteGroup.h"

#include "sky/Objects/Info/InfoSatellite.h"
#include "sky/Objects/Satellites/SatelliteGroup.h"

namespace Morvane::Sky {

InfoText InfoSatelliteGroup::GetValueForKey(const std::string& key, const Astronomy::AstroDate& date,
                                            SkyObject* thisSkyObject, SkyObject* sun, INavigator* navigator) {
    auto* group = dynamic_cast<SatelliteGroup*>(thisSkyObject);
    if (!group) return InfoSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
    if (key == "SATELLITEGROUP_OBJECT_COUNT") return std::to_string(group->SatelliteIds().size());
    // Tried before the base lookup, so a computed ground value wins over a translated override.
    if (auto text = InfoSatellite::GroundValue(key, date.jd, group)) return text;
    return InfoSolarObject::GetValueForKey(key, date, thisSkyObject, sun, navigator);
}

} // namespace Morvane::Sky
