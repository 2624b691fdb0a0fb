/*
 * Builds and refreshes the bodies of catalogue planet records and answers for their apparent size,
 * their altitude corrected for disc and refraction, and their brightness. Sizes are in radians and
 * altitudes in degrees, so the disc terms are converted before they are added.
 * GetCorrectedAltitude repeats the general sum over a single position and has to stay in step with
 * GetRiseSetCorrection.
 */
#include "sky/Objects/Solar/Objects/PlanetSolarObject.h"

#include "astronomy/Refraction.h"
#include "sky/Data/Data.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarMagnitude.h"
#include "sky/Utils/SkyUtils.h"

#include <cmath>

namespace Morvane::Sky {

namespace {
// This is 180/pi rounded to single precision and widened again; it differs from the exact one
// below from the seventh decimal on.
constexpr double kRadToDegSingle = 57.295780181884766;
constexpr double kRadToDeg = 57.29577951308232;
} // namespace

PlanetSolarObject::PlanetSolarObject(const Data::Planet& record, std::shared_ptr<SolarObject> parent,
                                     std::shared_ptr<Astronomy::IBodyMath> bodyMath, bool isMoon)
    : SolarObject(record.Id, SkyObjectType::Planet, record.Name,
                  std::make_shared<SolarOrbit>(record.Name, std::move(parent), std::move(bodyMath), false, 1.0),
                  record.Radius, isMoon) {
    IsSelectable = record.Selectable;
    HasMissions = record.HasMissions;
    // The flag has three states: no value means no model, true a custom one and false the default
    // one.
    ObjectModelType = !record.HasModel ? ModelType::None : (*record.HasModel ? ModelType::Custom : ModelType::Default);
    Albedo = record.Albedo;
}

void PlanetSolarObject::UpdateData(const Data::Planet* record) {
    if (!record) return;
    SolarObject::UpdateData(record, record->Radius);
    // The orbits carry a copy of the body's name from construction, so a rename has to reach them
    // too.
    for (const auto& o : Orbits())
        if (o) o->name = record->Name;
}

double PlanetSolarObject::AngularSizeWithRing(double jdUtc, INavigator& navigator) {
    if (name == "Saturn") return std::atan2(SaturnRingRadius, GetPosition(jdUtc, navigator).magnitude());
    return AngularSize(jdUtc, navigator);
}

double PlanetSolarObject::GetRiseSetCorrection(double jdUtc, INavigator& navigator) {
    return AngularSize(jdUtc, navigator) * 0.5 * kRadToDegSingle + GetRefractionCorrection(jdUtc, navigator);
}

double PlanetSolarObject::GetCorrectedAltitude(double jdUtc, INavigator& navigator) {
    // The sum GetAltitude + GetRiseSetCorrection, term for term, over one position:
    // each term would compute it again, and a rise search asks this a hundred times a day.
    const Vector3D position = GetPosition(jdUtc, navigator);
    const double altitude = SkyUtils::Altitude(position - navigator.Position(jdUtc), navigator.Up(jdUtc));
    const double size = 2 * std::atan2(Radius, Vector3D::Distance(position, navigator.Position(jdUtc)));
    // The two conversion constants are used on purpose in different places: the exact one feeds
    // the refraction, the single-precision one the disc term, as in GetRiseSetCorrection. Swapping
    // them would shift the last digits against the separate sum.
    const double refraction = Astronomy::Refraction::ForwardCorrection(altitude + size * 0.5 * kRadToDeg, 1013, 15);
    return altitude + (size * 0.5 * kRadToDegSingle + refraction);
}

double PlanetSolarObject::GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) {
    if (const auto m = SolarMagnitude::PlanetApparentMagnitude(*this, sun, jdUtc, navigator))
        return static_cast<float>(*m);
    return SolarObject::GetMagnitude(sun, jdUtc, navigator);
}

} // namespace Morvane::Sky
