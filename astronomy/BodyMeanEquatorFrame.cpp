/*
 * Answers the equator orientation of a body model, either at the date asked or, when built with an
 * epoch, at that epoch for every request. A null model is logged at construction, and later
 * requests then get the identity rotation.
 */
#include "astronomy/BodyMeanEquatorFrame.h"

#include "astronomy/bodies/IBodyMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

BodyMeanEquatorFrame::BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject)
    : _equatorObject(std::move(equatorObject)) {
    if (!_equatorObject) Engine::Debug::LogError("BodyMeanEquatorFrame.ctor.Null equatorObject");
}

BodyMeanEquatorFrame::BodyMeanEquatorFrame(std::shared_ptr<IBodyMath> equatorObject, double freezeEpoch)
    : _equatorObject(std::move(equatorObject)), _freezeEpoch(freezeEpoch), _isFrozen(true) {
    if (!_equatorObject) Engine::Debug::LogError("BodyMeanEquatorFrame.ctor.Null equatorObject");
}

MathLib::QuaternionD BodyMeanEquatorFrame::getOrientation(double tjd) {
    if (!_equatorObject) {
        // Already reported when built; the neutral frame keeps callers running.
        return MathLib::QuaternionD::identity();
    }
    // A frozen frame ignores the date asked, so its axes stay still while the body moves on.
    return _equatorObject->GetEquatorOrientation(_isFrozen ? _freezeEpoch : tjd);
}

} // namespace Morvane::Astronomy
