#pragma once

namespace Morvane::Astronomy::Planets::Celestia {

// Great Red Spot parameters of the Jupiter model, read from the planet
// record's configuration text.
struct JupiterRotationConfig {
    double GRSJd = 2460919.5;
    double GRSLongitude = 79.8881191061005;
    double GRSDrift = 0.058333333333333334;

    JupiterRotationConfig() = default;
    JupiterRotationConfig(double grsJd, double grsLongitude, double grsDrift)
        : GRSJd(grsJd), GRSLongitude(grsLongitude), GRSDrift(grsDrift) {}
};

} // namespace Morvane::Astronomy::Planets::Celestia
