#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "math/QuaternionD.h"
#include "math/SplineD.h"
#include "math/Vector3D.h"

namespace Morvane::Astronomy {

class IBodyMath;

// Reads one body model through an adaptive Hermite spline whose nodes are the
// model's exact positions, remembers the last date asked and adds the
// parent's position on request.
//
// Under a ColdSegmentBudget a read of a cold segment may be answered by the
// model directly (exact, and within the spline's tolerance of it).
//
// Belongs to one thread (the one that draws the sky): the memo and the
// spline's node table are written on reads.
class OrbitCache {
public:
    // Nodes per orbit period (at accuracy 1 for orbits that are not regular).
    static constexpr int SEGMENTS = 64;
    // Days (1000 Julian years): the step of longer and open orbits, times the accuracy.
    static constexpr double MAX_ORBIT_PERIOD = 365250.0;
    // Relative tolerance of the spline's midpoint test at accuracy 1.
    static constexpr double TOLERANCE = 1e-6;

    using ParentPositionDelegate = std::function<MathLib::Vector3D(double)>;

    OrbitCache(std::string_view name, std::shared_ptr<IBodyMath> body, ParentPositionDelegate parentPosition,
               bool regularOrbit, double accuracy = 1);
    OrbitCache(const OrbitCache&) = delete;
    OrbitCache& operator=(const OrbitCache&) = delete;

    ParentPositionDelegate GetParentPosition;

    void SetBodyMath(std::shared_ptr<IBodyMath> body);
    void Recalculate();
    void SetAccuracy(double value);
    double Accuracy() const { return _accuracy; }
    double MidJD() const;

    MathLib::Vector3D GetPositionFromCache(double jdTdb);
    MathLib::Vector3D GetRealPositionFromCache(double jdTdb);
    MathLib::Vector3D ParentPosition(double jdTdb);
    void ResetCache();
    MathLib::Vector3D GetOriginalPosition(double jdTdb);

    bool IsValid(double jdTdb) const;
    double OrbitPeriod(double jdTdb);
    double OrbitSize(double jdTdb);
    double RotationPeriod() const;
    MathLib::QuaternionD GetLocalRotation(double jdTdb);

    const std::shared_ptr<IBodyMath>& Body() const { return _body; }
    // The spline's settings, for inspection.
    double Step() const { return _spline ? _spline->Step() : 0; }
    int NodeLimit() const { return _nodeLimit; }
    double Epsilon() const { return _epsilon; }

private:
    // Direct reads a cache refused by a ColdSegmentBudget makes in one scope
    // before it fills its segment anyway.
    static constexpr int kDirectReadsAFrame = 2;

    // The model at the date, as the spline's nodes take it.
    MathLib::Vector3D ExactPosition(double jdTdb);
    // Whether a read at the date goes through the spline (see ColdSegmentBudget).
    bool FillsSegment(double jdTdb);

    std::unique_ptr<MathLib::SplineD> _spline;
    std::shared_ptr<IBodyMath> _body;
    bool _isRegular;
    double _accuracy = 1;
    MathLib::Vector3D lastPosition;
    double lastJD = 0;
    // Empty until the first evaluation, so a request at Julian date 0 is computed.
    bool _hasLast = false;
    // No usable period: every new date is evaluated by the model.
    bool _direct = false;
    int _nodeLimit = 0;
    double _epsilon = 0;
    uint64_t _refusedScope = 0;
    int _refusedReads = 0;
};

} // namespace Morvane::Astronomy
