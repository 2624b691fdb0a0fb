#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sky/Data/DeepSpaceCatalogCollection.h"
#include "sky/Objects/StaticObject.h"

namespace Morvane::Sky {

namespace Data {
class DeepSpace;
}

// A galaxy, cluster, nebula or other deep-sky object: sizes in arcminutes,
// surface brightness in magnitudes per square arcminute. Main thread (its
// pixel-size caches read the interface scale).
class DeepSpaceObject : public StaticObject {
public:
    enum class GlobalType : std::int32_t { Galaxy = 0, Cluster = 1, Nebula = 2, Other = 3 };

    std::optional<double> MajorSize, MinorSize; // arcminutes
    std::optional<double> OrientationAngle;
    Sky::DeepSpaceType DeepSpaceType = Sky::DeepSpaceType::Galaxy;
    std::optional<std::int32_t> ConstellationId;
    DeepSpaceCatalogCollection Catalogs;

    static std::shared_ptr<DeepSpaceObject> Create(const std::shared_ptr<Data::DeepSpace>& record);
    void UpdateData(const std::shared_ptr<Data::DeepSpace>& record);

    SkyObjectType type() const override { return SkyObjectType::DeepSpace; }
    double targetFov() const override { return 2.0 * AngularDiameter(); }

    std::int32_t objectType() const { return objectType_; }
    void objectType(std::int32_t value) { objectType_ = value; }

    // Degrees; one arcminute when no size is known.
    float AngularDiameter() const;
    float MinPixelSize();
    float MinVisibleKoef();
    std::string FormatDimension() const;
    GlobalType GlobalObjectType() const;
    static GlobalType GlobalObjectType(Sky::DeepSpaceType type);
    // Square arcminutes; 0 without a major size.
    double SurfaceArea() const;
    // 99 when unknown.
    double SurfaceBrightness(SolarObject* sun, double jdUtc, INavigator& navigator);

private:
    std::int32_t objectType_ = 0;
    std::optional<float> minPixelSize_;
    float minVisibleKoef_ = 0; // 0: not computed
};

} // namespace Morvane::Sky
