#pragma once
#include <memory>

#include "astronomy/AstroConstants.h"
#include "astronomy/ReferenceFrame.h"

namespace Morvane::Astronomy {

class IBodyMath;

// The equator of a body model, followed at every date or frozen at one epoch.
class BodyMeanEquatorFrame : public ReferenceFrame {
public:
    explicit BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject);
    BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject, double freezeEpoch);

    MathLib::QuaternionD getOrientation(double jdTdb) override;

private:
    std::shared_ptr<IBodyMath> _equatorObject;
    double _freezeEpoch = AstroConstants::J2000;
    bool _isFrozen = false;
};

} // namespace Morvane::Astronomy
