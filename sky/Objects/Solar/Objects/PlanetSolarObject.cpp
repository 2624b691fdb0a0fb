#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

#include "sky/Data/Data.h"
#include "sky/Objects/Solar/SolarMagnitude.h"

#include <cmath>

namespace Morvane::Sky {

namespace {
constexpr double kRadToDegSingle = 57.295780181884766;
}

PlanetSolarObject::PlanetSolarObject(const Data::Planet& record, std::shared_ptr<SolarObject> parent,
                                     std::shared_ptr<Astronomy::IBodyMath> bodyMath, bool isMoon)
    : SolarObject(record.Id, SkyObjectType::Planet, record.Name,
                  std::make_shared<SolarOrbit>(record.Name, std::move(parent), std::move(bodyMath), false, 1.0),
                  record.Radius, isMoon) {
    IsSelectable = record.Selectable;
    HasMissions = record.HasMissions;
    ObjectModelType = !record.HasModel ? ModelType::None : (*record.HasModel ? ModelType::Custom : ModelType::Default);
    Albedo = record.Albedo;
}

void PlanetSolarObject::UpdateData(const Data::Planet* record) {
    if (!record) return;
    SolarObject::UpdateData(record, record->Radius);
    for (const auto& o : Orbits())
        if (o) o->name = record->Name;
}

double PlanetSolarObject::AngularSizeWithRing(double jd, INavigator& navigator) {
    if (name == "Saturn") return std::atan2(SaturnRingRadius, GetPosition(jd, navigator).magnitude());
    return AngularSize(jd, navigator);
}

double PlanetSolarObject::GetRiseSetCorrection(double jd, INavigator& navigator) {
    return AngularSize(jd, navigator) * 0.5 * kRadToDegSingle + GetRefractionCorrection(jd, navigator);
}

double PlanetSolarObject::GetMagnitude(SolarObject* sun, double jd, INavigator& navigator) {
    if (const auto m = SolarMagnitude::PlanetApparentMagnitude(*this, sun, jd, navigator))
        return static_cast<float>(*m);
    return SolarObject::GetMagnitude(sun, jd, navigator);
}

} // namespace Morvane::Sky
