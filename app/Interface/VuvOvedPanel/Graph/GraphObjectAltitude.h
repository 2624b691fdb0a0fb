#pragma once
#include "app/Interface/VuvOvedPanel/Graph/GraphObjectBase.h"

namespace Morvane::Noctilo {

// The altitude curve of one sky object: x is the date in graph widths per
// window (Gx × jd / period), y the corrected altitude with 180° over the plot
// height. The window is 1.5 days, for satellites `length` orbits kept within
// one to three hours. Main thread only.
class GraphObjectAltitude : public GraphObjectBase {
public:
    static constexpr double kBodyPeriod = 1.5;              // days
    static constexpr double kMinSatellitePeriod = 1.0 / 24; // days
    static constexpr double kMaxSatellitePeriod = 1.0 / 8;  // days

    GraphObjectAltitude(std::shared_ptr<Sky::SkyObject> skyObject, std::shared_ptr<Sky::INavigator> navigator,
                        Engine::Vector2 graphSize, double length);

    MathLib::Vector3D TrajectoryPosition(double jdUtc, bool scaled) override;
    double TrajectoryPeriod(double jdUtc) override;
    // The window for a satellite whose orbit takes `orbitPeriod` days (0: none).
    static double SatellitePeriod(double orbitPeriod, double length);

private:
    double length_;
};

} // namespace Morvane::Noctilo
