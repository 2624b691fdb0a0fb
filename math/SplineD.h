#pragma once
#include "math/Vector3D.h"
#include <optional>
#include <span>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "math/FlatTable.h"

namespace Morvane::MathLib {

// Verdict on the segment that starts at a node.
enum class NodeQuality : int32_t { Unknown = 0, Good = 1, Bad = 2 };

struct SplinePointD {
    Vector3D val;
    // df/dt per unit of t; zero means not computed yet.
    Vector3D dir;
    NodeQuality quality = NodeQuality::Unknown;
};

// Node IJd on the grid of level StepLevel (1 the coarsest).
struct SplineKey {
    int64_t IJd = 0;
    int32_t StepLevel = 0;

    friend bool operator==(const SplineKey& a, const SplineKey& b) {
        return a.IJd == b.IJd && a.StepLevel == b.StepLevel;
    }
    int32_t GetHashCode() const {
        uint32_t h = static_cast<uint32_t>(IJd) ^ static_cast<uint32_t>(static_cast<uint64_t>(IJd) >> 32);
        return static_cast<int32_t>((17u * 23u + h) * 23u + static_cast<uint32_t>(StepLevel));
    }
};

struct SplineKeyHash {
    size_t operator()(const SplineKey& k) const { return static_cast<size_t>(static_cast<uint32_t>(k.GetHashCode())); }
};

// A date's bits; both zeros alike.
struct SplineDateHash {
    size_t operator()(double t) const { return t == 0 ? 0 : static_cast<size_t>(std::bit_cast<uint64_t>(t)); }
};

// Caches an expensive f(t) -> Vector3D and answers it by cubic Hermite
// interpolation between grid nodes, halving a segment level by level until
// its midpoint agrees with f within a relative tolerance. Every node and
// verdict is remembered in a bounded table so f runs at most once per node.
// Not thread-safe.
class SplineD {
public:
    using CalcValDelegate = std::function<Vector3D(double)>;
    // f at several t at once (values[i] = f(t[i])), equal to CalcVal's.
    using CalcValsDelegate = std::function<void(std::span<const double> t, std::span<Vector3D> values)>;
    using GetNameDelegate = std::function<std::string()>;

    CalcValDelegate CalcVal;
    // Optional: a segment's missing nodes and midpoint are then asked in one
    // call, for a function that is cheaper evaluated side by side.
    CalcValsDelegate CalcVals;
    GetNameDelegate GetName;

    SplineD() = default;

    double Step() const { return _step; }
    void Step(double value) {
        _step = value;
        _lastStep = value;
        _stepLevel = 1;
    }
    bool Regular() const { return _isRegular; }
    void Regular(bool value) {
        _isRegular = value;
        _maxStepLevel = value ? 1 : 5;
    }
    void SetEpsilon(double value) { _epsilon = value; }
    void SetHashLimit(int32_t limit);

    Vector3D GetValue(double t);
    // True when GetValue(t) would answer from the nodes and verdicts held, so
    // without running f; false may still find them (a verdict not yet taken).
    bool IsWarm(double t) const;

    void UpdateNodeByKey(const SplineKey& key, const SplinePointD& point) { _hashPositions.Put(key, point); }
    Vector3D Tangent(int64_t n, const std::optional<Vector3D>& next, const Vector3D* previous = nullptr);
    void UpdateNode(int64_t IJd, const SplinePointD& point) { UpdateNodeByKey({IJd, _stepLevel}, point); }
    void SetNodeQuality(int64_t IJd, NodeQuality quality);
    SplinePointD FindSplinePoint(int64_t n);
    static Vector3D GetHermiteInternal(const SplinePointD& p0, const SplinePointD& p1, double s, double h);

    size_t NodeCount() const { return _hashPositions.size(); }
    // How many times CalcVal ran.
    int64_t Evaluations() const { return _evaluations; }

private:
    // f(t) through the memo of evaluated dates: node n of level L is node 2n of
    // level L + 1 and a midpoint is the next level's odd node, so a descent
    // through the levels would otherwise evaluate the same dates again.
    Vector3D Evaluate(double t);
    // Dates the memo holds before it is emptied.
    size_t MemoLimit() const;
    // Puts the values the segment from node n of the current level will read
    // into the memo through one CalcVals call.
    void Prefetch(int64_t n);

    double _step = 0;
    double _lastStep = 0;
    int32_t _stepLevel = 0;
    FlatTable<SplineKey, SplinePointD, SplineKeyHash> _hashPositions;
    // Bounded like the node table and emptied with it.
    FlatTable<double, Vector3D, SplineDateHash> _values;
    int64_t _evaluations = 0;
    SplinePointD _lastSplineT0;
    SplinePointD _lastSplineT1;
    int64_t _lastSplineN = -1;
    bool _firstCall = true;
    int32_t _maxStepLevel = 5;
    double _maxStep = 0.01;
    int32_t _hashLimit = 3000;
    double _epsilon = 0.001;
    bool _isRegular = false;
};

} // namespace Morvane::MathLib
