#pragma once
#include "sky/Objects/Solar/Objects/SmallSolarObject.h"

namespace Morvane::Sky::Data {
class Comet;
}

namespace Morvane::Sky {

class IViewer;

// A comet with the estimates of coma and tail that its drawing needs. The
// slope holds the activity exponent n. Lengths in Earth radii.
class CometSolarObject : public SmallSolarObject {
public:
    static constexpr float kDefaultSlope = 4;
    static constexpr double kDefaultAlbedo = 0.04;
    static constexpr double kDefaultRadius = 0.0012556898446083817;    // 8 km
    static constexpr double kTailVisibleDistance = 46962.131753256945; // 2 AU

    // The Earth object is accepted for the constructor's shape and not used.
    CometSolarObject(const Data::Comet& record, std::shared_ptr<SolarOrbit> orbit, SolarObject* earth);
    void UpdateData(const Data::Comet* record, std::shared_ptr<Astronomy::IBodyMath> bodyMath);
    const char* TypeIdentifier() const override { return "Comets"; }
    double GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) override;

    // The coma never looks wider than a degree from this distance.
    static double MaxDiameter(double distance);
    struct Coma {
        double diameter = 0, tailLength = 0;
    };
    Coma EstimateComaParameters(double sunDistance) const;
    // The estimate limited by the distance and the view; returns the scale
    // factor the drawing applies (1 when no limit bit).
    double GetComaParameters(double jdUtc, INavigator& navigator, const IViewer* viewer, double sunDistance,
                             Coma& coma);
    bool MayTailBeVisible(double jdUtc);
    double EstimatedTailSize(double jdUtc, INavigator& navigator, const IViewer* viewer);

private:
    void ApplyDefaults(const Data::Comet& record);
};

} // namespace Morvane::Sky
