#include "math/SplineD.h"

#include <algorithm>
#include <cmath>

namespace Morvane::MathLib {

void SplineD::SetHashLimit(int32_t limit) {
    if (limit != 0) _hashLimit = limit;
    _hashPositions = {};
    _values = {};
}

size_t SplineD::MemoLimit() const {
    // The memo only has to outlive a descent through the levels and the
    // segments next to it; kept small, the tables of many splines read after
    // a time jump stay in the processor's caches.
    constexpr size_t kMemo = 256;
    return std::min(2 * static_cast<size_t>(std::max(_hashLimit, 0)), kMemo);
}

Vector3D SplineD::Evaluate(double t) {
    if (const Vector3D* known = _values.Find(t)) return *known;
    // A midpoint that failed leaves a value no node holds: bound the memo on its own too.
    if (_values.size() > MemoLimit()) _values.Clear();
    ++_evaluations;
    Vector3D v = CalcVal(t);
    _values.Put(t, v);
    return v;
}

void SplineD::Prefetch(int64_t n) {
    // A table this small is emptied within the segment's own reads.
    constexpr int32_t kSmallestTable = 16;
    if (!CalcVals || _hashLimit < kSmallestTable) return;
    auto node = [this](int64_t i) -> const SplinePointD* { return _hashPositions.Find({i, _stepLevel}); };
    const SplinePointD* p0 = node(n);
    const SplinePointD* p1 = node(n + 1);
    // Nodes n - 2 ... n + 3, as GetValue and Tangent read them, and the midpoint.
    bool wanted[6] = {};
    wanted[2] = !p0;
    wanted[3] = !p1;
    if (!p0 || p0->dir.sqrMagnitude() < Vector3D::kEqualSqr) {
        wanted[0] = wanted[1] = wanted[3] = wanted[4] = true;
    }
    if (!p1 || p1->dir.sqrMagnitude() < Vector3D::kEqualSqr) {
        wanted[1] = wanted[2] = wanted[4] = wanted[5] = true;
    }
    double dates[7];
    std::size_t count = 0;
    for (int k = 0; k < 6; ++k) {
        const int64_t i = n - 2 + k;
        if (!wanted[k] || node(i)) continue;
        const double t = _lastStep * static_cast<double>(i);
        if (!_values.Find(t)) dates[count++] = t;
    }
    if (!_isRegular && (!p0 || p0->quality == NodeQuality::Unknown)) {
        const double t = (static_cast<double>(n) + 0.5) * _lastStep;
        if (!_values.Find(t)) dates[count++] = t;
    }
    if (count < 2) return;
    // Empty the tables now rather than between the reads, which would drop
    // what is fetched here.
    if (_hashPositions.size() + 6 > static_cast<size_t>(_hashLimit)) {
        _hashPositions.Clear();
        _values.Clear();
    } else if (_values.size() + count > MemoLimit()) {
        _values.Clear();
    }
    Vector3D values[7];
    CalcVals({dates, count}, {values, count});
    _evaluations += static_cast<int64_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        _values.Put(dates[i], values[i]);
    }
}

void SplineD::SetNodeQuality(int64_t IJd, NodeQuality quality) {
    if (SplinePointD* p = _hashPositions.Find({IJd, _stepLevel})) p->quality = quality;
}

SplinePointD SplineD::FindSplinePoint(int64_t n) {
    SplineKey key{n, _stepLevel};
    if (const SplinePointD* known = _hashPositions.Find(key)) return *known;
    // Eviction is all at once: the table only bounds memory.
    if (_hashPositions.size() > static_cast<size_t>(std::max(_hashLimit, 0))) {
        _hashPositions.Clear();
        _values.Clear();
    }
    SplinePointD p{Evaluate(_lastStep * static_cast<double>(n)), Vector3D::zero(), NodeQuality::Unknown};
    _hashPositions.Put(key, p);
    return p;
}

// Five-point central difference: its error falls with the fourth power of the
// step, so the tangents stay below the Hermite curve's own error and the step
// can be four times the three-point difference's for the same accuracy.
Vector3D SplineD::Tangent(int64_t n, const std::optional<Vector3D>& next, const Vector3D* previous) {
    const Vector3D after = next ? *next : FindSplinePoint(n + 1).val;
    const Vector3D before = previous ? *previous : FindSplinePoint(n - 1).val;
    const Vector3D after2 = FindSplinePoint(n + 2).val, before2 = FindSplinePoint(n - 2).val;
    return ((after - before) * 8.0 - (after2 - before2)) / (12.0 * _lastStep);
}

Vector3D SplineD::GetHermiteInternal(const SplinePointD& p0, const SplinePointD& p1, double s, double h) {
    double s2 = s * s, s3 = s2 * s;
    double h01 = 3 * s2 - 2 * s3, h00 = 1 - h01;
    double h10 = (s3 - 2 * s2 + s) * h, h11 = (s3 - s2) * h;
    return {h00 * p0.val.x + h01 * p1.val.x + h10 * p0.dir.x + h11 * p1.dir.x,
            h00 * p0.val.y + h01 * p1.val.y + h10 * p0.dir.y + h11 * p1.dir.y,
            h00 * p0.val.z + h01 * p1.val.z + h10 * p0.dir.z + h11 * p1.dir.z};
}

bool SplineD::IsWarm(double t) const {
    if (_step == 0) return _hashPositions.Find({0, _stepLevel}) != nullptr;
    if (!_firstCall && static_cast<int64_t>(std::floor(t / _lastStep)) == _lastSplineN) return true;
    // GetValue's descent, reading only.
    double step = _step;
    for (int32_t level = 1;; ++level) {
        if (level > _maxStepLevel && step < _maxStep) return true;
        const auto n = static_cast<int64_t>(std::floor(t / step));
        const SplinePointD* p0 = _hashPositions.Find({n, level});
        const SplinePointD* p1 = _hashPositions.Find({n + 1, level});
        // A missing tangent reads the neighbours, which may be missing too.
        if (!p0 || !p1 || p0->dir.sqrMagnitude() < Vector3D::kEqualSqr || p1->dir.sqrMagnitude() < Vector3D::kEqualSqr)
            return false;
        if (_isRegular || p0->quality == NodeQuality::Good) return true;
        if (p0->quality == NodeQuality::Unknown) return false;
        step /= 2;
    }
}

Vector3D SplineD::GetValue(double t) {
    if (_step == 0) return FindSplinePoint(0).val;
    double b = t / _lastStep;
    auto n = static_cast<int64_t>(std::floor(b));
    double s = b - static_cast<double>(n);
    if (_firstCall || n != _lastSplineN) {
        _firstCall = false;
        _lastStep = _step;
        for (int32_t level = 1;; ++level) {
            _stepLevel = level;
            if (level > _maxStepLevel && _lastStep < _maxStep) {
                // Too fine to be worth it: stay on the previous level's segment.
                _lastStep *= 2;
                _stepLevel = level - 1;
                break;
            }
            b = t / _lastStep;
            n = static_cast<int64_t>(std::floor(b));
            _lastSplineN = n;
            Prefetch(n);
            _lastSplineT0 = FindSplinePoint(n);
            _lastSplineT1 = FindSplinePoint(n + 1);
            if (_lastSplineT0.dir.sqrMagnitude() < Vector3D::kEqualSqr) {
                _lastSplineT0.dir = Tangent(n, _lastSplineT1.val);
                UpdateNode(n, _lastSplineT0);
            }
            if (_lastSplineT1.dir.sqrMagnitude() < Vector3D::kEqualSqr) {
                _lastSplineT1.dir = Tangent(n + 1, {}, &_lastSplineT0.val);
                UpdateNode(n + 1, _lastSplineT1);
            }
            s = b - static_cast<double>(n);
            if (_isRegular || _lastSplineT0.quality == NodeQuality::Good) break;
            if (_lastSplineT0.quality == NodeQuality::Unknown) {
                Vector3D h = GetHermiteInternal(_lastSplineT0, _lastSplineT1, 0.5, _lastStep);
                Vector3D v = Evaluate((static_cast<double>(n) + 0.5) * _lastStep);
                double tau = _epsilon * 0.001;
                double vs[3] = {v.x, v.y, v.z}, hs[3] = {h.x, h.y, h.z};
                double e = 0;
                bool nan = false;
                for (int i = 0; i < 3; ++i) {
                    double r = std::fabs((vs[i] - hs[i]) / (std::fabs(vs[i]) + tau));
                    if (std::isnan(r)) nan = true;
                    else if (r > e) e = r;
                }
                bool good = !nan && e < _epsilon;
                _lastSplineT0.quality = good ? NodeQuality::Good : NodeQuality::Bad;
                UpdateNode(n, _lastSplineT0);
                if (good) break;
            }
            _lastStep /= 2;
        }
    }
    return GetHermiteInternal(_lastSplineT0, _lastSplineT1, s, _lastStep);
}

} // namespace Morvane::MathLib
