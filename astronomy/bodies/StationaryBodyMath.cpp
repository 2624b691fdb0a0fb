/*
 * Holds a point fixed to a rotating parent: the constructor computes its place in the parent's own
 * axes once, and GetPosition turns that place by the parent's spin and equator orientation for the
 * date.
 */
#include "astronomy/bodies/StationaryBodyMath.h"

#include <cmath>

#include "math/MathEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

StationaryBodyMath::StationaryBodyMath(std::shared_ptr<IBodyMath> parent_, double latitude_, double longitude_,
                                       double altitude_)
    : parent(std::move(parent_)), latitude(latitude_), longitude(longitude_), altitude(altitude_) {
    originalPosition = MathLib::MathEx::LonLatDegToDecart(longitude, latitude) * altitude;
    orbitSize = altitude;
    // Without a parent the object is still built: GetPosition returns the unrotated point and
    // orbitPeriod keeps its base value.
    if (!parent) {
        Engine::Debug::LogError("StationaryBodyMath.ctor: no parent");
        return;
    }
    orbitPeriod = std::abs(parent->RotationPeriod());
}

Vector3D StationaryBodyMath::GetPosition(double jd) {
    if (!parent) return originalPosition;
    QuaternionD q = parent->GetSpin(jd) * parent->GetEquatorOrientation(jd);
    QuaternionD r = QuaternionD::Conjugate(q);
    // The same rotation seen in the x-negated frame.
    QuaternionD rl(r.x, -r.y, -r.z, r.w);
    return rl * originalPosition;
}

QuaternionD StationaryBodyMath::GetEquatorOrientation(double jd) {
    Vector3D p = GetPosition(jd);
    QuaternionD q = QuaternionD::LookRotation(p.orthogonal().normalized(), p.normalized());
    // Inverts the conversion in GetPosition: conjugating this result and then negating y and z
    // gives q back.
    return {-q.x, q.y, q.z, q.w};
}

} // namespace Morvane::Astronomy
