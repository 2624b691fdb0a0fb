/*
 * Tests QuaternionD and the Matrix4x4Extensions builders, mostly as properties over random
 * rotations from fixed seeds, so a failure can be repeated. Helpers supply unit quaternions and
 * vectors, and a separately written matrix form serves as the reference for rotating a vector.
 * Comparisons often ignore the overall sign, because q and -q turn vectors alike; where the sign
 * or the exact components matter, a test compares them directly. Angles are in radians unless a
 * name or method works in degrees, as the Euler angle readers and EulerDeg do.
 */
#include "math/QuaternionD.h"
#include "math/Matrix4x4Extensions.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

using namespace Morvane::MathLib;

namespace {
constexpr double kPi = std::numbers::pi;

// Meant for unit quaternions: their dot product is 1 or -1 exactly when they describe the same
// rotation.
void ExpectSameRotation(const QuaternionD& a, const QuaternionD& b, double tol) {
    EXPECT_NEAR(std::fabs(QuaternionD::Dot(a, b)), 1.0, tol) << a.ToString("R") << " vs " << b.ToString("R");
}

// Four independent normal values, once normalized, spread evenly over all rotations.
QuaternionD RandomRotation(std::mt19937& g) {
    std::normal_distribution<double> n;
    return QuaternionD(n(g), n(g), n(g), n(g)).normalized();
}

Vector3D RandomVector(std::mt19937& g) {
    std::uniform_real_distribution<double> u(-3, 3);
    return {u(g), u(g), u(g)};
}

// The textbook rotation matrix of a unit quaternion, written independently of the product.
Vector3D MatrixRotate(const QuaternionD& q, const Vector3D& v) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // Holds only for unit length, which RandomRotation provides.
    double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                      {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                      {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
} // namespace

TEST(QuaternionD, HamiltonProductAppliesRightOperandFirst) {
    QuaternionD yaw = QuaternionD::YRotation(kPi / 2), pitch = QuaternionD::XRotation(kPi / 2);
    // Pitch first turns forward to down, then yaw leaves down alone.
    ExpectNear((yaw * pitch) * Vector3D::forward(), Vector3D::down(), 1e-15);
    // Yaw first turns forward to right (left-handed), then pitch leaves right alone.
    ExpectNear((pitch * yaw) * Vector3D::forward(), Vector3D::right(), 1e-15);
    // Writing the vector on the left does not invert the rotation; both orders must agree exactly.
    ExpectNear(Vector3D::forward() * yaw, yaw * Vector3D::forward(), 0);
}

TEST(QuaternionD, RotationEqualsMatrixRotation) {
    std::mt19937 g(7);
    for (int i = 0; i < 200; ++i) {
        QuaternionD q = RandomRotation(g);
        Vector3D v = RandomVector(g);
        ExpectNear(q * v, MatrixRotate(q, v), 1e-12);
    }
}

TEST(QuaternionD, AngleAxisCases) {
    // A zero axis gives the identity instead of dividing by zero, and so does the NaN axis below.
    EXPECT_EQ(QuaternionD::AngleAxis(kPi / 2, Vector3D::zero()).w, 1.0);
    // An axis of length 2 must not change the angle, so it has to be normalized inside.
    ExpectNear(QuaternionD::AngleAxis(kPi / 2, {0, 0, 2}) * Vector3D::right(), Vector3D::up(), 1e-15);
    QuaternionD nanAxis = QuaternionD::AngleAxis(1, {std::nan(""), 0, 0});
    EXPECT_EQ(nanAxis.w, 1.0);
}

TEST(QuaternionD, FromToRotationCases) {
    // Opposite vectors have no unique rotation axis. The result is the identity, not a half turn,
    // so callers cannot rely on reaching the target in this case.
    QuaternionD opposite = QuaternionD::FromToRotation({1, 0, 0}, {-1, 0, 0});
    EXPECT_EQ(opposite.w, 1.0);
    EXPECT_EQ(opposite.x, 0.0);
    ExpectNear(QuaternionD::FromToRotation({1, 0, 0}, {0, 1, 0}) * Vector3D::right(), Vector3D::up(), 1e-15);
    std::mt19937 g(3);
    for (int i = 0; i < 50; ++i) {
        Vector3D u = RandomVector(g).normalized(), v = RandomVector(g).normalized();
        ExpectNear(QuaternionD::FromToRotation(u, v) * u, v, 1e-12);
    }
}

TEST(QuaternionD, LookRotationGivesTheForwardAxis) {
    QuaternionD id = QuaternionD::LookRotation({0, 0, 1}, {0, 1, 0});
    ExpectSameRotation(id, QuaternionD::identity(), 1e-15);
    ExpectNear(QuaternionD::LookRotation({1, 0, 0}) * Vector3D::forward(), Vector3D::right(), 1e-15);
    std::mt19937 g(11);
    for (int i = 0; i < 200; ++i) {
        // The up vector is neither unit length nor perpendicular to forward, so LookRotation has
        // to orthogonalize it.
        Vector3D f = RandomVector(g).normalized(), up = RandomVector(g);
        QuaternionD q = QuaternionD::LookRotation(f, up);
        EXPECT_NEAR(std::sqrt(QuaternionD::Dot(q, q)), 1.0, 1e-12);
        ExpectNear(q * Vector3D::forward(), f, 1e-12);
        // Its up axis lies in the plane of forward and up, on up's side.
        Vector3D qUp = q * Vector3D::up();
        EXPECT_NEAR(Vector3D::Dot(qUp, Vector3D::Cross(f, up).normalized()), 0.0, 1e-12);
        EXPECT_GT(Vector3D::Dot(qUp, up), 0.0);
    }
}

TEST(QuaternionD, SlerpEndpointsFoldingAndLinearBranch) {
    std::mt19937 g(5);
    for (int i = 0; i < 50; ++i) {
        QuaternionD a = RandomRotation(g), b = RandomRotation(g);
        ExpectSameRotation(QuaternionD::Slerp(a, b, 0), a, 1e-12);
        ExpectSameRotation(QuaternionD::Slerp(a, b, 1), b, 1e-12);
        QuaternionD mid = QuaternionD::Slerp(a, b, 0.5);
        // Equal angles on both sides of the midpoint show that the turn is uniform, which the
        // endpoint checks alone would not.
        EXPECT_NEAR(QuaternionD::Angle(a, mid), QuaternionD::Angle(mid, b), 1e-9);
    }
    QuaternionD q = QuaternionD::EulerDeg(10, 20, 30);
    QuaternionD negated = q * -1.0;
    // Both inputs are the same rotation with opposite signs. Without folding, the halves would
    // cancel to zero; with it, q comes back unchanged.
    QuaternionD folded = QuaternionD::Slerp(q, negated, 0.5);
    EXPECT_NEAR(folded.x, q.x, 1e-15);
    EXPECT_NEAR(folded.w, q.w, 1e-15);
    // Dot 0.9999999: linear weights, not renormalized.
    QuaternionD a(0, 0, 0, 1), b(0, std::sqrt(1 - 0.9999999 * 0.9999999), 0, 0.9999999);
    QuaternionD lin = QuaternionD::Slerp(a, b, 0.25);
    EXPECT_DOUBLE_EQ(lin.w, 0.75 + 0.25 * 0.9999999);
    EXPECT_DOUBLE_EQ(lin.y, 0.25 * b.y);
}

TEST(QuaternionD, SlerpAbsTurnsByTheNonNegativeRelativeAngle) {
    QuaternionD a = QuaternionD::identity(), b = QuaternionD::ZRotation(1.5 * kPi);
    // Half of the folded turn of -0.5 pi is -0.25 pi, whereas halving the unfolded angle would
    // give 0.75 pi.
    QuaternionD half = QuaternionD::SlerpAbs(a, b, 0.5);
    // The relative angle 1.5 pi is brought to -0.5 pi, then made non-negative about -z.
    ExpectSameRotation(half, QuaternionD::ZRotation(-0.25 * kPi), 1e-12);
    ExpectSameRotation(QuaternionD::SlerpAbs(a, b, 1), b, 1e-12);
}

TEST(QuaternionD, EulerRadIsYawPitchRollProduct) {
    std::mt19937 g(13);
    std::uniform_real_distribution<double> u(-3, 3);
    for (int i = 0; i < 100; ++i) {
        double p = u(g), y = u(g), r = u(g);
        QuaternionD e = QuaternionD::EulerRad(p, y, r);
        // Read from the right: roll about z first, then pitch about x, then yaw about y.
        QuaternionD product = QuaternionD::YRotation(y) * QuaternionD::XRotation(p) * QuaternionD::ZRotation(r);
        ExpectSameRotation(e, product, 1e-12);
        // Comparing a component also fixes the sign, which ExpectSameRotation leaves open.
        EXPECT_NEAR(e.x, product.x, 1e-12);
    }
}

TEST(QuaternionD, EulerAnglesDInvertsEulerRad) {
    std::mt19937 g(17);
    // Pitch stays short of 90 degrees, where yaw and roll turn about the same axis and cannot be
    // told apart. The other two stay within half a turn, so the angles read back are the ones put
    // in.
    std::uniform_real_distribution<double> half(-89.9, 89.9), full(-179.9, 179.9);
    for (int i = 0; i < 200; ++i) {
        Vector3D e(half(g), full(g), full(g));
        Vector3D back = QuaternionD::EulerDeg(e.x, e.y, e.z).eulerAnglesD();
        ExpectNear(back, e, 1e-9);
    }
    ExpectNear(QuaternionD::EulerDeg(10, 20, 30).eulerAnglesD(), {10, 20, 30}, 1e-12);
    QuaternionD q;
    // With an argument eulerAnglesD sets the rotation from degrees; without one it reads them.
    q.eulerAnglesD({5, -40, 170});
    ExpectNear(q.eulerAnglesD(), {5, -40, 170}, 1e-12);
}

TEST(QuaternionD, EngineEulerPathReadsZeroTo360) {
    QuaternionD q = QuaternionD::EulerDeg(0, 270, 0);
    // The same rotation reads as -90 here and as 270 through eulerAngles, so the two readings must
    // not be compared directly.
    EXPECT_NEAR(q.eulerAnglesD().y, -90.0, 1e-12);
    Vector3D e = q.eulerAngles();
    EXPECT_NEAR(e.y, 270.0, 1e-3);
    EXPECT_NEAR(e.x, 0.0, 1e-3);
    QuaternionD set;
    set.eulerAngles({0, 270, 0});
    ExpectSameRotation(set, q, 1e-6);
}

TEST(QuaternionD, GetAxisAngleCases) {
    Vector3D axis;
    double angle;
    // No turn means no axis; +z with angle 0 is the agreed answer.
    QuaternionD::identity().GetAxisAngle(axis, angle);
    ExpectNear(axis, {0, 0, 1}, 0);
    EXPECT_EQ(angle, 0.0);
    // Built from the half angle 0.75 pi, a turn of 1.5 pi. GetAxisAngle folds it to -0.5 pi about
    // +z, and the Abs form flips both axis and angle to keep the angle non-negative.
    QuaternionD q(0, 0, std::sin(0.75 * kPi), std::cos(0.75 * kPi));
    q.GetAxisAngle(axis, angle);
    ExpectNear(axis, {0, 0, 1}, 1e-15);
    EXPECT_NEAR(angle, -0.5 * kPi, 1e-12);
    q.GetAxisAngleAbs(axis, angle);
    ExpectNear(axis, {0, 0, -1}, 1e-15);
    EXPECT_NEAR(angle, 0.5 * kPi, 1e-12);
    QuaternionD(0.6, 0, 0, 0.8).GetAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 2 * std::acos(0.8), 1e-15);
}

TEST(QuaternionD, InverseFormsAndAngle) {
    QuaternionD q(0, 0, 0, 2);
    // The static form only conjugates, leaving w at 2. The member form also divides by the squared
    // length: 2 / 4 = 0.5. They agree for unit quaternions only.
    EXPECT_EQ(QuaternionD::Inverse(q).w, 2.0);
    EXPECT_EQ(q.Inverse().w, 0.5);
    QuaternionD r(0.1, 0.2, 0.3, 0.4);
    QuaternionD unit = r * r.Inverse();
    EXPECT_NEAR(unit.w, 1.0, 1e-15);
    EXPECT_NEAR(unit.x, 0.0, 1e-15);
    EXPECT_NEAR(QuaternionD::Angle(QuaternionD::identity(), QuaternionD::YRotation(0.5)), 0.5, 1e-12);
    // Negating a quaternion must not change the measured angle.
    EXPECT_NEAR(QuaternionD::Angle(QuaternionD::identity(), QuaternionD::YRotation(0.5) * -1.0), 0.5, 1e-12);
}

TEST(QuaternionD, HandednessConversionsAgree) {
    std::mt19937 g(19);
    for (int i = 0; i < 50; ++i) {
        QuaternionD q = RandomRotation(g);
        ExpectSameRotation(QuaternionD::Rh2Lh(q), QuaternionD::Rh2Lh2(q), 1e-5);
    }
    QuaternionD r = QuaternionD::Rh2Lh2({0.1, 0.2, 0.3, 0.9});
    // This conversion negates y and z.
    EXPECT_EQ(r.y, -0.2);
    EXPECT_EQ(r.z, -0.3);
}

TEST(QuaternionD, SetVerticalKeepsForwardAndLevelsUp) {
    std::mt19937 g(23);
    // Neither unit length nor perpendicular to the rotations' forward axes, so both methods must
    // cope with a general vector.
    Vector3D UP(0.1, 1, -0.2);
    for (int i = 0; i < 50; ++i) {
        QuaternionD q = RandomRotation(g);
        QuaternionD r = QuaternionD::SetVertical(q, UP);
        ExpectNear(r * Vector3D::forward(), q * Vector3D::forward(), 1e-9);
        Vector3D f = q * Vector3D::forward();
        // Removing the part of UP that lies along forward leaves the direction closest to UP that
        // an up axis can take.
        Vector3D n = (UP - f * Vector3D::Dot(UP, f)).normalized();
        Vector3D up = r * Vector3D::up();
        // Either direction along n is accepted for SetVertical; SetUp below must also point to
        // UP's side.
        EXPECT_NEAR(std::fabs(Vector3D::Dot(up, n)), 1.0, 1e-9);
        // SetUp keeps forward too and turns up toward the given vector.
        QuaternionD s = QuaternionD::SetUp(q, UP);
        ExpectNear(s * Vector3D::forward(), f, 1e-9);
        EXPECT_GT(Vector3D::Dot(s * Vector3D::up(), UP), 0.0);
    }
}

TEST(QuaternionD, TextAndConversions) {
    EXPECT_EQ(QuaternionD::identity().ToString(), "(0.0000, 0.0000, 0.0000, 1.0000)");
    Engine::Quaternion f = static_cast<Engine::Quaternion>(QuaternionD(0.1, 0, 0, 1));
    EXPECT_EQ(f.x, 0.1f);
    QuaternionD back = f;
    // Widening keeps the rounded float value, so it equals 0.1f and not the double 0.1.
    EXPECT_EQ(back.x, static_cast<double>(0.1f));
    Vector3D rotated = QuaternionD::YRotation(kPi / 2) * Engine::Vector3(0, 0, 1);
    ExpectNear(rotated, Vector3D::right(), 1e-15);
}

TEST(Matrix4x4Extensions, BuildersAndDecompositions) {
    Engine::Quaternion q = static_cast<Engine::Quaternion>(QuaternionD::EulerDeg(20, 30, 40));
    Engine::Quaternion back = Matrix4x4Extensions::CalcRotation(Matrix4x4Extensions::Rotation(q));
    // Components are compared directly, so the sign must survive the trip through the matrix as
    // well.
    EXPECT_NEAR(back.x, q.x, 1e-6f);
    EXPECT_NEAR(back.y, q.y, 1e-6f);
    EXPECT_NEAR(back.z, q.z, 1e-6f);
    EXPECT_NEAR(back.w, q.w, 1e-6f);
    Engine::Matrix4x4 t = Matrix4x4Extensions::Translation({1, 2, 3});
    Engine::Vector3 p = Matrix4x4Extensions::CalcPosition(t);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
    Engine::Vector3 s = Matrix4x4Extensions::CalcScale(Matrix4x4Extensions::Scaling({2, 3, 4}));
    EXPECT_EQ(s.y, 3);
    EXPECT_EQ(Matrix4x4Extensions::Scaling(5).m22, 5);
    Engine::Matrix4x4 shear = Matrix4x4Extensions::ShearingZ(0.5f, 2);
    Engine::Vector4 v = shear * Engine::Vector4(2, 3, 1, 1);
    // z gains 0.5 times x and 2 times y: 1 + 1 + 6 = 8.
    EXPECT_FLOAT_EQ(v.z, 1 + 0.5f * 2 + 2 * 3);
    Engine::Matrix4x4 f = Matrix4x4Extensions::PerspectiveOffCenter(-1, 1, -1, 1, 1, 3);
    EXPECT_FLOAT_EQ(f.m00, 1);
    // With near 1 and far 3 the depth terms are -(3 + 1) / (3 - 1) = -2 and -2 * 3 * 1 / (3 - 1) =
    // -3. The -1 in m32 puts -z into w for the perspective divide.
    EXPECT_FLOAT_EQ(f.m22, -2);
    EXPECT_FLOAT_EQ(f.m23, -3);
    EXPECT_FLOAT_EQ(f.m32, -1);
    EXPECT_FLOAT_EQ(f.m33, 0);
}
