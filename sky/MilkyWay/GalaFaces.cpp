/*
 * Converts between directions in the Milky Way box, texture coordinates on its six faces, and
 * galactic longitude and latitude. Direction and FaceOf are inverses built on the same face
 * position, rotation and inset, so a change to one must be matched in the other. ToGalactic and
 * FromGalactic share one set of axes, computed on first use from GalaRotation.
 */
#include "sky/MilkyWay/GalaFaces.h"

#include "sky/Utils/SkyUtils.h"

#include <cmath>
#include <numbers>

namespace Morvane::Sky {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Outward normals and the local x axis of each face, in child order.
// clang-format off
const std::array<MathLib::Vector3D, 6> kNormals = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
// Each entry is at right angles to the normal with the same index, as FaceRotation needs.
const std::array<MathLib::Vector3D, 6> kAcross = {{{0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}};
// clang-format on

// The galactic axes in the box: towards the centre, towards l = 90 degrees, the pole.
struct Axes {
    MathLib::Vector3D centre, l90, pole;
};

const Axes& GalacticAxes() {
    static const Axes axes = [] {
        // Undoes the box's rotation, taking sky directions into the box. The right ascensions are
        // divided by 15 to turn degrees into hours.
        const MathLib::QuaternionD inv = MathLib::QuaternionD::Inverse(GalaFaces::GalaRotation());
        // J2000 directions of the galactic centre, of l = 90 degrees and of the north galactic pole.
        const MathLib::Vector3D c = inv * SkyUtils::RaDecToWorld(266.404988 / 15.0, -28.936178);
        const MathLib::Vector3D p = inv * SkyUtils::RaDecToWorld(192.859481 / 15.0, 27.128251);
        const MathLib::Vector3D l = inv * SkyUtils::RaDecToWorld(318.004384 / 15.0, 48.329884);
        // The published directions agree to a few arcseconds; made exactly orthonormal about the pole.
        const MathLib::Vector3D pole = p.normalized();
        // The pole is kept as it is; the centre loses its part along the pole, and l90 its parts
        // along both.
        const MathLib::Vector3D centre = (c - pole * MathLib::Vector3D::Dot(c, pole)).normalized();
        const MathLib::Vector3D l90 =
            (l - pole * MathLib::Vector3D::Dot(l, pole) - centre * MathLib::Vector3D::Dot(l, centre)).normalized();
        return Axes{centre, l90, pole};
    }();
    return axes;
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

const MathLib::QuaternionD& GalaFaces::GalaRotation() {
    // The rightmost turn acts first, so the order of the factors matters.
    static const MathLib::QuaternionD q = MathLib::QuaternionD::AngleAxis(209.80771 * kDeg, {0, 0, 1}) *
                                          MathLib::QuaternionD::AngleAxis(180.0 * kDeg, {1, 0, 0}) *
                                          MathLib::QuaternionD::AngleAxis(-3.5 * kDeg, {1, 0, 0});
    return q;
}

MathLib::Vector3D GalaFaces::FacePosition(int face) { return kNormals[face] * kHalfSize; }

// Local y points inwards, to the middle of the box, and local x follows kAcross. For face 0, y is
// (-1, 0, 0) and z is (0, 0, 1) x (-1, 0, 0) = (0, -1, 0).
MathLib::QuaternionD GalaFaces::FaceRotation(int face) {
    const MathLib::Vector3D y = -kNormals[face];
    const MathLib::Vector3D z = MathLib::Vector3D::Cross(kAcross[face], y);
    return MathLib::QuaternionD::LookRotation(z, y);
}

MathLib::Vector3D GalaFaces::Direction(int face, double u, double v, double inset) {
    // The face spans u from inset to 1 - inset: with 1/32, u = 1/32 gives x = -1024 and u = 31/32
    // gives 1024. Coordinates in the border look slightly past the edge.
    const double span = 1.0 - 2.0 * inset;
    const double x = ((u - inset) / span * 2.0 - 1.0) * kHalfSize;
    const double z = ((v - inset) / span * 2.0 - 1.0) * kHalfSize;
    return (FacePosition(face) + FaceRotation(face) * MathLib::Vector3D(x, 0, z)).normalized();
}

bool GalaFaces::FaceOf(const MathLib::Vector3D& d, double inset, int& face, double& u, double& v) {
    double best = 0;
    face = -1;
    for (int i = 0; i < 6; ++i) {
        const double k = MathLib::Vector3D::Dot(d, kNormals[i]);
        // The strict test leaves face at -1 for the zero vector and gives ties to the lower index.
        if (k > best) best = k, face = i;
    }
    if (face < 0) return false;
    // Stretches d to the face plane, so d need not be a unit vector. For (2, 1, 0), face 0 is hit
    // at (1024, 512, 0); local z is -512, and with no inset v is 0.25.
    const MathLib::Vector3D onFace = d * (kHalfSize / best) - FacePosition(face);
    const MathLib::Vector3D local = MathLib::QuaternionD::Inverse(FaceRotation(face)) * onFace;
    const double span = 1.0 - 2.0 * inset;
    u = inset + Clamp((local.x / kHalfSize + 1.0) / 2.0, 0, 1) * span;
    v = inset + Clamp((local.z / kHalfSize + 1.0) / 2.0, 0, 1) * span;
    return true;
}

void GalaFaces::ToGalactic(const MathLib::Vector3D& d, double& l, double& b) {
    const Axes& a = GalacticAxes();
    const MathLib::Vector3D n = d.normalized();
    // Rounding can push the product just past 1, where asin gives no number.
    b = std::asin(Clamp(MathLib::Vector3D::Dot(n, a.pole), -1, 1)) / kDeg;
    l = std::atan2(MathLib::Vector3D::Dot(n, a.l90), MathLib::Vector3D::Dot(n, a.centre)) / kDeg;
    if (l < 0) l += 360.0;
}

MathLib::Vector3D GalaFaces::FromGalactic(double l, double b) {
    const Axes& a = GalacticAxes();
    const double cb = std::cos(b * kDeg);
    return (a.centre * (cb * std::cos(l * kDeg)) + a.l90 * (cb * std::sin(l * kDeg)) + a.pole * std::sin(b * kDeg))
        .normalized();
}

} // namespace Morvane::Sky
