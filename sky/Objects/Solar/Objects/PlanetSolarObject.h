#pragma once
#include "sky/Objects/Solar/SolarObject.h"

#include <memory>

namespace Morvane::Sky::Data {
class Planet;
}

namespace Morvane::Astronomy {
class IBodyMath;
}

namespace Morvane::Sky {

// The Sun, a planet or a moon from a catalogue planet record, on one orbit
// about its parent through a shared or own body model. Main thread.
class PlanetSolarObject : public SolarObject {
public:
    static constexpr double SaturnRingRadius = 22.03578716057134; // 140,390 km in Earth radii

    PlanetSolarObject(const Data::Planet& record, std::shared_ptr<SolarObject> parent,
                      std::shared_ptr<Astronomy::IBodyMath> bodyMath, bool isMoon);

    // New name and radius; the other flags keep their construction values.
    void UpdateData(const Data::Planet* record);
    // Saturn's apparent size including its rings (one atan2, not doubled); AngularSize for the others.
    double AngularSizeWithRing(double jdUtc, INavigator& navigator);
    double GetRiseSetCorrection(double jdUtc, INavigator& navigator) override;
    double GetCorrectedAltitude(double jdUtc, INavigator& navigator) override;
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;
    const char* TypeIdentifier() const override { return "Planets"; }
};

} // namespace Morvane::Sky
