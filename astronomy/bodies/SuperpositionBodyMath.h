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

    Vector3D GetPosition(double jdTdb) override;
    double OrbitPeriod(double jdTdb) override;
    double OrbitSize(double jdTdb) override;

private:
    BodyPtr parentBody;
    BodyPtr childBody;
};

} // namespace Morvane::Astronomy
