#pragma once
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
// A jump to a date whose segment is not built (the time picker, "now") would
// cost six or more model evaluations at once, 0.5 ms for the Moon. Instead
// the model answers that read, and while later reads stay within a step of
// that date the model answers them too, each adding CATCH_UP_EVALUATIONS to
// the spline until the segment is built. Time running on into the next
// segment, and a sweep of dates right after a jump (a path being sampled),
// build the spline as they always did.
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
    // Model evaluations each read near a jump's date spends on the spline.
    static constexpr int CATCH_UP_EVALUATIONS = 1;
    // Time running on into the next segment needs a node and a midpoint test:
    // a read that needs more is a jump.
    static constexpr int NEXT_SEGMENT_EVALUATIONS = 2;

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
    // Whether reads near the last jump's date are still answered by the model.
    bool CatchingUp() const { return _catchingUp; }
    const MathLib::SplineD* Spline() const { return _spline.get(); }

private:
    MathLib::Vector3D SplineOrModel(double jdTdb);
    MathLib::Vector3D StartCatchUp(double jdTdb);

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
    bool _catchingUp = false;
    double _catchUpJD = 0;
    // Reads near _catchUpJD since it was set: with none, a distant read is
    // part of a sweep over dates, not a new jump.
    int _nearReads = 0;
};

} // namespace Morvane::Astronomy
