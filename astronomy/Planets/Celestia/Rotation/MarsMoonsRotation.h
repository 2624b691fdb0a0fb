/*
 * Declares the two models, each passing its rotation period in days to the shared IAU base and
 * supplying its own pole and meridian.
 */
#pragma once
#include "astronomy/Planets/Celestia/Rotation/IAUMoonRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// IAU rotation of Phobos and Deimos.
class MarsMoonsRotation {
public:
    MarsMoonsRotation() = delete;

    class IAUPhobosRotationModel : public IAUMoonRotationModel {
    public:
        // This is 360 / 1128.844585, the daily rate in Meridian, so the two must change together.
        IAUPhobosRotationModel() : IAUMoonRotationModel(0.31891015360630887) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUDeimosRotationModel : public IAUMoonRotationModel {
    public:
        IAUDeimosRotationModel() : IAUMoonRotationModel(1.2624407530856059) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };
};

} // namespace Morvane::Astronomy::Planets::Celestia
