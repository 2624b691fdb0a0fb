/*
 * Holds the catalogue data of one deep-sky object and derives sizes, categories and surface
 * brightness from it. Create makes the object and sets its id, then UpdateData copies the rest of
 * the record and can be called again later to refresh it. The stored sizes are optional and in
 * arcminutes, and each calculation below has its own rule for a missing one. The visibility
 * threshold is worked out on first request and cached.
 */
#include "sky/Objects/DSO/DeepSpaceObject.h"

#include "common/Formatters/FormatUtils.h"
#include "common/Utils.h"
#include "sky/Data/Data.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Morvane::Sky {

std::shared_ptr<DeepSpaceObject> DeepSpaceObject::Create(const std::shared_ptr<Data::DeepSpace>& record) {
    if (!record) return nullptr;
    auto o = std::make_shared<DeepSpaceObject>();
    // The id is set only here; UpdateData does not change it, so maps keyed by id stay valid after
    // a refresh.
    o->id(record->Id);
    o->UpdateData(record);
    return o;
}

void DeepSpaceObject::UpdateData(const std::shared_ptr<Data::DeepSpace>& record) {
    if (!record) return;
    name = record->Name;
    ra(static_cast<float>(record->Ra));
    dec(static_cast<float>(record->Dec));
    // A magnitude of 99 or more counts as unknown and becomes infinity, which compares as fainter
    // than any finite limit.
    magnitude(record->Magnitude < 99 ? static_cast<float>(record->Magnitude) : std::numeric_limits<float>::infinity());
    // A missing distance is stored as 0, so 0 has to be read as unknown.
    distance(static_cast<float>(record->Distance.value_or(0)));
    DeepSpaceType = record->DeepSpaceType;
    ConstellationId = record->ConstellationId;
    MajorSize = record->MajorSize;
    MinorSize = record->MinorSize;
    OrientationAngle = record->OrientationAngle;
    Catalogs = record->Catalogs;
    // Zero marks the threshold as not yet computed, so the next MinVisibleKoef call fills it
    // again.
    minVisibleKoef_ = 0;
}

// Mean of the two axes in degrees: 120 by 60 arcminutes gives (2 + 1) / 2 = 1.5. With one usable
// axis that one counts alone, and with none the result is one arcminute, so it is above zero and
// can be used as a size.
float DeepSpaceObject::AngularDiameter() const {
    double a = MajorSize && *MajorSize > 0 ? *MajorSize / 60 : 0;
    double b = MinorSize && *MinorSize > 0 ? *MinorSize / 60 : 0;
    if (a > 0 && b > 0) return static_cast<float>((a + b) / 2);
    if (a > 0) return static_cast<float>(a);
    if (b > 0) return static_cast<float>(b);
    return 1.0f / 60;
}

float DeepSpaceObject::MinPixelSize() {
    // Computed on the first call and then kept, so a later change of the pixel scale has no effect
    // on it.
    if (!minPixelSize_) minPixelSize_ = 20 * Utils::PixelScale(1);
    return *minPixelSize_;
}

float DeepSpaceObject::MinVisibleKoef() {
    if (minVisibleKoef_ == 0) minVisibleKoef_ = MinPixelSize();
    return minVisibleKoef_;
}

std::string DeepSpaceObject::FormatDimension() const {
    double a = MajorSize ? *MajorSize / 60 : 0;
    if (MinorSize) {
        double b = *MinorSize / 60;
        // Equal axes or a zero minor axis are written as one number, and so is a missing minor
        // axis; a missing major axis is written as 0.
        if (b != a && b != 0)
            return Formatters::FormatUtils::DegreeToStringShort(a, false, false) + " x " +
                   Formatters::FormatUtils::DegreeToStringShort(b, false, false);
    }
    return Formatters::FormatUtils::DegreeToStringShort(a, false, false);
}

DeepSpaceObject::GlobalType DeepSpaceObject::GlobalObjectType() const { return GlobalObjectType(DeepSpaceType); }

DeepSpaceObject::GlobalType DeepSpaceObject::GlobalObjectType(Sky::DeepSpaceType type) {
    using D = Sky::DeepSpaceType;
    switch (type) {
    case D::Galaxy:
    case D::ActiveGalaxy:
    case D::RadioGalaxy:
    case D::InteractingGalaxy:
    case D::PartOfGalaxy: return GlobalType::Galaxy;
    case D::StarCluster:
    case D::OpenStarCluster:
    case D::GlobularStarCluster: return GlobalType::Cluster;
    case D::Nebula:
    case D::PlanetaryNebula:
    case D::DarkNebula:
    case D::ReflectionNebula:
    case D::BipolarNebula:
    case D::EmissionNebula:
    case D::HIIRegion:
    case D::PossiblePlanetaryNebula:
    case D::ProtoplanetaryNebula: return GlobalType::Nebula;
    // Types not listed above, including ones added to the enum later, end up in Other without any
    // error.
    default: return GlobalType::Other;
    }
}

double DeepSpaceObject::SurfaceArea() const {
    if (!MajorSize) return 0;
    double minor = MinorSize ? *MinorSize : *MajorSize;
    // Area of an ellipse, with the full axes halved: 120 by 60 arcminutes gives pi * 60 * 30,
    // about 5655 square arcminutes. A missing minor axis makes it a circle.
    return std::numbers::pi * (*MajorSize / 2) * (minor / 2);
}

double DeepSpaceObject::SurfaceBrightness(SolarObject* sun, double jdUtc, INavigator& navigator) {
    double m = GetMagnitude(sun, jdUtc, navigator);
    // 99 is also the answer for no value, and an infinite magnitude fails this test. Dark nebulae
    // are left out whatever their data.
    if (m < 99 && MajorSize && *MajorSize > 0 && DeepSpaceType != Sky::DeepSpaceType::DarkNebula) {
        double area = SurfaceArea();
        // Spreads the light over the area, giving magnitude per square arcminute: magnitude 5 over
        // 100 square arcminutes gives 5 + 2.5 * 2 = 10. The test keeps zero, and areas too small
        // for a float, away from the logarithm.
        if (static_cast<float>(area) > 0) return m + 2.5 * std::log10(area);
    }
    return 99;
}

} // namespace Morvane::Sky
