/*
 * Declares the five Uranus models, each giving the shared IAU base a period in days and its own
 * pole and meridian. The periods are positive although the meridian rates are negative, so the
 * backward sense is carried by the flipped flag. Each constructor sets that flag itself, and a
 * model added here has to do the same.
 */
#pragma once
#include "astronomy/Planets/Celestia/Rotation/IAUMoonRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// IAU rotation of the five main moons of Uranus; W decreases, so every model is flipped.
class UranusMoonsRotation {
public:
    // Only a scope for the models, with no data of its own.
    UranusMoonsRotation() = delete;

    class IAUMirandaRotationModel : public IAUMoonRotationModel {
    public:
        // 360 / 254.6906892, the size of the rate in Meridian without its minus sign.
        IAUMirandaRotationModel() : IAUMoonRotationModel(1.4134792329110395) { SetFlipped(true); }
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUArielRotationModel : public IAUMoonRotationModel {
    public:
        IAUArielRotationModel() : IAUMoonRotationModel(2.52037887166924) { SetFlipped(true); }
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUUmbrielRotationModel : public IAUMoonRotationModel {
    public:
        IAUUmbrielRotationModel() : IAUMoonRotationModel(4.144176246161251) { SetFlipped(true); }
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUTitaniaRotationModel : public IAUMoonRotationModel {
    public:
        IAUTitaniaRotationModel() : IAUMoonRotationModel(8.705865584192239) { SetFlipped(true); }
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUOberonRotationModel : public IAUMoonRotationModel {
    public:
        // The slowest of the five, from 26.7394932 degrees a day.
        IAUOberonRotationModel() : IAUMoonRotationModel(13.46323198077666) { SetFlipped(true); }
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };
};

} // namespace Morvane::Astronomy::Planets::Celestia
