#pragma once
#include "math/SplineD.h"

#include "platform/Core/Geometry/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace Morvane::MathLib {

struct SplinePoint {
    Engine::Vector3 val;
    // Per grid step, not per unit of t.
    Engine::Vector3 dir;
};

// The older single-precision twin of SplineD: a simpler midpoint test on
// vector lengths, no verdict memory, derivatives kept only in the current
// segment. Not thread-safe.
class Spline {
public:
    using CalcValDelegate = std::function<Engine::Vector3(double)>;
    using GetNameDelegate = std::function<std::string()>;

    CalcValDelegate CalcVal;
    GetNameDelegate GetName;

    // Shared by every instance.
    static inline int32_t _hashLimit = 5000;

    Spline() { _hashPositions.reserve(64); }

    double Step() const { return _step; }
    void Step(double value) {
        _step = value;
        _lastStep = value;
        _stepLevel = 1;
    }

    Engine::Vector3 GetValue(double t);
    size_t NodeCount() const { return _hashPositions.size(); }

private:
    SplinePoint FindSplinePoint(int64_t n);
    static Engine::Vector3 Hermite(const SplinePoint& p0, const SplinePoint& p1, float s);
    bool MidpointAccepted(int64_t n);

    double _step = 0;
    double _lastStep = 0;
    int32_t _stepLevel = 0;
    std::unordered_map<SplineKey, SplinePoint, SplineKeyHash> _hashPositions;
    SplinePoint _lastSplineT0;
    SplinePoint _lastSplineT1;
    int64_t _lastSplineN = -1;
    bool _firstCall = true;
};

} // namespace Morvane::MathLib
