/*
 * Solves an ellipse from an apsis and a second point, then turns the apsis direction about a fixed
 * axis to place the body. The constructor does the solving, and GetPosition only evaluates the
 * result.
 */
#include "astronomy/bodies/TwoPointEllipseBodyMath.h"

#include <cmath>
#include <numbers>

#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
}

TwoPointEllipseBodyMath::TwoPointEllipseBodyMath(const Vector3D& apsis, const Vector3D& pt, double apsisJD,
                                                 double ptJD) {
    C = Vector3D(0, 1, 0) * ((apsis.y + pt.y) / 2);
    X1 = apsis - C;
    X2 = pt - C;
    JD1 = apsisJD;
    JD2 = ptJD;
    d1 = X1.magnitude();
    d2 = X2.magnitude();
    X1 = X1.normalized();
    X2 = X2.normalized();
    fi = Vector3D::Angle(X1, X2);
    const double sign = ptJD > apsisJD ? 1.0 : (ptJD < apsisJD ? -1.0 : 0.0);
    axis = Vector3D::Cross(X1, X2).normalized() * sign;
    // Keeps the axis pointing down. Flipping it means going the other way round, so a 90 degree
    // arc becomes 270 and still ends at the point.
    if (axis.y > 0) {
        axis = -axis;
        fi = kTwoPi - fi;
    }
    const double c = std::cos(fi);
    // Solves the polar equation for radius d1 at angle 0 and d2 at fi. With d1 = 2, d2 = 3 and fi
    // = 90 degrees, E is 0.5 and A is 4.
    E = (1 - c) / (d1 / d2 - c) - 1;
    A = d1 / (1 - E);
    orbitPeriod = std::fabs(JD2 - JD1) * kTwoPi / fi;
    orbitSize = d1 / ((1 - E) * (1 - E));
    curvature = 10000;
    valid_ = std::isfinite(orbitPeriod) && orbitPeriod > 0 && std::isfinite(E) && std::isfinite(A);
    if (!valid_)
        Engine::Debug::LogError("TwoPointEllipseBodyMath.ctor: the two points and dates give no ellipse; the model "
                                "stays at the apsis");
}

Vector3D TwoPointEllipseBodyMath::GetPosition(double jd) {
    if (!valid_) return orbitFrame * (X1 * d1 + C);
    const double theta = (jd - JD1) * kTwoPi / orbitPeriod;
    const Vector3D v = QuaternionD::AngleAxis(theta, axis) * X1;
    const double r = A * (1 - E * E) / (1 + E * std::cos(theta));
    return orbitFrame * (v * r + C);
}

} // namespace Morvane::Astronomy
