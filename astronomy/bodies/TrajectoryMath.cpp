/*
 * Carries the trajectory arithmetic that needs models, caches or frames. Positions are read
 * through a model's cache when there is one; otherwise an error is logged and the model is asked
 * directly. The rest clears caches, checks transfer times, derives periods from them and converts
 * orbit-theory vectors to model axes.
 */
#include "astronomy/bodies/TrajectoryMath.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "astronomy/AstroConstants.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/ReferenceFrame.h"
#include "astronomy/bodies/IBodyMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

Vector3D TrajectoryMath::RealPosition(IBodyMath& model, double jd) {
    if (OrbitCache* cache = model.Cache()) return cache->GetRealPositionFromCache(jd);
    Engine::Debug::LogError("TrajectoryMath.RealPosition: a neighbouring model has no position cache");
    return model.GetPosition(jd);
}

Vector3D TrajectoryMath::CachedPosition(IBodyMath& model, double jd) {
    if (OrbitCache* cache = model.Cache()) return cache->GetPositionFromCache(jd);
    Engine::Debug::LogError("TrajectoryMath.CachedPosition: a neighbouring model has no position cache");
    return model.GetPosition(jd);
}

Vector3D TrajectoryMath::ParentPosition(OrbitCache& cache, double jd) {
    return cache.GetParentPosition ? cache.GetParentPosition(jd) : Vector3D::zero();
}

void TrajectoryMath::Forget(OrbitCache& cache) {
    // Spline nodes outlive ResetCache, so the spline is rebuilt as well.
    cache.Recalculate();
    cache.ResetCache();
}

bool TrajectoryMath::CheckTransferTime(double T, std::string_view context) {
    if (std::isfinite(T) && T > 0) return true;
    Engine::Debug::LogError(std::string(context) + ": transfer time " + std::to_string(T) +
                            " days is not positive; the model stays at its start");
    return false;
}

// A transfer of 5 days over a right angle gives 5 * 2 pi / (pi / 2) = 20 days. The negated test
// also sends a NaN time to infinity.
double TrajectoryMath::TransferPeriod(double T, const Vector3D& X1, const Vector3D& X2) {
    if (!(T > 0)) return Infinity;
    return T * 2 * std::numbers::pi / std::max(0.01, Vector3D::Angle(X1, X2));
}

// The x sign is flipped after the rotation, because the frame's orientation applies to the axes
// before the flip.
Vector3D TrajectoryMath::OrbitToModel(const Vector3D& km, ReferenceFrame& frame, double jd) {
    const Vector3D v = QuaternionD::Conjugate(frame.getOrientation(jd)) * (km * AstroConstants::EarthRadiusKMInverse);
    return {-v.x, v.y, v.z};
}

} // namespace Morvane::Astronomy
