#pragma once
#include "sky/Data/SkyObjectType.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <memory>
#include <optional>

namespace Morvane::Sky::Data {
class EllipticalBody;
}

namespace Morvane::Astronomy {
class IBodyMath;
}

namespace Morvane::Sky {

// A small body on osculating elements (asteroid, dwarf planet, comet),
// refreshed in place when new elements arrive. Main thread.
class SmallSolarObject : public SolarObject {
public:
    // The slope stored for a record without one; the magnitude then falls back to the Lambert sphere.
    static constexpr float kMissingSlope = -10;
    static constexpr float kDefaultAbsoluteMagnitude = 8.5f;

    std::optional<SourceType> TextureType;
    std::optional<double> PericenterTime; // Julian date of perihelion
    float AbsoluteMagnitude = kDefaultAbsoluteMagnitude;
    // G of the H-G law; for comets the activity exponent n.
    float Slope = kMissingSlope;

    SmallSolarObject(const Data::EllipticalBody& record, std::shared_ptr<SolarOrbit> orbit, double radiusKm);

    // New fields and a new model; nothing when either is missing.
    void UpdateData(const Data::EllipticalBody* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath,
                    double radiusKm);
    // The segment covering Julian date 0 takes the model; its cache follows.
    void UpdateData(std::shared_ptr<Astronomy::IBodyMath> bodyMath);
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;

protected:
    void TakeFields(const Data::EllipticalBody& record);
};

} // namespace Morvane::Sky
