/*
 * Checks the double and integer vector types on lengths, angles, distances, equality, text, hashes
 * and conversions. The types differ on purpose-built points: Vector2D cuts off small lengths and
 * measures angles in degrees, while Vector3D has no such cutoff and uses radians. Vector2D,
 * Vector3D and Vector4D compare with a tolerance, so tests that need exact values compare single
 * components instead of whole vectors.
 */
#include "math/Vector2D.h"
#include "math/Vector2I.h"
#include "math/Vector3D.h"
#include "math/Vector4D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Morvane::MathLib;

TEST(Vector3D, NormalizedHasNoSmallLengthThreshold) {
    // A zero vector stays zero; dividing by its length would give NaN.
    EXPECT_EQ(Vector3D(0, 0, 0).normalized().sqrMagnitude(), 0.0);
    Vector3D tiny = Vector3D(0.000005, 0, 0).normalized();
    EXPECT_DOUBLE_EQ(tiny.x, 1.0);
    // The square of 1e-150 is 1e-300, which a double still holds, so the length is not lost to
    // underflow.
    Vector3D veryTiny = Vector3D::Normalize(Vector3D(1e-150, 0, 0));
    EXPECT_DOUBLE_EQ(veryTiny.x, 1.0);
    Vector3D n = Vector3D(3, 4, 12).normalized();
    EXPECT_NEAR(n.magnitude(), 1.0, 1e-15);
    // 9 + 16 + 144 = 169, so the length is 13.
    EXPECT_DOUBLE_EQ(n.y, 4.0 / 13.0);
}

TEST(Vector2D, NormalizeCollapsesBelowEngineEpsilon) {
    // The same length of 0.000005 that Vector3D scales up to 1 collapses to zero here.
    Vector2D v = Vector2D(0.000005, 0).normalized();
    EXPECT_EQ(v.x, 0.0);
    EXPECT_EQ(v.y, 0.0);
    Vector2D u(3, 4);
    u.Normalize();
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, 0.8);
}

TEST(Vector3D, AngleCases) {
    // A zero vector has no direction; the angle is then defined as 0 instead of NaN.
    EXPECT_EQ(Vector3D::Angle({0, 0, 0}, {1, 0, 0}), 0.0);
    EXPECT_EQ(Vector3D::Angle({1, 0, 0}, {0, 0, 0}), 0.0);
    EXPECT_NEAR(Vector3D::Angle({1, 0, 0}, {0, 1, 0}), std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(Vector3D::Angle({1, 0, 0}, {-1, 0, 0}), std::numbers::pi, 1e-15);
    EXPECT_NEAR(Vector3D::Angle({2, 0, 0}, {1, 1, 0}), std::numbers::pi / 4, 1e-15);
    // Vector2D answers in degrees, unlike the radians above, so the two results cannot be mixed.
    EXPECT_NEAR(Vector2D::Angle({1, 0}, {0, 1}), 90.0, 1e-4);
}

TEST(Vector3D, AngleStaysAccurateForTinyAngles) {
    // The cosine of 1e-8 is 1 - 5e-17, which rounds to exactly 1 in a double. An angle taken from
    // the arc cosine of the dot product would be 0, so the method must also use the part that
    // holds the sine.
    const double a = 1e-8;
    Vector3D from(1, 0, 0), to(std::cos(a), std::sin(a), 0);
    EXPECT_NEAR(Vector3D::Angle(from, to), a, 1e-20);
    Vector4D f4(1, 0, 0, 0), t4(std::cos(a), 0, 0, std::sin(a));
    EXPECT_NEAR(Vector4D::Angle(f4, t4), a, 1e-20);
}

TEST(Vector3D, SignedAngleFollowsTheAxis) {
    const double half = std::numbers::pi / 2;
    EXPECT_NEAR(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), half, 1e-15);
    EXPECT_NEAR(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -half, 1e-15);
    // This axis is at right angles to the cross product (0, 0, 1), so it gives no sign; the angle
    // then counts as positive.
    EXPECT_NEAR(Vector3D::SignedAngle({1, 0, 0}, {0, 1, 0}, {1, 0, 0}), half, 1e-15);
    EXPECT_EQ(Vector2D::SignedAngle({1, 0}, {2, 0}), 0.0);
    EXPECT_LT(Vector2D::SignedAngle({0, 1}, {1, 0}), 0.0);
}

TEST(Vector3D, DistanceToSegment) {
    // The rows put the nearest point inside the segment, at its start, on a segment of zero length
    // and past its end. In the last, (5, 2) is nearest to (3, 0), giving sqrt(4 + 4); the endless
    // line would give 2.
    struct Case {
        Vector3D p, a, b;
        double expected;
    } cases[] = {
        {{0, 1, 0}, {-1, 0, 0}, {1, 0, 0}, 1.0},
        {{0, 1, 0}, {2, 0, 0}, {3, 0, 0}, std::sqrt(5.0)},
        {{0, 1, 0}, {0, 0, 0}, {0, 0, 0}, 1.0},
        {{5, 2, 0}, {0, 0, 0}, {3, 0, 0}, std::sqrt(8.0)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3D::DistanceToSegment(c.p, c.a, c.b), c.expected, 1e-15);
        EXPECT_NEAR(Vector4D::DistanceToSegment(Vector4D(c.p), Vector4D(c.a), Vector4D(c.b)), c.expected, 1e-15);
    }
}

TEST(Vector3D, TolerantEquality) {
    EXPECT_TRUE(Vector3D(1, 2, 3) == Vector3D(1.000001, 2, 3));
    EXPECT_FALSE(Vector3D(1, 2, 3) != Vector3D(1.000001, 2, 3));
    EXPECT_FALSE(Vector3D(1, 2, 3) == Vector3D(1.0001, 2, 3));
    EXPECT_TRUE(Vector3D(1, 2, 3) != Vector3D(1.0001, 2, 3));
    // With NaN both operators answer false, so != is not simply the negation of ==.
    Vector3D nan(std::nan(""), 0, 0);
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan != nan);
    EXPECT_TRUE(Vector2D(1, 2) == Vector2D(1.000001, 2));
    EXPECT_FALSE(Vector4D(1, 2, 3, 4) == Vector4D(1, 2, 3, 4.0001));
}

TEST(Vector3D, TextForms) {
    EXPECT_EQ(Vector3D(1, 2, 3).ToString(), "(1.0000, 2.0000, 3.0000)");
    EXPECT_EQ(Vector3D(-0.5, 1.23456, 2.00004).ToString(), "(-0.5000, 1.2346, 2.0000)");
    // Exact binary halves round away from zero.
    EXPECT_EQ(Vector3D(0.125, 0.375, -0.125).ToString("F2"), "(0.13, 0.38, -0.13)");
    EXPECT_EQ(Vector3D(1.5, 2, 3).ToString("F1"), "(1.5, 2.0, 3.0)");
    EXPECT_EQ(Vector4D(1, 2, 3, 4).ToString(), "(1.0000, 2.0000, 3.0000, 4.0000)");
    EXPECT_EQ(Vector2D(0.25, 1e-5).ToString(""), "(0.25, 1E-05)");
    EXPECT_EQ(Vector2I(1, 2).ToString(), "(1, 2)");
    // D3 pads the digits to three and leaves the sign out of the count.
    EXPECT_EQ(Vector2I(1, -2).ToString("D3"), "(001, -002)");
}

TEST(Vector3D, DivisionByZeroGivesInfinities) {
    Vector3D v = Vector3D(2, 4, 6) / 0.0;
    EXPECT_TRUE(std::isinf(v.x) && std::isinf(v.y) && std::isinf(v.z));
    EXPECT_GT(v.x, 0);
}

TEST(Vector3D, CrossIsLeftHandedEngineFormula) {
    Vector3D c = Vector3D::Cross(Vector3D::right(), Vector3D::up());
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.z, 1);
    // orthogonal is perpendicular to its source.
    Vector3D v(0.3, -2, 7);
    EXPECT_NEAR(Vector3D::Dot(v, v.orthogonal()), 0.0, 1e-12);
    EXPECT_EQ(Vector3D(1, -1, 1).orthogonal().sqrMagnitude(), 0.0);
}

TEST(Vector3D, HashFollowsTheDoublePattern) {
    // +0 and -0 hash alike, NaN like +infinity.
    EXPECT_EQ(Vector3D(0, 0, 0).GetHashCode(), Vector3D(-0.0, 0, -0.0).GetHashCode());
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Vector3D(std::nan(""), 0, 0).GetHashCode(), Vector3D(inf, 0, 0).GetHashCode());
    // 1.0 is 0x3FF00000_00000000.
    EXPECT_EQ(Vector3D(1, 0, 0).GetHashCode(), 0x3FF00000);
    // The hash of y is shifted left by two before it is combined, so swapping x and y changes the
    // result. The shift is done unsigned because it reaches the sign bit.
    EXPECT_EQ(Vector2D(0, 1).GetHashCode(), static_cast<int32_t>(0x3FF00000u << 2));
    // The integer type combines without a shift: 6 xor 3 is 110 xor 011 = 101, or 5.
    EXPECT_EQ(Vector2I(6, 3).GetHashCode(), 5);
}

TEST(Vector2I, ArithmeticWrapsAndConversionsTruncate) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Adding 1 to the largest value must wrap to it, and negating it gives itself.
    Vector2I big(2147483647, -2147483647 - 1);
    Vector2I sum = big + Vector2I(1, 0);
    EXPECT_EQ(sum.x, -2147483647 - 1);
    EXPECT_EQ((-big).y, -2147483647 - 1);
    // Conversion cuts towards zero, so -1.9 becomes -1 and not -2 as rounding down would give.
    EXPECT_EQ(Vector2I(Engine::Vector2(1.9f, -1.9f)), Vector2I(1, -1));
    EXPECT_EQ(Vector2I(Engine::Vector3(2.5f, 3.5f, 9.0f)), Vector2I(2, 3));
    EXPECT_EQ(Vector2I::Scale({2, 3}, {4, 5}), Vector2I(8, 15));
}

TEST(Vector3D, EngineConversionsRoundAndWiden) {
    Vector3D d(0.1, 1e-10, 3);
    auto f = static_cast<Engine::Vector3>(d);
    EXPECT_EQ(f.x, 0.1f);
    Vector3D back = f;
    // Widening does not bring back the digits lost in the float, so the result equals 0.1f and not
    // 0.1.
    EXPECT_EQ(back.x, static_cast<double>(0.1f));
    Vector3D fromV2 = Engine::Vector2(1, 2);
    EXPECT_EQ(fromV2.z, 0.0);
    Vector4D v4 = Engine::Vector3(1, 2, 3);
    EXPECT_EQ(v4.w, 0.0);
    EXPECT_EQ(static_cast<Vector3D>(Vector4D(1, 2, 3, 4)).z, 3.0);
    Vector2D v2 = Vector3D(1, 2, 3);
    EXPECT_EQ(static_cast<Vector3D>(v2).z, 0.0);
}

TEST(Vector2D, ReflectPerpendicularMinMaxAndComponentOps) {
    // v - 2 (v . n) n with v . n = -1 gives (1, -1) + (0, 2) = (1, 1).
    Vector2D r = Vector2D::Reflect({1, -1}, {0, 1});
    EXPECT_EQ(r, Vector2D(1, 1));
    // A quarter turn counterclockwise: (x, y) becomes (-y, x).
    EXPECT_EQ(Vector2D::Perpendicular({1, 2}), Vector2D(-2, 1));
    EXPECT_EQ(Vector2D::Min({1, 5}, {3, 2}), Vector2D(1, 2));
    EXPECT_EQ(Vector2D::Max({1, 5}, {3, 2}), Vector2D(3, 5));
    EXPECT_EQ(Vector2D(6, 8) / Vector2D(2, 4), Vector2D(3, 2));
    EXPECT_EQ(Vector2D(6, 8) * Vector2D(2, 4), Vector2D(12, 32));
    EXPECT_TRUE(std::isinf(Vector2D::positiveInfinity().x));
}
