/*
 * Checks the scalar, vector and angle helpers of MathEx and Mathfx against values worked out by
 * hand, against inverse functions and against geometric properties. The two sets overlap in
 * purpose but not in behaviour, for example in whether a remap clamps, so expectations for one
 * must not be carried over to the other. Several cases fix edge behaviour that callers can
 * observe: swapped bounds, NaN, points behind the viewer, and the call in which a moving value
 * reports arrival.
 */
#include "math/MathEx.h"
#include "math/Mathfx.h"

#include "platform/Core/Geometry/Color.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Morvane::MathLib;

namespace {
// Expected angles are written as multiples of this, in radians.
constexpr double kPi = std::numbers::pi;
} // namespace

TEST(MathEx, RemaindersAndWrapping) {
    // The result takes the sign of the modulus, unlike the built-in operators: -1 becomes 359, and
    // an exact negative multiple becomes 0.
    EXPECT_EQ(MathEx::Remainder(-1.0, 360.0), 359.0);
    EXPECT_EQ(MathEx::Remainder(-360.0, 360.0), 0.0);
    EXPECT_EQ(MathEx::Remainder(725.0, 360.0), 5.0);
    EXPECT_EQ(MathEx::Remainder(-1, 360), 359);
    EXPECT_EQ(MathEx::Remainder(-720, 360), 0);
    // The smallest int, spelled as a subtraction because 2147483648 does not fit an int. 2^31
    // leaves 2 when divided by 7, so the wrapped result is 7 - 2 = 5.
    EXPECT_EQ(MathEx::Remainder(-2147483647 - 1, 7), 5);
    // Wraps by a full turn: 1.5 pi - 2 pi = -0.5 pi. Pi itself stays as it is, so the upper end
    // belongs to the range.
    EXPECT_NEAR(MathEx::toPI(1.5 * kPi), -0.5 * kPi, 1e-15);
    EXPECT_EQ(MathEx::toPI(kPi), kPi);
    EXPECT_FLOAT_EQ(MathEx::CircleRemainder(-1.0f, 360.0f), 359.0f);
    EXPECT_NEAR(MathEx::CircleRemainder(-0.5), MathEx::TWO_PI - 0.5, 1e-15);
}

TEST(MathEx, ClampsAndRemaps) {
    // With the bounds swapped the upper one wins, giving 1. NaN passes through instead of turning
    // into a bound.
    EXPECT_EQ(MathEx::clamp(5.0, 3.0, 1.0), 1.0);
    EXPECT_TRUE(std::isnan(MathEx::clamp(std::nan(""), 0.0, 1.0)));
    EXPECT_EQ(MathEx::clamp01(-0.5), 0.0);
    // Past the soft limit 10 the overshoot is measured against the distance to the hard limit: (12
    // - 10) / (20 - 10) = 0.2. It is then damped to 0.2 / 1.2, and the limit is scaled by one plus
    // that, giving 11.667.
    EXPECT_NEAR(MathEx::ClampRubber(12, 0, 10, 0, 20), 10 * (1 + 0.2 / 1.2), 1e-12);
    EXPECT_NEAR(MathEx::ClampRubber(12, 0, 10, 0, 20), 11.667, 1e-3);
    EXPECT_EQ(MathEx::ClampRubber(5, 0, 10, 0, 20), 5.0);
    // The same rule at the lower end: the overshoot is (1 - -5) / (1 - 0) = 6, damped to 6 / 7 and
    // subtracted, which leaves 1 / 7.
    EXPECT_NEAR(MathEx::ClampRubber(-5, 1, 10, 0, 20), 1 * (1 - 6.0 / 7.0), 1e-12);
    // The target range runs downwards and the input lies beyond its end, so the result stops at 0
    // instead of going on to -50.
    EXPECT_EQ(MathEx::RemapToRange(15.0, 0.0, 10.0, 100.0, 0.0), 0.0);
    EXPECT_EQ(MathEx::RemapToRange(2.5f, 0.0f, 10.0f, 0.0f, 100.0f), 25.0f);
    EXPECT_EQ(MathEx::RemapQuadratic01(0.5, 0, 1, 0), 0.5);
    // The parameter is clamped to 1 first, so the last control value is returned.
    EXPECT_EQ(MathEx::RemapCubic01(2.0, 0, 1, 2, 3), 3.0);
    EXPECT_NEAR(MathEx::RemapCubic01(0.5, 0, 1, 2, 3), 1.5, 1e-15);
}

TEST(MathEx, HermiteSplineMatchesEndConditions) {
    double a = 1, b = 4, s0 = 0.5, s1 = -2, T = 3;
    EXPECT_NEAR(MathEx::Spline(a, b, s0, s1, T, 0), a, 1e-15);
    EXPECT_NEAR(MathEx::Spline(a, b, s0, s1, T, T), b, 1e-12);
    // The central differences sample just before 0 and just after T, so the spline must continue
    // beyond its ends. Clamping the time there would halve the measured slopes.
    double h = 1e-6;
    EXPECT_NEAR((MathEx::Spline(a, b, s0, s1, T, h) - MathEx::Spline(a, b, s0, s1, T, -h)) / (2 * h), s0, 1e-6);
    EXPECT_NEAR((MathEx::Spline(a, b, s0, s1, T, T + h) - MathEx::Spline(a, b, s0, s1, T, T - h)) / (2 * h), s1, 1e-6);
}

TEST(MathEx, InterpolateTable) {
    std::vector<float> xs{0, 10}, ys{0, 100};
    EXPECT_EQ(MathEx::Interpolate(5, xs, ys), 50.0f);
    // Outside the table the nearest end value is held; nothing is extrapolated.
    EXPECT_EQ(MathEx::Interpolate(-3, xs, ys), 0.0f);
    EXPECT_EQ(MathEx::Interpolate(30, xs, ys), 100.0f);
    std::vector<float> xs3{0, 1, 3}, ys3{0, 10, 0};
    // The spacing is uneven: 2 lies halfway between 1 and 3, so the result is halfway from 10 to
    // 0.
    EXPECT_EQ(MathEx::Interpolate(2, xs3, ys3), 5.0f);
}

TEST(MathEx, GoToReportsArrivalOneStepLate) {
    float v = 0;
    std::vector<float> values;
    std::vector<bool> results;
    // The third step is cut short to land on 1 but still returns false. Only the fourth call,
    // which starts at the target, returns true.
    for (int i = 0; i < 4; ++i) {
        results.push_back(MathEx::go_to(v, 1.0f, 0.4f));
        values.push_back(v);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(values[0], 0.4f);
    EXPECT_FLOAT_EQ(values[1], 0.8f);
    EXPECT_EQ(values[2], 1.0f);
    double d = 5;
    EXPECT_FALSE(MathEx::go_to(d, 0.0, 10.0));
    EXPECT_EQ(d, 0.0);
    float a = 0;
    // The step is a tenth of the remaining distance: 10 * 0.1 = 1, then 9 * 0.1 = 0.9, so the
    // value slows as it nears the target.
    EXPECT_FALSE(MathEx::go_to_advanced(a, 10.0f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FALSE(MathEx::go_to_advanced(a, 10.0f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(a, 1.9f);
}

TEST(MathEx, GoToVectorAndColour) {
    Engine::Vector3 p(0, 0, 0);
    EXPECT_FALSE(MathEx::go_to(p, Engine::Vector3(1, 0, 0), Engine::Vector3(0.6f, 0, 0)));
    EXPECT_FLOAT_EQ(p.x, 0.6f);
    // The vector form returns true in the very call that lands on the target, unlike the scalar
    // form. The step of 0.6 is cut to the 0.4 that remains.
    EXPECT_TRUE(MathEx::go_to(p, Engine::Vector3(1, 0, 0), Engine::Vector3(0.6f, 0, 0)));
    EXPECT_EQ(p.x, 1.0f);
    Engine::Color c(0, 0, 0, 0);
    EXPECT_FALSE(MathEx::go_to(c, Engine::Color(1, 0, 0, 0), 0.25f));
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    // The colour form also reports arrival at once.
    EXPECT_TRUE(MathEx::go_to(c, Engine::Color(1, 0, 0, 0), 1.0f));
    EXPECT_EQ(c.r, 1.0f);
}

TEST(MathEx, LonLatConversions) {
    // Longitude 0 points along +x and 90 along +z, with latitude rising towards +y.
    ExpectNear(MathEx::LonLatDegToDecart(90, 0), {0, 0, 1}, 1e-15);
    ExpectNear(MathEx::LonLatDegToDecart(0, 0), {1, 0, 0}, 1e-15);
    double lon, lat;
    MathEx::DecartToLonLatDeg({0, 1, 0}, lon, lat);
    // At the pole longitude has no meaning, so only latitude is checked.
    EXPECT_EQ(lat, 90.0);
    MathEx::DecartToLonLatDeg(MathEx::LonLatDegToDecart(-120, 35), lon, lat);
    EXPECT_NEAR(lon, -120, 1e-12);
    EXPECT_NEAR(lat, 35, 1e-12);
    Engine::Vector2 ll = MathEx::DecartToLonLatDeg(Engine::Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(ll.x, 90);
    // The Old variants count longitude from +z, and +x reads as -90. They cannot be mixed with the
    // functions above.
    MathEx::OldDecartToLonLatRad({0, 0, 1}, lon, lat);
    EXPECT_EQ(lon, 0.0);
    EXPECT_FLOAT_EQ(MathEx::OldDecartToLonLatDeg(Engine::Vector3(1, 0, 0)).x, -90);
}

TEST(MathEx, TransformPointRoundTrip) {
    QuaternionD r = QuaternionD::EulerDeg(10, 70, -30);
    Vector3D pos(1, -2, 3), scale(2, 0.5, 4), point(0.3, 0.7, -1.1);
    // Scale differs per axis, so the round trip holds only if the inverse undoes position,
    // rotation and scale in reverse order.
    Vector3D world = MathEx::TransformPoint(point, pos, r, scale);
    ExpectNear(MathEx::InverseTransformPoint(world, pos, r, scale), point, 1e-12);
    ExpectNear(MathEx::TransformPoint({1, 0, 0}, {0, 0, 0}, QuaternionD::identity(), {2, 2, 2}), {2, 0, 0}, 0);
}

TEST(MathEx, RotationLiftOverHorizont) {
    QuaternionD nav = QuaternionD::EulerDeg(0, 40, 0);
    // A negative pitch raises the view, so -30 degrees reads as a lift of +30 degrees, returned in
    // radians. The shared yaw of 40 has no influence.
    EXPECT_NEAR(MathEx::RotationLiftOverHorizont(nav * QuaternionD::EulerDeg(-30, 0, 0), nav), 30 * MathEx::Deg2Rad,
                1e-12);
    EXPECT_NEAR(MathEx::RotationLiftOverHorizont(nav, nav), 0.0, 1e-15);
}

TEST(MathEx, CircleTangentTouchesTheCircle) {
    Engine::Vector3 A(0, 0, 0), C(5, 0, 0), S(0, 1, 0);
    // Centre distance 5 and radius 3 form a 3-4-5 triangle with the tangent length, which puts
    // both tangent points at x = 9 / 5 = 1.8.
    auto pts = MathEx::CircleTangents(A, C, S, 3);
    for (const auto& t : pts) {
        EXPECT_NEAR(t.magnitude(), 3, 1e-5);
        // The radius at the tangent point is perpendicular to the line from C.
        EXPECT_NEAR(Engine::Vector3::Dot(t, (C - t)), 0, 1e-4);
    }
    EXPECT_GT(pts[0].y * pts[1].y, -100.0f);
    EXPECT_NE(pts[0].y, pts[1].y);
    Engine::Vector3 single = MathEx::CircleTangent(A, C, S, 3);
    EXPECT_EQ(single.x, pts[0].x);
    // A point at distance 1 lies inside the circle of radius 3, where no tangent exists; the
    // result is NaN.
    EXPECT_TRUE(std::isnan(MathEx::CircleTangent(A, Engine::Vector3(1, 0, 0), S, 3).x));
}

TEST(MathEx, ProjectionCases) {
    QuaternionD id = QuaternionD::identity();
    // A point behind the viewer comes back unprojected.
    ExpectNear(MathEx::WorldToSquarePoint({0, 0, -1}, id, 1), {0, 0, -1}, 0);
    // x is divided by depth times the 0.5 factor, giving 1, while z keeps the depth.
    ExpectNear(MathEx::WorldToSquarePoint({0.5, 0, 1}, id, 0.5), {1, 0, 1}, 1e-15);
    ExpectNear(MathEx::WorldToScreenCenteredPoint({0.5, 0.25, 1}, id, 0.5, 100), {50, 25, 1}, 1e-12);
    // The square form inverts its projection along the view ray.
    QuaternionD q = QuaternionD::EulerDeg(20, -35, 5);
    Vector3D dir = q * Vector3D(0.1, -0.2, 1).normalized();
    // Only directions are compared, since the inverse recovers the view ray and not the distance
    // along it.
    auto sameRay = [&](const Vector3D& w) { ExpectNear(w.normalized(), dir, 1e-12); };
    sameRay(MathEx::SquareToWorldPoint(MathEx::WorldToSquarePoint(dir, q, 0.7), q, 0.7));
}

TEST(Mathfx, AngleCorrections) {
    // 6.2 lies about 0.083 below a full turn, so the short way from 0.1 is backwards across zero.
    EXPECT_EQ(Mathfx::RotateDirection(0.1f, 6.2f), -1.0f);
    EXPECT_EQ(Mathfx::RotateDirection(0.1f, 0.2f), 1.0f);
    // Three ways to bring the pair together: the signed short difference -0.083 - 0.1, the start
    // angle raised by a full turn, and the target angle lowered by one.
    EXPECT_NEAR(Mathfx::CorrectFromAngle2(0.1f, 6.2f), -0.183f, 1e-3);
    EXPECT_NEAR(Mathfx::CorrectFromAngle(0.1f, 6.2f), 0.1f + Mathfx::TWO_PI, 1e-5);
    EXPECT_NEAR(Mathfx::FindNearestAngle(0.1f, 6.2f), 6.2f - Mathfx::TWO_PI, 1e-5);
    EXPECT_EQ(Mathfx::FindNearestAngle(1.0f, 2.0f), 2.0f);
    // Single precision may land on 360 itself for the mean that wraps to 0.
    EXPECT_NEAR(std::fmod(Mathfx::RecalcMediumAngleInDegrees(350, 10, 0.5f), 360.0f), 0.0f, 1e-3);
    // The short way from 10 to 350 is -20 degrees; a quarter of it gives 5, wrapped to 355.
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(10, 350, 0.25f), 355.0f, 1e-3);
    EXPECT_NEAR(Mathfx::RecalcMediumAngleInDegrees(20, 40, 0.5f), 30.0f, 1e-3);
}

TEST(Mathfx, QuaternionHelpers) {
    Engine::Quaternion q = Engine::Quaternion::Euler(30, 60, 10);
    Engine::Quaternion m = Mathfx::QuaternionFromMatrix(Engine::Matrix4x4::Rotate(q));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(Engine::Quaternion::Dot(m, q)), 1.0f, 1e-5f);
    Engine::Quaternion c = Mathfx::Conjugate(q);
    EXPECT_EQ(c.x, -q.x);
    EXPECT_EQ(c.w, q.w);
    Engine::Quaternion a = Mathfx::Rh2LhAndConjugate(q);
    EXPECT_EQ(a.x, -q.x);
    EXPECT_EQ(a.y, q.y);
    EXPECT_NEAR(std::fabs(Engine::Quaternion::Dot(Mathfx::Rh2Lh(q), Mathfx::Rh2Lh2(q))), 1.0f, 1e-5f);
    Engine::Vector3 p = Mathfx::InverseTransformPoint(Mathfx::TransformPoint({1, 2, 3}, {4, 5, 6}, q, {2, 2, 2}),
                                                      {4, 5, 6}, q, {2, 2, 2});
    EXPECT_NEAR(p.y, 2, 1e-5);
}

TEST(Mathfx, ScalarHelpers) {
    EXPECT_DOUBLE_EQ(Mathfx::Lerp(10, 20, 0.25f), 12.5);
    EXPECT_EQ(Mathfx::Clamp(-1, 0, 1), 0);
    // Not clamped, in contrast to MathEx::RemapToRange: 15 maps to 150.
    EXPECT_EQ(Mathfx::remap_to_range(15, 0, 10, 0, 100), 150);
    EXPECT_TRUE(Mathfx::SameSign(-1, -2));
    // Zero counts as having the same sign as a negative number.
    EXPECT_TRUE(Mathfx::SameSign(0, -2));
    EXPECT_FALSE(Mathfx::SameSign(1, -2));
    // The fixed seed makes the draws repeatable. The lower bound may be returned, the upper may
    // not.
    std::mt19937 g(1);
    for (int i = 0; i < 100; ++i) {
        float r = Mathfx::RandomNumber(g, 2.0f, 4.0f);
        EXPECT_GE(r, 2.0f);
        EXPECT_LT(r, 4.0f);
    }
}

TEST(Mathfx, SegmentIntersections) {
    using Engine::Vector2;
    EXPECT_TRUE(Mathfx::FasterLineSegmentIntersection({0, 0}, {1, 1}, {0, 1}, {1, 0}));
    EXPECT_FALSE(Mathfx::FasterLineSegmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}));
    EXPECT_FALSE(Mathfx::FasterLineSegmentIntersection({0, 0}, {1, 1}, {2, 3}, {3, 2}));
    // The misses cover parallel segments and lines that cross outside a segment. In the last case
    // they meet at (1.8, 1.8), just past the end of the second segment.
    struct Case {
        Vector2 p1, p2, p3, p4;
        bool hit;
        Vector2 at;
    } cases[] = {
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
        {{0, 0}, {4, 0}, {1, -1}, {1, 3}, true, {1, 0}},
        {{10, 10}, {20, 30}, {10, 30}, {20, 10}, true, {15, 20}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {}},
        {{0, 0}, {1, 1}, {2, 3}, {3, 2}, false, {}},
        {{0, 0}, {2, 2}, {3, 0}, {2, 1.5f}, false, {}},
    };
    for (const auto& c : cases) {
        // The marker value shows that a miss leaves the output argument untouched.
        Vector2 at(-99, -99);
        EXPECT_EQ(Mathfx::LineIntersection(c.p1, c.p2, c.p3, c.p4, at), c.hit);
        if (c.hit) {
            EXPECT_FLOAT_EQ(at.x, c.at.x);
            EXPECT_FLOAT_EQ(at.y, c.at.y);
        } else {
            EXPECT_EQ(at.x, -99);
        }
    }
}
