/*
 * Pins down the conventions of the geometry types with small hand-checkable values: which way a
 * positive turn goes, the order of Euler angles, matrix layout, the depth range of projections,
 * and what degenerate input gives. Rotations are compared by where they send the axes, through
 * RotationErrorDegrees and ExpectSameRotation, and vectors through ExpectNear with a tolerance.
 * Round-trip tests convert to another form and back, then compare the result with the start.
 */
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Geometry/Rect.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector3.h"
#include "platform/Core/Geometry/Vector4.h"

#include <gtest/gtest.h>

#include "VectorAsserts.h"

#include <cmath>
#include <random>

using namespace Engine;

namespace {

using ::ExpectNear;
// Gives two-argument calls a tolerance of 1e-4. The using-declaration above keeps the
// three-argument helper reachable, which this overload would otherwise hide inside the namespace.
void ExpectNear(Vector3 a, Vector3 b) { ::ExpectNear(a, b, 1e-4f); }

// Largest turn, in degrees, between where the two rotations send the three axes
// (chord length; Quaternion::Angle reads 0 below about 0.16 degrees).
float RotationErrorDegrees(const Quaternion& a, const Quaternion& b) {
    float worst = 0.0f;
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        worst = std::fmax(worst, Vector3::Distance(a * axis, b * axis));
    // For a small turn the chord on a unit circle is nearly the angle in radians. Large turns read
    // low, 90 degrees giving about 81, but still far above the tolerances used here.
    return worst * Mathf::Rad2Deg;
}

// Comparing moved axes accepts q and -q as equal, since both are the same rotation; comparing x,
// y, z and w would not.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolDeg = 0.01f) {
    EXPECT_LT(RotationErrorDegrees(a, b), tolDeg) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST(Vector3, ApproximateEqualityUsesSquaredDistance) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1, 2, 3.000009f)); // distance 9e-6 < 1e-5
    EXPECT_FALSE(a == Vector3(1, 2, 3.00002f)); // distance 2e-5
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1));
    EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 1e-4f));
}

// EXPECT_EQ on vectors goes through their approximate operator==, while on plain floats it is
// exact.
TEST(Vector3, BasicOperations) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    // Too short to have a usable direction, so the result is zero and not (0, 0, 1).
    EXPECT_EQ(Vector3(0, 0, 1e-7f).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3(1, 1, 0)), 45.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 and must not be NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 0, 0), 1.5f), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(2, 0, 0), 1.5f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(2, 0, 4));
    // Projecting onto a zero vector would divide by its squared length, so zero is the agreed
    // answer.
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // The target is 1 away and the step is 3: the move stops at the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // The length is 10, so capping it at 5 halves each component.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Quaternion, PositiveTurnAboutUpTakesForwardToRight) {
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right()) * Vector3::up(), Vector3::forward());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::forward()) * Vector3::right(), Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Rolling 90 about z first takes right to up; pitching 90 about x then takes
    // up to forward; yawing 90 about y then takes forward to right.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    ExpectNear(q * Vector3::right(), Vector3::right());
    // Another order (y, then x, then z) moves the same axis elsewhere.
    Quaternion other = Quaternion::AngleAxis(90, Vector3::forward()) * Quaternion::AngleAxis(90, Vector3::right()) *
                       Quaternion::AngleAxis(90, Vector3::up());
    // The rightmost factor turns first: right goes to back, then up, then left, a distance of 2
    // from where the Euler order leaves it.
    EXPECT_GT(Vector3::Distance(other * Vector3::right(), Vector3::right()), 0.5f);
    // The composition matches the stated product for general angles.
    Quaternion e = Quaternion::Euler(30, 50, 70);
    Quaternion p = Quaternion::AngleAxis(50, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                   Quaternion::AngleAxis(70, Vector3::forward());
    ExpectSameRotation(e, p);
}

TEST(Quaternion, EulerRoundTripsInRange) {
    // Includes pitches close to the poles at 90 and 270, and a turn of 720 that must fold back
    // into one circle.
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30},   {-10, -20, -30}, {80, 190, 350}, {45, 0, 270},
                             {359.5f, 1, 2}, {300, 120, 45}, {89.5f, 30, 10}, {270.5f, 5, 5}, {0, 720, 0}};
    for (Vector3 in : cases) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            EXPECT_GE(c, 0.0f);
            // Strictly below 360: in float, a tiny negative angle such as -1e-6 plus 360 rounds to
            // 360 itself.
            EXPECT_LT(c, 360.0f);
        }
        // Compares rotations, not angles, because different triples can name the same one: 720
        // about y equals 0.
        ExpectSameRotation(Quaternion::Euler(e), q, 0.05f);
    }
    // Negative angles come back in [0, 360).
    ExpectNear(Quaternion::Euler(-10, -20, -30).eulerAngles(), Vector3(350, 340, 330), 1e-3f);
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f);
}

TEST(Quaternion, EulerRoundTripOverManyRotations) {
    // A fixed seed, so that a failing case comes up again on the next run.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    const float nearPoles[] = {89.99f, 90.01f, 269.99f, 270.01f, -89.999f};
    for (int i = 0; i < 3000; ++i) {
        // The first 500 rounds take a pitch next to a pole, 100 for each value, where y and z turn
        // about almost the same axis and precision is hardest to keep.
        Vector3 in(i < 500 ? nearPoles[i % 5] : angle(rng), angle(rng), angle(rng));
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            ASSERT_GE(c, 0.0f);
            ASSERT_LT(c, 360.0f);
        }
        ASSERT_LT(RotationErrorDegrees(Quaternion::Euler(e), q), 0.01f) << in.x << " " << in.y << " " << in.z;
    }
}

TEST(Quaternion, EulerAtGimbalLockStillReproducesRotation) {
    for (float x : {90.0f, -90.0f}) {
        Quaternion q = Quaternion::Euler(x, 40, 25);
        Vector3 e = q.eulerAngles();
        // At a pole the y and z turns share an axis: Euler(90, 40, 25) is the same rotation as
        // Euler(90, 15, 0). So y and z can't be expected back, and just the pitch is checked, with
        // -90 read as 270.
        EXPECT_NEAR(e.x, x > 0 ? 90.0f : 270.0f, 0.05f);
        ExpectSameRotation(Quaternion::Euler(e), q, 0.1f);
    }
}

TEST(Quaternion, LookRotationGivesForwardAxis) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, 1}, {0, 1, 0}, {0, -1, 0}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        // Straight up or down, world up is parallel to the view direction and does not settle the
        // roll, so those two directions skip this part.
        if (std::fabs(d.normalized().y) < 0.99f) {
            // Up stays in the plane of forward and world up, on the upper side.
            Vector3 u = q * Vector3::up();
            EXPECT_GT(u.y, 0.0f);
            // A level right axis means the rotation has no roll.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);
        }
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Quaternion, FromToSlerpRotateTowards) {
    // The last pair points in opposite directions: the cross product is zero and many axes would
    // do, so the test checks where the vector lands and not which axis was taken.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}};
    for (auto& p : pairs) ExpectNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());

    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(90, Vector3::up());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::AngleAxis(30, Vector3::up()));
    // The rotations are 90 degrees apart, so a step of 300 must stop at b.
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 300), b);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);

    float angle;
    Vector3 axis;
    // The axis has length 5 and comes back normalised, (0, 3, 4) / 5 = (0, 0.6, 0.8).
    Quaternion::AngleAxis(70, Vector3(0, 3, 4)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3(0, 0.6f, 0.8f));
    Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
}

TEST(Matrix4x4, LayoutAndProducts) {
    Matrix4x4 t = Matrix4x4::Translate(Vector3(1, 2, 3));
    EXPECT_EQ(t.m03, 1.0f);
    EXPECT_EQ(t[12], 1.0f); // column-major: translation in the last column
    // Call arguments are row then column. The flat index is row + 4 * column, so this element is
    // also t[13].
    EXPECT_EQ(t(1, 3), 2.0f);
    ExpectNear(t.MultiplyPoint(Vector3::zero()), Vector3(1, 2, 3));
    // A direction takes no translation, unlike the point above.
    ExpectNear(t.MultiplyVector(Vector3::one()), Vector3::one());

    Quaternion r = Quaternion::Euler(20, 30, 40);
    Matrix4x4 m = Matrix4x4::TRS(Vector3(1, 2, 3), r, Vector3(2, 3, 4));
    Vector3 p(0.5f, -1, 2);
    // The scale applies first, then the rotation, then the translation; the product below has to
    // match that order.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3(1, 2, 3) + r * Vector3::Scale(Vector3(2, 3, 4), p));
    Matrix4x4 composed =
        Matrix4x4::Translate(Vector3(1, 2, 3)) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(Vector3(2, 3, 4));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed[i], m[i], 1e-5f);
    ExpectSameRotation(m.rotation(), r);
    ExpectNear(m.lossyScale(), Vector3(2, 3, 4));
    // The scales multiply to 2 * 3 * 4 = 24; rotation and translation leave the determinant alone.
    EXPECT_NEAR(m.determinant(), 24.0f, 1e-3f);

    Matrix4x4 rows = Matrix4x4::identity();
    rows.SetRow(2, Vector4(5, 6, 7, 8));
    EXPECT_EQ(rows.m21, 6.0f);
    // The identity's last column (0, 0, 0, 1) with the 8 from row 2 put in.
    EXPECT_EQ(rows.GetColumn(3), Vector4(0, 0, 8, 1));
    EXPECT_EQ(rows.transpose().GetColumn(2), Vector4(5, 6, 7, 8));
}

TEST(Matrix4x4, InverseUndoesAndSingularGivesZero) {
    // The perspective factor makes the last row differ from (0, 0, 0, 1), so an inverse that
    // handles just rotation, scale and translation would fail here.
    Matrix4x4 m = Matrix4x4::TRS(Vector3(-3, 4, 10), Quaternion::Euler(15, 200, -35), Vector3(0.5f, 2, 7)) *
                  Matrix4x4::Perspective(50, 1.5f, 0.1f, 100);
    Matrix4x4 prod = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(prod(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    // Flattening y makes the determinant 0; the answer is the zero matrix, not infinities.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, ProjectionDepthIsZeroAtNearAndOneAtFar) {
    const float n = 0.3f, f = 1000.0f;
    Matrix4x4 persp = Matrix4x4::Perspective(60, 16.0f / 9.0f, n, f);
    // The camera looks along -z, and this -1 puts the distance -z into w. At z = -f the row above
    // gives f, and f / f = 1; at z = -n its two terms cancel to 0.
    EXPECT_FLOAT_EQ(persp.m32, -1.0f);
    EXPECT_FLOAT_EQ(persp.m22, -f / (f - n));
    EXPECT_FLOAT_EQ(persp.m23, -f * n / (f - n));
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -3, 3, n, f);
    for (const Matrix4x4& p : {persp, ortho}) {
        EXPECT_NEAR(p.MultiplyPoint(Vector3(0.1f, 0.1f, -n)).z, 0.0f, 1e-5f);
        EXPECT_NEAR(p.MultiplyPoint(Vector3(1, -1, -f)).z, 1.0f, 1e-5f);
        float mid = p.MultiplyPoint(Vector3(0, 0, -10)).z;
        EXPECT_GT(mid, 0.0f);
        EXPECT_LT(mid, 1.0f);
    }
    // The top edge of the field of view lands on y = 1.
    float y = std::tan(30.0f * Mathf::Deg2Rad) * 5.0f;
    EXPECT_NEAR(persp.MultiplyPoint(Vector3(0, y, -5)).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ortho.MultiplyPoint(Vector3(4, 3, -5)).x, 1.0f, 1e-6f);
}

TEST(Matrix4x4, LookAtPlacesForwardTowardsTarget) {
    Matrix4x4 m = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(1, 1, 5), Vector3::up());
    // Forward is +z here, one unit on from the eye towards the target. The matrix takes local
    // points to the world; it is not a view matrix.
    ExpectNear(m.MultiplyPoint(Vector3::forward()), Vector3(1, 1, 2));
    ExpectNear(m.MultiplyVector(Vector3::right()), Vector3::right());
}

TEST(Color, NamedLerpAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), 3.0f), Color::blue());
    EXPECT_EQ(Color::clear().a, 0.0f);
    Color32 c = Color(1.2f, 0.5f, -1, 1);
    // Channels are clamped and then rounded: 1.2 gives 255, 0.5 * 255 = 127.5 gives 128, and -1
    // gives 0.
    EXPECT_EQ(c, Color32(255, 128, 0, 255));
    Color back = Color32(255, 0, 51, 255);
    EXPECT_EQ(back, Color(1, 0, 0.2f, 1));
    float h, s, v;
    Color::RGBToHSV(Color::HSVToRGB(0.3f, 0.6f, 0.8f), h, s, v);
    EXPECT_NEAR(h, 0.3f, 1e-5f);
    EXPECT_NEAR(s, 0.6f, 1e-5f);
    EXPECT_NEAR(v, 0.8f, 1e-5f);
}

TEST(Rect, EdgesContainsOverlaps) {
    // Arguments are x, y, width and height, so the far corner is (40, 60).
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    EXPECT_FALSE(r.Contains(Vector2(40, 30))); // max edge excluded
    EXPECT_FALSE(r.Contains(Vector2(9.9f, 30)));
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5))); // touching only
    // A negative size spans 5 to 10 on both axes. The plain test rejects (7, 7), and passing true
    // accepts it.
    Rect inv(10, 10, -5, -5);
    EXPECT_FALSE(inv.Contains(Vector2(7, 7)));
    EXPECT_TRUE(inv.Contains(Vector2(7, 7), true));
    // Moves the left edge and keeps the right one: the width grows from 30 to 40 while xMax stays
    // 40.
    r.SetXMin(0);
    EXPECT_EQ(r.width, 40.0f);
    EXPECT_EQ(r.xMax(), 40.0f);
}

} // namespace
