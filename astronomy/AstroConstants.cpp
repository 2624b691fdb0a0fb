/*
 * Supplies the fixed rotations between astronomical frames and a few conversions. Each rotation is
 * built at its first call and returned by reference, so one can build on another without depending
 * on the order in which source files are initialised. AngleAxis takes radians for QuaternionD and
 * degrees for Engine::Quaternion.
 */
#include "astronomy/AstroConstants.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"

namespace Morvane::Astronomy {

using MathLib::QuaternionD;
using MathLib::Vector3D;

const QuaternionD& AstroConstants::J2000EquatorFrameRotD() {
    // This is 23.439291 degrees in radians, the same tilt as J2000ObliquityDeg.
    static const QuaternionD q = QuaternionD::AngleAxis(0.4090928022894658, Vector3D::right());
    return q;
}

const QuaternionD& AstroConstants::J2000EclipticFrameRotD() {
    static const QuaternionD q = QuaternionD::identity();
    return q;
}

const Engine::Quaternion& AstroConstants::J2000EquatorFrameRot() {
    static const Engine::Quaternion q = Engine::Quaternion::AngleAxis(J2000ObliquityDeg, Engine::Vector3::right());
    return q;
}

const Engine::Quaternion& AstroConstants::J2000EclipticFrameRot() {
    static const Engine::Quaternion q = Engine::Quaternion::identity();
    return q;
}

const QuaternionD& AstroConstants::J2000ToVsop87Rot() {
    static const QuaternionD q = QuaternionD::AngleAxis(-0.409092615629807, Vector3D::right()) *
                                 QuaternionD::AngleAxis(4.799655442984406e-7, Vector3D::forward());
    return q;
}

const QuaternionD& AstroConstants::Vsop87ToJ2000Rot() {
    // Derived from its counterpart, so a change there carries over here.
    static const QuaternionD q = J2000ToVsop87Rot().Inverse();
    return q;
}

const Engine::Quaternion& AstroConstants::GalaxyRotation() {
    // Rotations do not commute, so the order of the factors is part of the value.
    static const Engine::Quaternion q = Engine::Quaternion::AngleAxis(44.47f, Engine::Vector3::up()) *
                                        Engine::Quaternion::AngleAxis(45.16f, Engine::Vector3::right()) *
                                        Engine::Quaternion::AngleAxis(120.9f, Engine::Vector3::forward());
    return q;
}

const Engine::Quaternion& AstroConstants::GalaToScreen() {
    static const Engine::Quaternion q = GalaxyRotation() *
                                        Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up()) *
                                        Engine::Quaternion::AngleAxis(-90.0f, Engine::Vector3::right());
    return q;
}

// For 2001 this gives 2451910.5, the constant J2001.
double AstroConstants::YearToJD(int year) { return AstroDate(year, 1, 1, AstronomyTimeZoneInfo::Utc()).jd; }

float AstroConstants::AUtoKilometers(float au) { return au * static_cast<float>(KmPerAu); }

double AstroConstants::Pericenter(double semiMajorAxis, double eccentricity) {
    // An axis of 1 and an eccentricity of 0.5 give 74798935.35 km; a circle, with 0, gives the
    // full axis.
    return (1.0 - eccentricity) * semiMajorAxis * KmPerAu;
}

} // namespace Morvane::Astronomy
