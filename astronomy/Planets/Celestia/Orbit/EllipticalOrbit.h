#pragma once

#include <utility>

#include "astronomy/Planets/Celestia/Orbit/Orbit.h"
#include "math/QuaternionD.h"

namespace Morvane::Astronomy::Planets::Celestia {

using MathLib::QuaternionD;

// Keplerian orbit from classical elements (angles in degrees, the length unit
// of the pericentre distance, period in days). The elements are public: a
// dynamic body model rewrites them and then calls RefreshPlaneRotation.
class EllipticalOrbit : public Orbit {
public:
    // One solver step: (eccentricity, mean anomaly, current estimate) -> next estimate.
    using ProcessFunc = double (*)(double eccentricity, double meanAnomaly, double x);

    static const ProcessFunc SolveKeplerFunc1;
    static const ProcessFunc SolveKeplerFunc2;
    static const ProcessFunc SolveKeplerLaguerreConway;
    static const ProcessFunc SolveKeplerLaguerreConwayHyp;

    double pericenterDistance;
    double eccentricity;
    double inclination;
    double ascendingNode;
    double argOfPeriapsis;
    double meanAnomalyAtEpoch;
    double period;
    double epoch;
    QuaternionD orbitPlaneRotation;

    EllipticalOrbit(double pericenterDistance, double eccentricity, double inclination, double ascendingNode,
                    double argOfPeriapsis, double meanAnomalyAtEpoch, double period, double epoch, bool doLog = false);
    EllipticalOrbit(const EllipticalOrbit& other) = default;
    EllipticalOrbit& operator=(const EllipticalOrbit& other) = default;

    Vector3D positionAtTime(double t) override;
    Vector3D velocityAtTime(double t) override;
    double getPeriod() const override { return period; }
    double getBoundingRadius() const override;

    void RefreshPlaneRotation();
    static QuaternionD PlaneRotation(double inclination, double ascendingNode, double argOfPeriapsis);
    static QuaternionD PlaneRotation(const Vector3D& ellipseAxis, double tilt);
    static QuaternionD PlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp);
    void SetPlaneRotation(const Vector3D& ellipseAxis, double tilt);
    void SetPlaneRotation(const Vector3D& ellipseAxis, const Vector3D& ellipseUp);

    // Eccentric anomaly (hyperbolic for e > 1) of a mean anomaly in radians,
    // by a fixed number of solver steps chosen by the eccentricity.
    double eccentricAnomaly(double M) const;
    // Position and velocity (per day) at an eccentric anomaly, Y-up axes.
    Vector3D positionAtE(double E) const;
    Vector3D velocityAtE(double E) const;
    Vector3D ellipseCenter() const;

    // (final x, final x minus the previous x) after exactly n steps.
    std::pair<double, double> solve_iteration_fixed(ProcessFunc f, double M, double x0, int n) const;
    // Steps from x0 (also the mean anomaly) until the change is below maxErr.
    std::pair<double, double> solve_iteration(ProcessFunc f, double x0, double maxErr, int maxIter) const;

private:
    double MeanAnomalyAt(double t) const;
    Vector3D ToYUp(double x, double y) const;
    // e exactly 1: the parabolic solution in the tangent of half the true anomaly.
    Vector3D ParabolicPosition(double W) const;
    Vector3D ParabolicVelocity(double W) const;
};

} // namespace Morvane::Astronomy::Planets::Celestia
