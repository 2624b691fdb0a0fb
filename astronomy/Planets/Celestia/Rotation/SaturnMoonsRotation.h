/*
 * Declares the eleven Saturn models, each a default-constructible subclass of the shared IAU base.
 * The constructors supply a rotation period in days, and the overrides supply the pole and
 * meridian. Each period is 360 divided by the daily rate in the same model's Meridian, so the
 * number is stored in two places. Changing one without the other would leave the period out of
 * step with the spin.
 */
#pragma once
#include "astronomy/Planets/Celestia/Rotation/IAUMoonRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// IAU rotation of the moons of Saturn.
class SaturnMoonsRotation {
public:
    // Nothing is stored at this level, so there is no reason to create the outer class.
    SaturnMoonsRotation() = delete;

    class IAUMimasRotationModel : public IAUMoonRotationModel {
    public:
        // 360 / 381.994555 degrees a day.
        IAUMimasRotationModel() : IAUMoonRotationModel(0.942421810174755) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUEnceladusRotationModel : public IAUMoonRotationModel {
    public:
        IAUEnceladusRotationModel() : IAUMoonRotationModel(1.3702180837122833) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUTethysRotationModel : public IAUMoonRotationModel {
    public:
        IAUTethysRotationModel() : IAUMoonRotationModel(1.887802560771137) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUTelestoRotationModel : public IAUMoonRotationModel {
    public:
        // Differs from the Tethys value by only 0.00000024 days, about 0.02 seconds. The two are
        // not copies of one number and follow the slightly different rates in their meridians.
        IAUTelestoRotationModel() : IAUMoonRotationModel(1.8878023182348809) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUCalypsoRotationModel : public IAUMoonRotationModel {
    public:
        IAUCalypsoRotationModel() : IAUMoonRotationModel(1.8880369214934314) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUDioneRotationModel : public IAUMoonRotationModel {
    public:
        IAUDioneRotationModel() : IAUMoonRotationModel(2.7369155525527336) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUHeleneRotationModel : public IAUMoonRotationModel {
    public:
        // Slightly shorter than Dione's 2.7369 days, matching the higher rate of 131.6174056
        // degrees a day.
        IAUHeleneRotationModel() : IAUMoonRotationModel(2.7352005485815467) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAURheaRotationModel : public IAUMoonRotationModel {
    public:
        IAURheaRotationModel() : IAUMoonRotationModel(4.517502623458083) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUTitanRotationModel : public IAUMoonRotationModel {
    public:
        // 360 / 22.5769768, nearly sixteen days for one turn.
        IAUTitanRotationModel() : IAUMoonRotationModel(15.945447576488629) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUIapetusRotationModel : public IAUMoonRotationModel {
    public:
        // The longest period of the group, from a rate of just 4.5379572 degrees a day.
        IAUIapetusRotationModel() : IAUMoonRotationModel(79.3308495725786) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUPhoebeRotationModel : public IAUMoonRotationModel {
    public:
        // Written as the quotient itself, about 0.387 days; the divisor must equal the rate in
        // Meridian.
        IAUPhoebeRotationModel() : IAUMoonRotationModel(360.0 / 930.833872) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };
};

} // namespace Morvane::Astronomy::Planets::Celestia
