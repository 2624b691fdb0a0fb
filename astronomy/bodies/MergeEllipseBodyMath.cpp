/*
 * Joins the orbit of one model to that of the next with a path that leaves and arrives at their
 * positions. The constructor samples both orbits at the handover dates for distance, speeds and
 * plane, and counts the whole turns flown in between. If the next model is a clearly eccentric
 * satellite, it also fits the ellipse on which the path should end. GetPosition takes the distance
 * from that ellipse or from a cubic, tilts the plane gradually and swings the start direction;
 * outside the dates it follows the neighbours.
 */
#include "astronomy/bodies/MergeEllipseBodyMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/bodies/TrajectoryMath.h"
#include "math/MathEx.h"

namespace Morvane::Astronomy {

using MathLib::MathEx;

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// Mean speed times span, rounded to whole turns: 1 day at 10 and 14 radians per day is 12 / 2 pi =
// 1.91, hence 2.
double Turns(double span, double speed1, double speed2) {
    return std::trunc(span * (speed1 + speed2) / 2 / kTwoPi + 0.5);
}
} // namespace

MergeEllipseBodyMath::MergeEllipseBodyMath(BodyPtr parent_, BodyPtr from_, BodyPtr next_, double startJD_,
                                           double finishJD_)
    : parent(std::move(parent_)), from(std::move(from_)), next(std::move(next_)), startJD(startJD_),
      finishJD(finishJD_) {
    // The step is a ten-thousandth of the shorter of period and validity span, which keeps it
    // small for a model valid only briefly. The first orbit is sampled backward and the next one
    // forward, so neither is asked for a date on the other's side of the transition.
    const double d1 =
        std::min(from->OrbitPeriod(startJD), TrajectoryMath::Span(from->MinValidDate(), from->MaxValidDate())) / 1e4;
    const double P2 = next->OrbitPeriod(finishJD);
    const double d2 = std::min(P2, TrajectoryMath::Span(next->MinValidDate(), next->MaxValidDate())) / 1e4;

    const Vector3D a1 = TrajectoryMath::RelativePosition(*from, *parent, startJD);
    const Vector3D b = TrajectoryMath::RelativePosition(*from, *parent, startJD - d1);
    const Vector3D a2 = TrajectoryMath::RelativePosition(*next, *parent, finishJD);
    const Vector3D c = TrajectoryMath::RelativePosition(*next, *parent, finishJD + d2);

    h1 = a1.magnitude();
    h2 = a2.magnitude();
    p1 = a1 / h1;
    p2 = a2 / h2;
    dh1 = (h1 - b.magnitude()) / d1;
    dh2 = (c.magnitude() - h2) / d2;
    angleSpeed1 = Vector3D::Angle(b, a1) / d1;
    angleSpeed2 = Vector3D::Angle(a2, c) / d2;
    n1 = Vector3D::Cross(b, a1).normalized();
    n2 = Vector3D::Cross(a2, c).normalized();

    axisCorr = QuaternionD::FromToRotation(n1, n2);
    // Start direction carried into the final plane, so that the angle to p2 is measured about n2,
    // from 0 up to a full turn.
    const Vector3D f = axisCorr * p1;
    double a = Vector3D::Angle(f, p2);
    if (Vector3D::Dot(n2, Vector3D::Cross(f, p2)) < 0) a = kTwoPi - a;
    const double span = finishJD - startJD;
    double k = Turns(span, angleSpeed1, angleSpeed2);
    angle = a + kTwoPi * k;

    if (auto* satellite = dynamic_cast<SatelliteBodyMath*>(next.get())) {
        const double e = satellite->Eccentricity();
        if (e > 0.01) {
            double U = next->OrbitSize(finishJD);
            // Cosine of the true anomaly at the finish, solved from r = U (1 - e^2) / (1 + e cos).
            // It divides by e, which the test above keeps away from zero.
            double x = ((1 - e * e) * U / h2 - 1) / e;
            if (std::fabs(x) > 1) {
                const double r3 = next->GetPosition(finishJD + P2 / 2).magnitude();
                x = (1 - 2 / (h2 / r3 + 1)) / e;
                U = h2 * (1 - e * x) / (1 - e * e);
            }
            if (std::fabs(x) <= 1) {
                // A nonzero E is what switches GetPosition to the ellipse branch.
                E = e;
                A = U;
                Fi = std::acos(x);
                // Distance shrinking after the finish means the inbound half of the orbit, where
                // the anomaly is negative; acos alone cannot tell.
                if (h2 > c.magnitude()) Fi = -Fi;
                // Fi0 is the eccentric anomaly that matches the true anomaly Fi.
                Fi0 = std::atan2(h2 * std::sin(Fi) / std::sqrt(1 - e * e), h2 * std::cos(Fi) + e * U);
                // The ellipse supplies the uneven motion itself, so the arrival speed becomes the
                // mean one and the turns are counted again. angle0 is the same sweep as angle, but
                // ending at the eccentric anomaly.
                angleSpeed2 = kTwoPi / P2;
                k = Turns(span, angleSpeed1, angleSpeed2);
                angle = a + kTwoPi * k;
                angle0 = a + Fi0 - Fi + kTwoPi * k;
            }
        }
    }

    orbitPeriod = P2;
    orbitSize = next->OrbitSize(finishJD);
    minValidDate = startJD;
    maxValidDate = finishJD;
}

double MergeEllipseBodyMath::Theta(double t) const {
    return MathEx::Spline(0, angle, angleSpeed1, angleSpeed2, finishJD - startJD, t);
}

Vector3D MergeEllipseBodyMath::GetPosition(double jd) {
    if (jd < startJD) return TrajectoryMath::RelativePosition(*from, *parent, jd);
    if (jd >= finishJD) return TrajectoryMath::RelativePosition(*next, *parent, jd);
    const double T = finishJD - startJD;
    const double t = jd - startJD;
    double theta = Theta(t);
    double r = 0;
    if (E != 0) {
        const double m = std::min(A / h1, T);
        // Turns the cubic's swept angle into an even progress value that runs from 0 to T.
        const double g = T * theta / angle;
        double e = E, a = A;
        // Early on the ellipse grows out of a circle of radius h1: at g = 0, e is 0 and a is h1;
        // at g = m they reach E and A.
        if (m > g) {
            e = g * E / m;
            a = g * A / m + (1 - g / m) * h1;
        }
        // Eccentric anomaly, ending at Fi0 when g = T. The next lines turn it into the true
        // anomaly and the distance.
        const double sigma = Fi0 - (1 - g / T) * angle0;
        const double nu = std::atan2(std::sqrt(1 - e * e) * a * std::sin(sigma), a * std::cos(sigma) - e * a);
        r = a * (1 - e * e) / (1 + e * std::cos(nu));
        // Measured back from the finish, so theta ends at angle. atan2 drops whole turns, which
        // makes no difference to the rotation.
        theta = nu + angle - Fi;
    } else {
        const double lo = std::min(h1, h2), hi = std::max(h1, h2);
        // Limits the cubic's overshoot: between 2 and 6 the distance stays within 2 to 8.
        r = MathEx::clamp(MathEx::Spline(h1, h2, dh1, dh2, T, t), lo, hi + (hi - lo) / 2);
    }
    const double w = TrajectoryMath::BlendWeight(t / T);
    // Start direction and axis tilt together from the first plane to the last, staying
    // perpendicular.
    const QuaternionD q = QuaternionD::Slerp(QuaternionD::identity(), axisCorr, w);
    return (QuaternionD::AngleAxis(theta, q * n1) * (q * p1)) * r;
}

double MergeEllipseBodyMath::OrbitPeriod(double jd) {
    // The speed is differenced over 0.001 day, so a date within half of that from either end is
    // left to the neighbour. In between, a swing of 0.01 radians over the window gives a period of
    // 0.63 days.
    if (jd - 0.0005 < startJD) return from->OrbitPeriod(jd);
    if (jd + 0.0005 > finishJD) return next->OrbitPeriod(jd);
    const double t = jd - startJD;
    return kTwoPi * 0.001 / std::fabs(Theta(t - 0.0005) - Theta(t + 0.0005));
}

} // namespace Morvane::Astronomy
