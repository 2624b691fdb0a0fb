/*
 * Answers a vector function of t by Hermite interpolation between cached samples. GetValue reuses
 * its current segment while t stays inside; otherwise it restarts at the coarsest step and halves
 * it until the midpoint test passes or a limit is met. _lastStep and _stepLevel must change
 * together, since FindSplinePoint takes the sample position from one and the key from the other.
 */
#include "math/Spline.h"

#include <cmath>

namespace Morvane::MathLib {

using Engine::Vector3;

SplinePoint Spline::FindSplinePoint(int64_t n) {
    SplineKey key{n, _stepLevel};
    auto it = _hashPositions.find(key);
    if (it != _hashPositions.end()) return it->second;
    if (_hashPositions.size() > static_cast<size_t>(std::max(_hashLimit, 0))) _hashPositions.clear();
    SplinePoint p{CalcVal(_lastStep * static_cast<double>(n)), Vector3::zero()};
    _hashPositions.emplace(key, p);
    return p;
}

Vector3 Spline::Hermite(const SplinePoint& p0, const SplinePoint& p1, float s) {
    float s2 = s * s, s3 = s2 * s;
    float h01 = 3 * s2 - 2 * s3, h00 = 1 - h01, h10 = s3 - 2 * s2 + s, h11 = s3 - s2;
    return p0.val * h00 + p1.val * h01 + p0.dir * h10 + p1.dir * h11;
}

bool Spline::MidpointAccepted(int64_t n) {
    // The Hermite curve at s = 0.5, where the weights are 1/2, 1/2, 1/8 and -1/8.
    Vector3 mid = (_lastSplineT0.val + _lastSplineT1.val) / 2.0f + (_lastSplineT0.dir - _lastSplineT1.dir) / 8.0f;
    Vector3 exact = CalcVal((static_cast<double>(n) + 0.5) * _lastStep);
    // The small addend avoids dividing by zero when the exact value is zero.
    return (mid - exact).magnitude() / (exact.magnitude() + 4.999999873689376e-06f) < 0.009999999776482582f;
}

Vector3 Spline::GetValue(double t) {
    if (_step == 0) return FindSplinePoint(0).val;
    double b = t / _lastStep;
    auto n = static_cast<int64_t>(std::floor(b));
    float s = static_cast<float>(b - static_cast<double>(n));
    if (_firstCall || n != _lastSplineN) {
        _firstCall = false;
        _lastStep = _step;
        for (int32_t level = 1;; ++level) {
            _stepLevel = level;
            b = t / _lastStep;
            n = static_cast<int64_t>(std::floor(b));
            _lastSplineN = n;
            _lastSplineT0 = FindSplinePoint(n);
            _lastSplineT1 = FindSplinePoint(n + 1);
            // A zero dir means not computed yet.
            if (_lastSplineT0.dir == Vector3::zero())
                _lastSplineT0.dir = (FindSplinePoint(n + 1).val - FindSplinePoint(n - 1).val) * 0.5f;
            if (_lastSplineT1.dir == Vector3::zero())
                _lastSplineT1.dir = (FindSplinePoint(n + 2).val - FindSplinePoint(n).val) * 0.5f;
            s = static_cast<float>(b - static_cast<double>(n));
            if (MidpointAccepted(n)) break;
            double finer = _lastStep / 2;
            // Levels up to 5 are open to any step, finer ones only down to about 0.01: step 1 ends
            // at level 7 with 0.015625.
            if (!(level + 1 < 6 || finer >= 0.009999999776482582)) break;
            _lastStep = finer;
        }
    }
    return Hermite(_lastSplineT0, _lastSplineT1, s);
}

} // namespace Morvane::MathLib
