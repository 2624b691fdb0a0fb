#include "sky/Objects/Solar/Objects/SmallSolarObject.h"

#include "astronomy/AstroConstants.h"
#include "sky/Data/Data.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/MagnitudeLaws.h"

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using MathLib::Vector3D;

SmallSolarObject::SmallSolarObject(const Data::EllipticalBody& record, std::shared_ptr<SolarOrbit> orbit,
                                   double radiusKm)
    : SolarObject(record.Id, record.Type(), record.Name, std::move(orbit), radiusKm, false) {
    IsSelectable = true;
    TakeFields(record);
    if (record.Ephemeris) PericenterTime = record.Ephemeris->Tp;
}

void SmallSolarObject::TakeFields(const Data::EllipticalBody& record) {
    const auto model = record.GetModelType();
    // Only a local source counts as a custom model; a missing one and any other source give the
    // default.
    ObjectModelType = model && *model == SourceType::Local ? ModelType::Custom : ModelType::Default;
    Albedo = record.GetAlbedo().value_or(0);
    AbsoluteMagnitude = static_cast<float>(record.AbsoluteMagnitude.value_or(kDefaultAbsoluteMagnitude));
    Slope = static_cast<float>(record.Slope.value_or(kMissingSlope));
    TextureType = record.TextureType;
}

void SmallSolarObject::UpdateData(const Data::EllipticalBody* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath,
                                  double radiusKm) {
    // Both are checked before the first write, so the object never ends up with new fields on the
    // old model.
    if (!record || !bodyMath) return;
    SolarObject::UpdateData(record, radiusKm);
    TakeFields(*record);
    UpdateData(std::move(bodyMath));
}

void SmallSolarObject::UpdateData(std::shared_ptr<Astronomy::IBodyMath> bodyMath) {
    if (!bodyMath) return;
    if (const auto o = OrbitByJd(0)) o->SetBodyMath(std::move(bodyMath));
    // The cached date is cleared along with the swap, because what was cached for it came from the
    // old model.
    CachedJd = 0;
}

double SmallSolarObject::GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) {
    // The sentinel is far below any usable G, so a record without a slope takes the general law.
    if (Slope <= kMissingSlope) return SolarObject::GetMagnitude(sun, jdUtc, navigator);
    const double au = AstroConstants::AU;
    const Vector3D helio = GetPosition(jdUtc, Vector3D::zero());
    const Vector3D relative = GetPosition(jdUtc, navigator);
    const double observer = Vector3D::Distance(helio, navigator.Position(jdUtc) + navigator.Center(jdUtc)) / au;
    // Both vectors are negated to start at the body, which makes this the angle at the body
    // itself.
    const double phase = Vector3D::Angle(-helio, -relative);
    return MagnitudeLaws::HG(AbsoluteMagnitude, Slope, helio.magnitude() / au, observer, phase);
}

} // namespace Morvane::Sky
