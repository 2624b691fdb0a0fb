/*
 * Defines one default-constructible rotation model per moon. The models differ in the period they
 * hand to IAUMoonRotationModel and in the Pole and Meridian formulas they override. Pole delivers
 * its two results together through the reference parameters, while Meridian returns a single
 * angle, and both take the same time argument d.
 */
#pragma once
#include "astronomy/Planets/Celestia/Rotation/IAUMoonRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// IAU rotation of the inner and Galilean moons of Jupiter.
class JupiterMoonsRotation {
public:
    // The class has no state and serves as a scope; the nested models are constructed directly.
    JupiterMoonsRotation() = delete;

    class IAUAmaltheaRotationModel : public IAUMoonRotationModel {
    public:
        // In days: just under half a day, or about 722.6 degrees a day.
        IAUAmaltheaRotationModel() : IAUMoonRotationModel(0.4981792544607967) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUThebeRotationModel : public IAUMoonRotationModel {
    public:
        IAUThebeRotationModel() : IAUMoonRotationModel(0.6745357381306865) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUIoRotationModel : public IAUMoonRotationModel {
    public:
        IAUIoRotationModel() : IAUMoonRotationModel(1.769137799754121) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUEuropaRotationModel : public IAUMoonRotationModel {
    public:
        IAUEuropaRotationModel() : IAUMoonRotationModel(3.551181079177) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUGanymedeRotationModel : public IAUMoonRotationModel {
    public:
        // About twice Europa's 3.551 days and four times Io's 1.769, which helps to spot a
        // mistyped digit.
        IAUGanymedeRotationModel() : IAUMoonRotationModel(7.154553119547032) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };

    class IAUCallistoRotationModel : public IAUMoonRotationModel {
    public:
        IAUCallistoRotationModel() : IAUMoonRotationModel(16.689017974837274) {}
        void Pole(double d, double& ra, double& dec) override;
        double Meridian(double d) override;
    };
};

} // namespace Morvane::Astronomy::Planets::Celestia
