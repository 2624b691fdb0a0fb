/*
 * Picks the smallest pixel size for drawing a body: an installed hook decides alone, otherwise a
 * rule by kind does.
 */
#include "sky/Objects/Solar/SolarObjectExtensions.h"

#include "common/Utils.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace Morvane::Sky {

SolarObjectExtensions::MinAllowablePixelSizeHook SolarObjectExtensions::GetMinAllowablePixelSize;

// The hook receives the pointer as given, null included, and its answer is returned without the
// pixel scale, so it has to be in final pixels.
float SolarObjectExtensions::MinAllowablePixelSize(const SolarObject* solarObject) {
    if (GetMinAllowablePixelSize) return GetMinAllowablePixelSize(solarObject);
    return DefaultMinAllowablePixelSize(solarObject);
}

float SolarObjectExtensions::DefaultMinAllowablePixelSize(const SolarObject* solarObject) {
    // The planet kinds (the Sun, planets, moons) and missions are told apart by their kind.
    float size = 4;
    if (solarObject && solarObject->type() == SkyObjectType::Planet) size = solarObject->IsSelectable ? 10.0f : 4.0f;
    else if (solarObject && solarObject->type() == SkyObjectType::Mission) size = 8;
    return size * Utils::NotRoundedPixelScale(1);
}

bool SolarObjectExtensions::IsClassicSolarObject(const SolarObject* solarObject) {
    return solarObject && solarObject->id() < 9;
}

} // namespace Morvane::Sky
