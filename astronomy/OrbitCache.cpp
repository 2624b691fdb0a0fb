#include "astronomy/OrbitCache.h"

#include <cmath>

#include "astronomy/ColdSegmentBudget.h"
#include "astronomy/bodies/IBodyMath.h"
#include "astronomy/bodies/StationaryBodyMath.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

OrbitCache::OrbitCache(std::string_view /*name*/, std::shared_ptr<IBodyMath> body,
                       ParentPositionDelegate parentPosition, bool regularOrbit, double accuracy)
    : GetParentPosition(std::move(parentPosition)), _body(std::move(body)), _isRegular(regularOrbit),
      _accuracy(accuracy) {
    Recalculate();
}

void OrbitCache::SetBodyMath(std::shared_ptr<IBodyMath> body) {
    _body = std::move(body);
    Recalculate();
}

void OrbitCache::Recalculate() {
    _spline = std::make_unique<MathLib::SplineD>();
    // Through GetPositions, one date or a segment's at once: the nodes are
    // then each a first request at their date, whatever was asked before
    // (the lunar model interpolates between requests less than two hours
    // apart), so the spline is the same however a date is reached.
    _spline->CalcVal = [this](double jd) { return ExactPosition(jd); };
    _spline->CalcVals = [this](std::span<const double> jd, std::span<Vector3D> out) { _body->GetPositions(jd, out); };
    _spline->Regular(_isRegular);
    SetAccuracy(_accuracy);
}

void OrbitCache::SetAccuracy(double value) {
    _accuracy = value;
    const double P = OrbitPeriod(MidJD());
    // A period of 0 or below (or none) would give step 0 and freeze the body at
    // its t = 0 position: such orbits are treated as not periodic, and since
    // nothing then tells how fast they move, they are read from the model itself.
    const bool periodic = P > 0 && std::isfinite(P);
    _direct = !(P > 0);
    // The spline's tangents are five-point central differences, whose error
    // the midpoint test cannot see (it vanishes at s = 0.5); it falls with the
    // fifth power of the step and the Hermite curve's own error with the
    // fourth. 64 nodes per period bound both to about 2.4e-7 of the distance
    // (0.05"), and the tolerance 1e-6 makes the midpoint test refine where the
    // motion is faster than the mean (eccentric orbits, components passing
    // zero). Result: every body within 0.2" of its model, the Moon within
    // 0.2 km. Three-point differences needed 256 nodes and a tolerance of 1e-7
    // for 0.4" and 1 km, at three times the lunar evaluations.
    double step;
    if (_isRegular && periodic) step = P / SEGMENTS;
    else if (!periodic || P > MAX_ORBIT_PERIOD) step = MAX_ORBIT_PERIOD * _accuracy;
    else step = P / SEGMENTS * _accuracy;
    _spline->Step(step);
    _epsilon = _accuracy * TOLERANCE;
    _spline->SetEpsilon(_epsilon);
    if (_isRegular) _nodeLimit = (P == 0 || dynamic_cast<const StationaryBodyMath*>(_body.get())) ? 1 : 768;
    else _nodeLimit = _accuracy != 0 ? 1000 : 1;
    _spline->SetHashLimit(_nodeLimit);
}

double OrbitCache::MidJD() const {
    double min = _body->MinValidDate(), max = _body->MaxValidDate();
    bool minInf = std::isinf(min), maxInf = std::isinf(max);
    if (minInf && maxInf) return 0;
    if (minInf) return max;
    if (maxInf) return min;
    return (min + max) / 2;
}

Vector3D OrbitCache::ExactPosition(double jd) {
    Vector3D v;
    _body->GetPositions({&jd, 1}, {&v, 1});
    return v;
}

bool OrbitCache::FillsSegment(double jd) {
    if (!ColdSegmentBudget::Active() || _spline->IsWarm(jd) || ColdSegmentBudget::TakeSegment()) return true;
    // A segment read at several dates in one frame (light time, a parent's
    // children) pays for itself: the lunar theory sums a segment's dates in
    // the time of two single ones.
    const uint64_t scope = ColdSegmentBudget::Serial();
    if (scope != _refusedScope) {
        _refusedScope = scope;
        _refusedReads = 0;
    }
    return ++_refusedReads > kDirectReadsAFrame;
}

Vector3D OrbitCache::GetPositionFromCache(double jd) {
    if (_hasLast && jd == lastJD) return lastPosition;
    if (_accuracy <= 0 || _direct) lastPosition = _body->GetPosition(jd);
    else lastPosition = FillsSegment(jd) ? _spline->GetValue(jd) : ExactPosition(jd);
    lastJD = jd;
    _hasLast = true;
    return lastPosition;
}

Vector3D OrbitCache::GetRealPositionFromCache(double jd) {
    Vector3D p = GetPositionFromCache(jd);
    return GetParentPosition ? p + GetParentPosition(jd) : p;
}

Vector3D OrbitCache::ParentPosition(double jd) {
    if (GetParentPosition) return GetParentPosition(jd);
    Engine::Debug::LogError("OrbitCache.ParentPosition: no parent position function");
    return Vector3D::zero();
}

void OrbitCache::ResetCache() {
    lastJD = 0;
    _hasLast = false;
}

Vector3D OrbitCache::GetOriginalPosition(double jd) { return _body->GetPosition(jd); }

bool OrbitCache::IsValid(double jd) const { return _body->Validate(jd); }

double OrbitCache::OrbitPeriod(double jd) { return _body->OrbitPeriod(jd); }

double OrbitCache::OrbitSize(double jd) { return _body->OrbitSize(jd); }

double OrbitCache::RotationPeriod() const { return _body->RotationPeriod(); }

QuaternionD OrbitCache::GetLocalRotation(double jd) {
    if (!_body->HasRotation()) return QuaternionD::identity();
    QuaternionD q = _body->GetSpin(jd) * _body->GetEquatorOrientation(jd);
    return QuaternionD::Rh2Lh(QuaternionD::Conjugate(q));
}

} // namespace Morvane::Astronomy
