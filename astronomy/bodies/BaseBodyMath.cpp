/*
 * Answers the shared size, period and rotation queries, falling back to neutral values when a body
 * has no rotation model.
 */
#include "astronomy/bodies/BaseBodyMath.h"

#include "astronomy/Planets/Celestia/Rotation/JupiterRotationModel.h"

namespace Morvane::Astronomy {

double BaseBodyMath::OrbitPeriod(double /*jd*/) { return orbitPeriod; }

double BaseBodyMath::OrbitSize(double /*jd*/) { return orbitSize; }

MathLib::QuaternionD BaseBodyMath::GetSpin(double jd) {
    return _rotation ? _rotation->ComputeSpin(jd) : MathLib::QuaternionD::identity();
}

MathLib::QuaternionD BaseBodyMath::GetEquatorOrientation(double jd) {
    if (!_rotation) return MathLib::QuaternionD::identity();
    MathLib::QuaternionD o = _rotation->ComputeEquatorOrientation(jd);
    // The model's orientation applies first and the body frame's second; quaternion products do
    // not commute, so the order matters.
    return _bodyFrame ? _bodyFrame->getOrientation(jd) * o : o;
}

double BaseBodyMath::RotationPeriod() const {
    return _rotation ? _rotation->Period() : std::numeric_limits<double>::infinity();
}

void BaseBodyMath::InitConfig(std::string_view config) {
    // The cast gives null for other models and for no model, so their config is ignored.
    if (auto* jupiter = dynamic_cast<Planets::Celestia::JupiterRotationModel*>(_rotation.get()))
        jupiter->InitConfig(config);
}

} // namespace Morvane::Astronomy
