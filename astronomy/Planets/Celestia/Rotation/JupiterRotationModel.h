#pragma once
#include <atomic>
#include <string_view>

#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"

namespace Morvane::Astronomy::Planets::Celestia {

// Jupiter turned by System II so that the texture's Great Red Spot sits at
// its observed longitude, drifting by GRSDrift a day. The drift and the
// rotation speed are shared by every Jupiter model; the drift is atomic
// because models built on worker threads write it again from the catalogue.
class JupiterRotationModel : public UniformRotationModel {
public:
    static constexpr double SecondsInDay = 86400.0;
    static constexpr double JupiterOrbitDistance = 5.202561;
    static constexpr double TextureOffset = 131.484375;
    static constexpr double AverageJupiterSunLightTimeDays = 0.030047486425919187;

    static inline std::atomic<double> GRSDrift{0.058333333333333334};
    static inline double RotationSpeed = 870.27;

    double InitialCm2 = 111.613353106207;
    double Cm2Jd = 2460919.5;
    double GRSLongitude = 79.8881191061005;
    double GRSJd = 2460919.5;

    JupiterRotationModel(double period, double offset, double epoch, double inclination, double ascendingNode);

    QuaternionD ComputeSpin(double t) override;
    // Applies a JSON text with "GRSJd", "GRSLongitude" and "GRSDrift"; keeps
    // the defaults for absent keys and for a text that cannot be read.
    void InitConfig(std::string_view config);
};

} // namespace Morvane::Astronomy::Planets::Celestia
