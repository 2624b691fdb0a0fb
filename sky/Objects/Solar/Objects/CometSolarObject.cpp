/*
 * Fills in what a comet record may lack and estimates brightness, coma and tail from the comet's
 * distances. The base class writes slope and albedo first and ApplyDefaults then corrects them, at
 * construction and on an update alike. The raw size estimate depends on solar distance, magnitude
 * and slope; GetComaParameters caps it, and EstimatedTailSize asks for it only inside the visible
 * distance.
 */
#include "sky/Objects/Solar/Objects/CometSolarObject.h"

#include "astronomy/AstroConstants.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/MagnitudeLaws.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using MathLib::Vector3D;

CometSolarObject::CometSolarObject(const Data::Comet& record, std::shared_ptr<SolarOrbit> orbit, SolarObject*)
    : SmallSolarObject(record, std::move(orbit), record.Radius.value_or(0)) {
    ApplyDefaults(record);
}

void CometSolarObject::UpdateData(const Data::Comet* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath) {
    if (!record || !bodyMath) return;
    SmallSolarObject::UpdateData(record, std::move(bodyMath), record->Radius.value_or(0));
    ApplyDefaults(*record);
}

void CometSolarObject::ApplyDefaults(const Data::Comet& record) {
    // A missing slope, or one outside 0 to 20, becomes 4 and so replaces the value the base has
    // just stored.
    Slope =
        record.Slope && *record.Slope >= 0 && *record.Slope <= 20 ? static_cast<float>(*record.Slope) : kDefaultSlope;
    if (Albedo == 0) Albedo = kDefaultAlbedo;
    if (Radius == 0) Radius = kDefaultRadius;
}

double CometSolarObject::GetMagnitude(SolarObject*, double jdUtc, INavigator& navigator) {
    const double au = AstroConstants::AU;
    return MagnitudeLaws::Comet(AbsoluteMagnitude, Slope, GetPosition(jdUtc, Vector3D::zero()).magnitude() / au,
                                GetPosition(jdUtc, navigator).magnitude() / au);
}

// The factor is the tangent of one degree: at distance 1000 the limit is about 17.46.
double CometSolarObject::MaxDiameter(double distance) { return distance * 0.017455064928217585; }

CometSolarObject::Coma CometSolarObject::EstimateComaParameters(double sunDistance) const {
    const double r = sunDistance / AstroConstants::AU;
    // At 1 AU the logarithm is 0 and mh equals the absolute magnitude; the factors below then keep
    // 0.99 * 0.9 = 0.891 of the full coma and about 0.99 of the full tail.
    const double mh = AbsoluteMagnitude + Slope * std::log10(r);
    const double d0 = std::pow(10.0, (-0.0033 * mh - 0.07) * mh + 3.25); // thousands of km
    const double l0 = std::pow(10.0, (-0.0075 * mh - 0.19) * mh + 2.1);  // millions of km
    Coma coma;
    coma.diameter = d0 * (1 - std::pow(10.0, -2 * r)) * (1 - std::pow(10.0, -r)) * 1000 / AstroConstants::EarthRadiusKM;
    coma.tailLength =
        l0 * (1 - std::pow(10.0, -4 * r)) * (1 - std::pow(10.0, -2 * r)) * 1000000 / AstroConstants::EarthRadiusKM;
    return coma;
}

double CometSolarObject::GetComaParameters(double jdUtc, INavigator& navigator, const IViewer* viewer,
                                           double sunDistance, Coma& coma) {
    coma = EstimateComaParameters(sunDistance);
    const Vector3D relative = GetPosition(jdUtc, navigator);
    // One factor shrinks coma and tail together, which keeps their proportion; a zero diameter
    // skips the division.
    const double k = coma.diameter > 0 ? std::min(1.0, MaxDiameter(relative.magnitude()) / coma.diameter) : 1.0;
    coma.diameter *= k;
    coma.tailLength *= k;
    if (!viewer) return 1;
    const double limit = 0.1 * viewer->Tan() * Vector3D::Distance(relative, viewer->Position());
    if (coma.diameter < limit) return 1;
    // The view limit cuts the diameter alone and hands the ratio back: a coma of 50 against a
    // limit of 20 comes out as 20 with scale 0.4.
    const double scale = limit / coma.diameter;
    coma.diameter = limit;
    return scale;
}

bool CometSolarObject::MayTailBeVisible(double jdUtc) {
    return GetPosition(jdUtc, Vector3D::zero()).magnitude() < kTailVisibleDistance;
}

double CometSolarObject::EstimatedTailSize(double jdUtc, INavigator& navigator, const IViewer* viewer) {
    if (!MayTailBeVisible(jdUtc)) return 0;
    Coma coma;
    GetComaParameters(jdUtc, navigator, viewer, GetPosition(jdUtc, Vector3D::zero()).magnitude(), coma);
    return std::max(coma.diameter, coma.tailLength);
}

} // namespace Morvane::Sky
