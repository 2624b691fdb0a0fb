/*
 * Evaluates a recorded trajectory and bends its two ends onto given positions. The Create
 * functions yield a model only when SplineSegments accepts the data. GetPosition adds up to two
 * fading offsets to the cubic of the segment. The correction calls compute these offsets through
 * Offset, which needs a position cache, so the model must have one by then.
 */
#include "astronomy/bodies/SplineBodyMath.h"

#include <cmath>
#include <string>

#include "astronomy/OrbitCache.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

std::shared_ptr<SplineBodyMath> SplineBodyMath::Create(std::span<const std::uint8_t> byteArray) {
    auto segments = SplineSegments::FromPacked(byteArray, "SplineBodyMath.ctor");
    if (!segments) return nullptr;
    return std::make_shared<SplineBodyMath>(std::move(*segments));
}

std::shared_ptr<SplineBodyMath> SplineBodyMath::Create(std::vector<Vector3D> positions, std::vector<Vector3D> speeds,
                                                       std::vector<double> JDs) {
    auto segments =
        SplineSegments::FromSamples(std::move(positions), std::move(speeds), std::move(JDs), "SplineBodyMath.ctor");
    if (!segments) return nullptr;
    return std::make_shared<SplineBodyMath>(std::move(*segments));
}

// The infinite dates switch both corrections off: no date is below -inf or above +inf, so the
// contributions return zero and never divide by the zero durations. The segments must not be
// empty, because front() is read here.
SplineBodyMath::SplineBodyMath(SplineSegments segments)
    : segments_(std::move(segments)), finishCorrectionStartJD(TrajectoryMath::Infinity),
      startCorrectionFinishJD(-TrajectoryMath::Infinity) {
    orbitPeriod = segments_.orbitPeriod;
    orbitSize = segments_.orbitSize;
    curvature = 10000;
    minValidDate = segments_.JD.front();
}

// With a correction at JD 100 lasting 10 days the finish is 110: at 105 the fraction and the
// weight are both 0.5, from 110 on nothing is added, and before 100 the clamp holds the whole
// offset.
Vector3D SplineBodyMath::StartContribution(double jd) const {
    if (!(jd < startCorrectionFinishJD)) return {};
    return startCorrection *
           TrajectoryMath::BlendWeight(MathEx::clamp01((startCorrectionFinishJD - jd) / startCorrectionDuration));
}

Vector3D SplineBodyMath::FinishContribution(double jd) const {
    if (!(jd > finishCorrectionStartJD)) return {};
    return finishCorrection *
           TrajectoryMath::BlendWeight(MathEx::clamp01((jd - finishCorrectionStartJD) / finishCorrectionDuration));
}

Vector3D SplineBodyMath::GetPosition(double jd) {
    return segments_.Position(jd) + StartContribution(jd) + FinishContribution(jd);
}

double SplineBodyMath::OrbitPeriod(double jd) { return segments_.Period(jd); }

// `own` is the share that the correction being replaced has at JD. On one axis, if the target lies
// 10 from the parent and GetPosition gives 12, of which own is 3, the offset is 10 - (12 - 3) = 1.
// The other correction's share stays counted as it stands at the time of the call.
bool SplineBodyMath::Offset(const Vector3D& realPos, double JD, double duration, const Vector3D& own,
                            const char* operation, Vector3D& offset) {
    if (!std::isfinite(duration) || !(duration > 0)) {
        Engine::Debug::LogError(std::string("SplineBodyMath.") + operation + ": duration " + std::to_string(duration) +
                                " is not positive");
        return false;
    }
    OrbitCache* cache = Cache();
    if (cache == nullptr) {
        Engine::Debug::LogError(std::string("SplineBodyMath.") + operation + ": the model has no position cache");
        return false;
    }
    // The correction of the same kind is replaced, so it must not count.
    offset = realPos - TrajectoryMath::ParentPosition(*cache, JD) - (GetPosition(JD) - own);
    return true;
}

void SplineBodyMath::StartCorrection(const Vector3D& realPos, double JD, double duration) {
    Vector3D offset;
    if (!Offset(realPos, JD, duration, StartContribution(JD), "StartCorrection", offset)) return;
    // A failed Offset leaves the old correction untouched; a successful one has ruled out a null
    // Cache(). The fields are set before Forget so that positions computed from then on include
    // the new offset.
    startCorrection = offset;
    startCorrectionDuration = duration;
    startCorrectionFinishJD = JD + duration;
    TrajectoryMath::Forget(*Cache());
}

void SplineBodyMath::StartCorrection(IBodyMath& from, double JD, double duration) {
    StartCorrection(TrajectoryMath::RealPosition(from, JD), JD, duration);
}

void SplineBodyMath::FinishCorrection(const Vector3D& realPos, double JD, double duration) {
    Vector3D offset;
    if (!Offset(realPos, JD, duration, FinishContribution(JD), "FinishCorrection", offset)) return;
    finishCorrection = offset;
    finishCorrectionDuration = duration;
    // The weight reaches 1 at JD and the clamp keeps it there, so the whole offset also applies
    // after JD.
    finishCorrectionStartJD = JD - duration;
    TrajectoryMath::Forget(*Cache());
}

void SplineBodyMath::FinishCorrection(IBodyMath& next, double JD, double duration) {
    FinishCorrection(TrajectoryMath::RealPosition(next, JD), JD, duration);
}

} // namespace Morvane::Astronomy
