/*
 * Builds a calculator that observes from the Earth and spells body names for event ids. Create
 * fetches the Earth from the calculator's own cache, because the navigator is built around that
 * object, and gives navigator and calculator the same location. IdName reads names from the cache
 * of whichever calculator it is given.
 */
#include "sky/Calendar/EarthCalculator.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Calculator.h"

#include <algorithm>
#include <cctype>

namespace Morvane::Sky::Calendar {
namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::shared_ptr<SkyCalculator::Calculator> EarthCalculator::Create() {
    std::shared_ptr<SkyCalculator::Calculator> calculator = SkyCalculator::Calculator::Create();
    auto earth = calculator->GetSkyObjectCache()->GetAs<SolarObject>(SkyCalculator::CalendarEventObject::Earth);
    if (!earth) return calculator;
    auto location = std::make_shared<const LocationService::Location>();
    calculator->SetLocation(location, &Astronomy::AstronomyTimeZoneInfo::Utc(),
                            std::make_shared<PlanetNavigator>(earth, location));
    return calculator;
}

std::string EarthCalculator::IdName(SkyCalculator::Calculator& calculator,
                                    const SkyCalculator::CalendarEventObject& object) {
    const auto& cache = calculator.GetSkyObjectCache();
    const auto body = cache ? cache->Get(object) : nullptr;
    if (body && !body->name.empty()) return Lower(body->name);
    // Reached when the cache, the body or its name is missing; a kind written Planet with number
    // 54 becomes "planet-54".
    return Lower(ToString(object.Type())) + "-" + std::to_string(object.Number());
}

} // namespace Morvane::Sky::Calendar
