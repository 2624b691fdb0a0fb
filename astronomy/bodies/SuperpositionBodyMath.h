#pragma once

#include <memory>

#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"

namespace Morvane::Astronomy {

// The sum of two models' positions, for instance a motion about a point that
// itself moves.
class SuperpositionBodyMath : public BaseBodyMath {
public:
    using BodyPtr = std::shared_ptr<IBodyMath>;

    SuperpositionBodyMath(BodyPtr parentBody, BodyPtr childBody);

    Vector3D GetPosition(double jd) override;
    double OrbitPeriod(double jd) override;
    double OrbitSize(double jd) override;

private:
    BodyPtr parentBody;
    BodyPtr childBody;
};

} // namespace Morvane::Astronomy
