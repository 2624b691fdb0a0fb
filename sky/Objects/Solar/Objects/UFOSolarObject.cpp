/*
 * Fixes the object's type as UFO and its model as Custom, leaving the rest to the SolarObject
 * constructor.
 */
#include "sky/Objects/Solar/Objects/UFOSolarObject.h"

namespace Morvane::Sky {

UFOSolarObject::UFOSolarObject(std::int32_t id_, std::string name_, std::shared_ptr<SolarOrbit> orbit, double radiusKm)
    : SolarObject(id_, SkyObjectType::UFO, std::move(name_), std::move(orbit), radiusKm, false) {
    ObjectModelType = ModelType::Custom;
}

} // namespace Morvane::Sky
