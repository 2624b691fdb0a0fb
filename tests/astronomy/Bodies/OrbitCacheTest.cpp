/*
 * Tests OrbitCache with a body whose motion is a known formula and which counts its evaluations,
 * so a test can tell a remembered answer from a computed one. Most caches come from Make, which
 * leaves out the parent function. Accuracy 0 switches interpolation off and is used where exact
 * values or call counts matter; accuracy 1 exercises the spline. The step between nodes follows
 * from the body's period, so several tests observe a choice of period or date through Step().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "LogCapture.h"
#include "RotationTestUtil.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/Planets/Celestia/Rotation/UniformRotationModel.h"
#include "astronomy/bodies/BaseBodyMath.h"
#include "astronomy/bodies/StationaryBodyMath.h"

using namespace Morvane::Astronomy;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

namespace {

// A body on a circle of radius 10 with a chosen period, counting its evaluations.
class CountingBody : public BaseBodyMath {
public:
    // The period reported and the period of the motion are separate, so a body can claim 0 and
    // still move.
    explicit CountingBody(double period, double motionPeriod = 30.0) : motionPeriod(motionPeriod) {
        orbitPeriod = period;
        orbitSize = 10;
    }
    Vector3D GetPosition(double jd) override {
        // Direct calls from a test count as well as those made by a cache.
        ++calls;
        double a = 2 * M_PI * jd / motionPeriod;
        // At date 0 the position is (10, 0, 0), a value that cannot be mistaken for an empty
        // vector. The small y term runs at a third of the rate, so the path is not a flat circle.
        return {10 * std::cos(a), 0.5 * std::sin(a / 3), 10 * std::sin(a)};
    }
    // With periodAt unset the fixed value answers; setting it makes the period depend on the date
    // asked.
    double OrbitPeriod(double jd) override { return periodAt ? periodAt(jd) : orbitPeriod; }
    void SetRotation(std::shared_ptr<Morvane::Astronomy::Planets::Celestia::RotationModel> r) {
        _rotation = std::move(r);
    }
    std::function<double(double)> periodAt;
    double motionPeriod;
    int calls = 0;
};

OrbitCache Make(std::shared_ptr<IBodyMath> body, bool regular, double accuracy = 1) {
    return OrbitCache("test", std::move(body), nullptr, regular, accuracy);
}

TEST(OrbitCache, StepToleranceAndTableLimit) {
    struct Case {
        double period;
        bool regular;
        double accuracy;
        double step;
        int limit;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A step is the period / 64: 27.3 gives 0.4265625. Accuracy scales it only when the cache is
    // not regular, so 0.5 halves it to 0.21328125. Somewhere between 300000 and 400000 days a
    // period starts to count as none, and the step becomes 365250 times the accuracy. Accuracy 0
    // gives step 0 and room for one node.
    const Case cases[] = {
        {27.3, true, 1, 0.4265625, 768},
        {27.3, true, 0.5, 0.4265625, 768},
        // Not regular: 64 nodes a period too, scaled by the accuracy.
        {27.3, false, 1, 0.4265625, 1000},
        {27.3, false, 0.5, 0.21328125, 1000},
        {400000, false, 1, 365250, 1000},
        {300000, false, 1, 4687.5, 1000},
        {inf, false, 2, 730500, 1000},
        {27.3, false, 0, 0, 1},
        // Period 0 or below is not periodic: never a zero step.
        {0, false, 1, 365250, 1000},
        {-5, false, 1, 365250, 1000},
        {0, true, 1, 365250, 1},
    };
    for (const Case& c : cases) {
        OrbitCache cache = Make(std::make_shared<CountingBody>(c.period), c.regular, c.accuracy);
        EXPECT_DOUBLE_EQ(cache.Step(), c.step) << c.period << " " << c.regular << " " << c.accuracy;
        EXPECT_EQ(cache.NodeLimit(), c.limit) << c.period << " " << c.regular << " " << c.accuracy;
        // Unlike the step, the tolerance follows the accuracy in regular caches too.
        EXPECT_DOUBLE_EQ(cache.Epsilon(), c.accuracy * 1e-6);
    }
}

TEST(OrbitCache, RegularCacheOfALandingSiteKeepsOneNode) {
    auto parent = std::make_shared<CountingBody>(10);
    // The site's step of 1/64 comes from the rotation period 1 set here; the parent's orbit period
    // of 10 would have given 10/64 = 0.15625.
    parent->SetRotation(
        std::make_shared<Morvane::Astronomy::Planets::Celestia::UniformRotationModel>(1, 0, 2451545, 0, 0));
    OrbitCache cache = Make(std::make_shared<StationaryBodyMath>(parent, 10, 20, 1.02), true);
    EXPECT_EQ(cache.NodeLimit(), 1);
    EXPECT_DOUBLE_EQ(cache.Step(), 1.0 / 64);
}

TEST(OrbitCache, ZeroPeriodBodyStillMoves) {
    auto body = std::make_shared<CountingBody>(0, 31.7);
    OrbitCache cache = Make(body, false);
    // In 7.5 days the body turns about 85 degrees, so a cache frozen by the zero period would fail
    // clearly.
    Vector3D a = cache.GetPositionFromCache(100), b = cache.GetPositionFromCache(107.5);
    EXPECT_GT((a - b).magnitude(), 1.0);
    // Without a period nothing tells the spline how fast the body moves: exact values.
    EXPECT_EQ(a.x, body->GetPosition(100).x);
    EXPECT_EQ(b.z, body->GetPosition(107.5).z);
}

TEST(OrbitCache, MidJDFromTheValidityInterval) {
    auto body = std::make_shared<CountingBody>(27.3);
    OrbitCache cache = Make(body, false);
    // Without limits the middle is date 0, with one limit it is that limit, and with both it is
    // their mean. The limits are changed after the cache is built, so MidJD has to read them from
    // the body each time.
    EXPECT_EQ(cache.MidJD(), 0);
    body->MinValidDate(2450000);
    EXPECT_EQ(cache.MidJD(), 2450000);
    body->MaxValidDate(2460000);
    EXPECT_EQ(cache.MidJD(), 2455000);
    // An infinite lower limit counts as absent, otherwise the mean would be infinite as well.
    body->MinValidDate(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(cache.MidJD(), 2460000);
}

TEST(OrbitCache, UnboundedModelUsesItsPeriodAtDateZero) {
    auto body = std::make_shared<CountingBody>(1);
    // Only date 0 answers 64, giving a step of 64 / 64 = 1; a period asked at any other date would
    // give 1600 / 64 = 25.
    body->periodAt = [](double jd) { return jd == 0 ? 64.0 : 1600.0; };
    OrbitCache cache = Make(body, false);
    EXPECT_DOUBLE_EQ(cache.Step(), 1.0);
}

TEST(OrbitCache, MemoAnswersTheSameDateWithoutEvaluating) {
    auto body = std::make_shared<CountingBody>(27.3);
    OrbitCache cache = Make(body, false, 0);
    Vector3D first = cache.GetPositionFromCache(2451545.25);
    EXPECT_EQ(body->calls, 1);
    Vector3D again = cache.GetPositionFromCache(2451545.25);
    EXPECT_EQ(body->calls, 1);
    EXPECT_EQ(first.x, again.x);
    cache.GetPositionFromCache(2451545.5);
    EXPECT_EQ(body->calls, 2);
    // The date asked next is the one just remembered, so the third evaluation proves that the
    // reset drops the memo.
    cache.ResetCache();
    cache.GetPositionFromCache(2451545.5);
    EXPECT_EQ(body->calls, 3);
}

TEST(OrbitCache, JulianDateZeroIsComputedOnTheFirstRequest) {
    auto body = std::make_shared<CountingBody>(27.3);
    // A memo that starts out holding date 0 would return its empty position here without a call; x
    // = 10 and the count of 1 rule that out.
    OrbitCache direct = Make(body, false, 0);
    Vector3D p = direct.GetPositionFromCache(0);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_EQ(body->calls, 1);
    OrbitCache spline = Make(std::make_shared<CountingBody>(27.3), false, 1);
    EXPECT_NEAR(spline.GetPositionFromCache(0).x, 10, 1e-6);
}

TEST(OrbitCache, AccuracyZeroEvaluatesEveryNewDateExactly) {
    auto body = std::make_shared<CountingBody>(27.3);
    OrbitCache cache = Make(body, false, 0);
    for (int i = 0; i < 20; ++i) {
        double jd = 2451545 + i * 0.37;
        Vector3D p = cache.GetPositionFromCache(jd);
        Vector3D exact = body->GetPosition(jd);
        EXPECT_EQ(p.x, exact.x);
        EXPECT_EQ(p.z, exact.z);
    }
    // Twenty evaluations come from the cache and twenty from the direct calls in the loop.
    EXPECT_EQ(body->calls, 40);
}

TEST(OrbitCache, SplineFollowsTheModel) {
    auto body = std::make_shared<CountingBody>(30.0, 30.0);
    OrbitCache cache = Make(body, false, 1);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> date(2451545, 2451545 + 365);
    double worst = 0;
    for (int i = 0; i < 500; ++i) {
        double jd = date(rng);
        // GetOriginalPosition goes past the spline, so the difference is the interpolation error
        // alone.
        worst = std::max(worst, (cache.GetPositionFromCache(jd) - cache.GetOriginalPosition(jd)).magnitude());
    }
    // Half an arcsecond as seen from the centre of the circle.
    EXPECT_LT(worst / 10, 0.5 * 4.84813681109536e-06);
    EXPECT_GT(worst, 0.0); // it does interpolate
}

TEST(OrbitCache, ParentPositionIsAddedOnRequest) {
    auto body = std::make_shared<CountingBody>(27.3);
    OrbitCache plain("plain", body, nullptr, false, 0);
    // With no parent function the real position is the relative one, unchanged.
    EXPECT_EQ(plain.GetRealPositionFromCache(3).x, plain.GetPositionFromCache(3).x);
    OrbitCache withParent(
        "moon", body, [](double jd) { return Vector3D(jd, 1, 2); }, false, 0);
    Vector3D p = withParent.GetRealPositionFromCache(3);
    Vector3D rel = withParent.GetPositionFromCache(3);
    EXPECT_DOUBLE_EQ(p.x, rel.x + 3);
    EXPECT_DOUBLE_EQ(p.z, rel.z + 2);
    EXPECT_DOUBLE_EQ(withParent.ParentPosition(5).x, 5);
    // Capture starts only now, so the single line expected below belongs to the one ParentPosition
    // call, which also answers with a zero vector.
    NoctiloTest::LogCapture log;
    EXPECT_EQ(plain.ParentPosition(5).magnitude(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "OrbitCache.ParentPosition: no parent position function");
}

TEST(OrbitCache, ForwardsTheModelsFacts) {
    auto body = std::make_shared<CountingBody>(27.3);
    body->MinValidDate(100);
    OrbitCache cache = Make(body, false);
    EXPECT_FALSE(cache.IsValid(99));
    EXPECT_TRUE(cache.IsValid(101));
    EXPECT_DOUBLE_EQ(cache.OrbitPeriod(5), 27.3);
    EXPECT_DOUBLE_EQ(cache.OrbitSize(5), 10);
    // The body has no rotation model, and that reads as an infinite period, not as zero.
    EXPECT_EQ(cache.RotationPeriod(), std::numeric_limits<double>::infinity());
}

TEST(OrbitCache, SetBodyMathAndAccuracyRederiveTheSpline) {
    OrbitCache cache = Make(std::make_shared<CountingBody>(27.3), false);
    cache.SetAccuracy(0.5);
    EXPECT_DOUBLE_EQ(cache.Step(), 0.21328125);
    EXPECT_DOUBLE_EQ(cache.Accuracy(), 0.5);
    // The accuracy of 0.5 survives the change of body: 320 / 64 x 0.5 = 2.5.
    cache.SetBodyMath(std::make_shared<CountingBody>(320));
    EXPECT_DOUBLE_EQ(cache.Step(), 2.5);
}

TEST(OrbitCache, LocalRotation) {
    auto body = std::make_shared<CountingBody>(27.3);
    OrbitCache cache = Make(body, false);
    // A body without a rotation model yields the identity.
    EXPECT_LT(NoctiloTest::RotationDistance(cache.GetLocalRotation(2451545), QuaternionD::identity()), 1e-15);
    auto rotation =
        std::make_shared<Morvane::Astronomy::Planets::Celestia::UniformRotationModel>(1, 10, 2451545, 20, 30);
    body->SetRotation(rotation);
    // A fifth of a day past the epoch puts the body well into its turn, so the spin contributes as
    // well as the tilt.
    double jd = 2451545.2;
    // Rotations do not commute, so spin must stand left of the equator orientation; the product is
    // then conjugated before the change of handedness.
    QuaternionD q = rotation->ComputeSpin(jd) * rotation->ComputeEquatorOrientation(jd);
    QuaternionD expected = QuaternionD::Rh2Lh(QuaternionD::Conjugate(q));
    EXPECT_LT(NoctiloTest::RotationDistance(cache.GetLocalRotation(jd), expected), 1e-12);
    // Single precision on the way: close to the double mirror image, not equal.
    EXPECT_LT(NoctiloTest::RotationDistance(cache.GetLocalRotation(jd), QuaternionD::Rh2Lh2(QuaternionD::Conjugate(q))),
              1e-5);
}

} // namespace
