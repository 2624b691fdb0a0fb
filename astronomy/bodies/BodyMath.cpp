/*
 * Turns the kilometre positions of an orbit theory into model coordinates. The constructors all
 * end in the one that takes both frames, which also caches the period and size. Single and batch
 * position queries share ToModel, so both give the same conversion.
 */
#include "astronomy/bodies/BodyMath.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/BodyMeanEquatorFrame.h"
#include "astronomy/J2000EclipticFrame.h"
#include "astronomy/J2000EquatorFrame.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

const std::shared_ptr<ReferenceFrame>& BodyMath::EquatorFrame() {
    // Built on the first call and shared by all callers; C++ makes this initialisation
    // thread-safe, and the returned reference stays valid while the program runs.
    static const std::shared_ptr<ReferenceFrame> frame = std::make_shared<J2000EquatorFrame>();
    return frame;
}

const std::shared_ptr<ReferenceFrame>& BodyMath::EclipticFrame() {
    static const std::shared_ptr<ReferenceFrame> frame = std::make_shared<J2000EclipticFrame>();
    return frame;
}

BodyMath::BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
                   std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                   std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<ReferenceFrame> orbitFrame)
    : _orbit(std::move(orbit)) {
    // These members belong to the base class, so they cannot go in the initialiser list.
    _rotation = std::move(rotation);
    _bodyFrame = std::move(bodyFrame);
    _orbitFrame = std::move(orbitFrame);
    // Read through _orbit because the parameter has been moved from. The orbit must not be null.
    orbitPeriod = _orbit->getPeriod();
    orbitSize = _orbit->getBoundingRadius() * AstroConstants::EarthRadiusKMInverse;
}

BodyMath::BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
                   std::shared_ptr<Planets::Celestia::RotationModel> rotation,
                   std::shared_ptr<ReferenceFrame> bodyFrame, std::shared_ptr<IBodyMath> parent)
    : BodyMath(std::move(orbit), std::move(rotation), std::move(bodyFrame),
               std::shared_ptr<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent))) {}

BodyMath::BodyMath(std::shared_ptr<Planets::Celestia::Orbit> orbit,
                   std::shared_ptr<Planets::Celestia::RotationModel> rotation, std::shared_ptr<IBodyMath> parent)
    : BodyMath(std::move(orbit), std::move(rotation),
               std::shared_ptr<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent)),
               std::shared_ptr<ReferenceFrame>(std::make_shared<BodyMeanEquatorFrame>(parent))) {}

MathLib::Vector3D BodyMath::GetPosition(double jd) { return ToModel(_orbit->positionAtTime(jd), jd); }

void BodyMath::GetPositions(std::span<const double> jd, std::span<MathLib::Vector3D> out) {
    // The raw kilometres go into out first and are then converted in place, so out needs at least
    // as many elements as jd.
    _orbit->positionsAtTimes(jd, out);
    for (std::size_t i = 0; i < jd.size(); ++i) {
        out[i] = ToModel(out[i], jd[i]);
    }
}

MathLib::Vector3D BodyMath::ToModel(const MathLib::Vector3D& km, double jd) const {
    // Possible only when the caller passed a null orbit frame, as the parent-based constructors
    // create their own. The position is still scaled and mirrored, but not rotated, and the error
    // is logged on every call.
    if (!_orbitFrame) {
        Engine::Debug::LogError("BodyMath.GetPosition: no orbit frame");
        const MathLib::Vector3D p = km * AstroConstants::EarthRadiusKMInverse;
        return {-p.x, p.y, p.z};
    }
    return TrajectoryMath::OrbitToModel(km, *_orbitFrame, jd);
}

} // namespace Morvane::Astronomy
