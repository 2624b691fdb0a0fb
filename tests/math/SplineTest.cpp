#include "math/Spline.h"
#include "math/SplineD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

using namespace Morvane::MathLib;

namespace {
// A sampled function that records where it was called.
struct Probe {
    explicit Probe(std::function<Vector3D(double)> fn) : f(std::move(fn)) {}
    std::function<Vector3D(double)> f;
    std::vector<double> calls;
    SplineD::CalcValDelegate Delegate() {
        return [this](double t) {
            calls.push_back(t);
            return f(t);
        };
    }
};

SplineD Make(Probe& p, double step, bool regular, double epsilon = 0.001, int limit = 3000) {
    SplineD s;
    s.CalcVal = p.Delegate();
    s.Regular(regular);
    s.Step(step);
    s.SetEpsilon(epsilon);
    s.SetHashLimit(limit);
    return s;
}
} // namespace

TEST(SplineD, ZeroStepReturnsValueAtZeroOnce) {
    Probe p([](double t) { return Vector3D(t + 1, 0, 0); });
    SplineD s = Make(p, 0, true);
    EXPECT_EQ(s.GetValue(5).x, 1.0);
    EXPECT_EQ(s.GetValue(-7).x, 1.0);
    EXPECT_EQ(p.calls, std::vector<double>{0.0});
}

TEST(SplineD, RegularSplineReproducesAQuadraticFromIntegerNodes) {
    Probe p([](double t) { return Vector3D(t, t * t, 0); });
    SplineD s = Make(p, 1, true);
    Vector3D at2 = s.GetValue(2);
    EXPECT_NEAR(at2.x, 2, 1e-12);
    EXPECT_NEAR(at2.y, 4, 1e-12);
    Vector3D at25 = s.GetValue(2.5);
    EXPECT_NEAR(at25.x, 2.5, 1e-12);
    EXPECT_NEAR(at25.y, 6.25, 1e-12);
    EXPECT_EQ(at25.z, 0);
    for (double t : p.calls) EXPECT_EQ(t, std::floor(t));
    // Nodes n-2 .. n+3 of the segment [2, 3] for the five-point tangents: six calls.
    EXPECT_EQ(p.calls.size(), 6u);
}

TEST(SplineD, StraightLineIsAcceptedAtTheFirstLevel) {
    Probe p([](double t) { return Vector3D(t, 0, 0); });
    SplineD s = Make(p, 1, false);
    EXPECT_NEAR(s.GetValue(3.25).x, 3.25, 1e-12);
    std::vector<double> expected{3, 4, 2, 5, 1, 6, 3.5};
    EXPECT_EQ(p.calls, expected);
}

TEST(SplineD, QueriesInTheCurrentSegmentCallNothing) {
    Probe p([](double t) { return Vector3D(std::sin(t), std::cos(t), t); });
    SplineD s = Make(p, 0.5, false);
    s.GetValue(1.1);
    size_t first = p.calls.size();
    EXPECT_GT(first, 0u);
    s.GetValue(1.2);
    s.GetValue(1.15);
    EXPECT_EQ(p.calls.size(), first);
}

TEST(SplineD, KnownVerdictsAvoidMidpointCalls) {
    Probe p([](double t) { return Vector3D(std::exp(t), t * t * t, 1); });
    SplineD s = Make(p, 2, false, 1e-4);
    Vector3D v1 = s.GetValue(3.3);
    EXPECT_NEAR(v1.x, std::exp(3.3), std::exp(3.3) * 1e-3);
    s.GetValue(10); // leave the segment
    size_t before = p.calls.size();
    Vector3D v2 = s.GetValue(3.3);
    EXPECT_EQ(p.calls.size(), before);
    EXPECT_EQ(v1.x, v2.x);
}

TEST(SplineD, ConstantFunctionRecomputesDerivativesEachSegment) {
    Probe p([](double) { return Vector3D(2, 2, 2); });
    SplineD s = Make(p, 1, true);
    s.GetValue(0.5);
    size_t first = p.calls.size();
    s.GetValue(1.5);
    // Node 1 and 2 are known, but their zero derivatives count as missing: n-1 and n+2 are read again.
    EXPECT_EQ(s.GetValue(1.5).x, 2);
    EXPECT_EQ(p.calls.size(), first + 1); // only node 3 is new; node 0 is in the table
}

TEST(SplineD, TableIsEmptiedPastItsLimit) {
    Probe p([](double t) { return Vector3D(t, 0, 0); });
    SplineD s = Make(p, 1, true, 0.001, 10);
    for (int i = 0; i < 20; ++i) s.GetValue(i * 3 + 0.5);
    EXPECT_LE(s.NodeCount(), 11u + 4u);
    p.calls.clear();
    s.GetValue(0.5);
    EXPECT_FALSE(p.calls.empty());
}

TEST(SplineD, UnreachableToleranceStopsPastTheStepFloor) {
    Probe p([](double t) { return Vector3D(std::sin(t), 0, 0); });
    SplineD s = Make(p, 1, false, 0.0);
    Vector3D v = s.GetValue(0.3);
    // Levels 1..5 (1 down to 1/16) always, then 1/32 and 1/64 (still >= 0.01);
    // 1/128 is below it, so the value comes from the 1/64 segment.
    bool sawFinestMidpoint = false;
    for (double t : p.calls) {
        double k = t * 128;
        EXPECT_EQ(k, std::round(k)) << t;
        sawFinestMidpoint |= std::fmod(k, 2) != 0;
    }
    EXPECT_TRUE(sawFinestMidpoint);
    EXPECT_NEAR(v.x, std::sin(0.3), 1e-6);
}

// A cold read descends through the levels; a date shared by two levels (node n
// of one is node 2n of the next, a midpoint the next level's odd node) runs f once.
TEST(SplineD, ColdReadsEvaluateEachDateOnce) {
    auto f = [](double t) { return Vector3D(std::cos(t), std::sin(3 * t), 0.1 * t); };
    Probe p(f);
    SplineD s = Make(p, 4, false, 1e-9);
    for (double t : {0.3, 17.9, -5.2, 0.31, 40.0, 17.7}) {
        Vector3D v = s.GetValue(t);
        EXPECT_NEAR(v.x, std::cos(t), 1e-6) << t;
    }
    std::vector<double> sorted = p.calls;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a date was evaluated twice";
    EXPECT_EQ(s.Evaluations(), static_cast<int64_t>(p.calls.size()));
    // Several levels were visited, so dates were shared between them.
    EXPECT_GT(p.calls.size(), 40u);
}

TEST(SplineD, NegativeTimesInterpolate) {
    Probe p([](double t) { return Vector3D(t * t, -t, 0); });
    SplineD s = Make(p, 1, true);
    Vector3D v = s.GetValue(-2.25);
    EXPECT_NEAR(v.x, 2.25 * 2.25, 1e-12);
    EXPECT_NEAR(v.y, 2.25, 1e-12);
}

TEST(SplineD, NodeUpdatesAndKeys) {
    SplineD s;
    s.CalcVal = [](double t) { return Vector3D(t, 0, 0); };
    s.Step(1);
    s.SetHashLimit(0);
    s.SetNodeQuality(3, NodeQuality::Good); // absent: nothing stored
    EXPECT_EQ(s.NodeCount(), 0u);
    s.UpdateNode(3, {{1, 2, 3}, {}, NodeQuality::Unknown});
    s.SetNodeQuality(3, NodeQuality::Bad);
    EXPECT_EQ(s.FindSplinePoint(3).quality, NodeQuality::Bad);
    EXPECT_EQ(s.FindSplinePoint(3).val.y, 2);
    SplineKey k{0x100000002LL, 1};
    EXPECT_EQ(k.GetHashCode(), static_cast<int32_t>((17u * 23u + 3u) * 23u + 1u));
    EXPECT_TRUE((SplineKey{1, 2} == SplineKey{1, 2}));
    EXPECT_FALSE((SplineKey{1, 2} == SplineKey{1, 3}));
}

TEST(Spline, SinglePrecisionTwinInterpolates) {
    int calls = 0;
    Spline s;
    s.CalcVal = [&](double t) {
        ++calls;
        return Engine::Vector3(static_cast<float>(t), static_cast<float>(t * t), 0);
    };
    s.Step(1);
    Engine::Vector3 v = s.GetValue(2.5);
    EXPECT_NEAR(v.x, 2.5f, 1e-5f);
    EXPECT_NEAR(v.y, 6.25f, 1e-4f);
    int after = calls;
    s.GetValue(2.7);
    EXPECT_EQ(calls, after);
    Spline zero;
    zero.CalcVal = s.CalcVal;
    EXPECT_EQ(zero.GetValue(9).x, 0.0f);
}

TEST(Spline, RefinesWhereTheCurveBends) {
    Spline s;
    s.CalcVal = [](double t) { return Engine::Vector3(static_cast<float>(std::sin(5 * t)) + 2, 0, 0); };
    s.Step(2);
    for (double t : {0.1, 0.77, 1.3, 3.9}) EXPECT_NEAR(s.GetValue(t).x, std::sin(5 * t) + 2, 0.05) << t;
}

// With CalcVals a cold segment asks its missing nodes and midpoint in one
// call; the values, the segments chosen and the dates evaluated are those of
// the one-date path.
TEST(SplineD, BatchedNodesAnswerAsSingleCalls) {
    auto f = [](double t) { return Vector3D(std::cos(t), std::sin(3 * t), 0.1 * t); };
    for (bool regular : {false, true}) {
        Probe single(f);
        SplineD one = Make(single, 0.5, regular, 1e-7);
        Probe batched(f);
        SplineD many = Make(batched, 0.5, regular, 1e-7);
        std::vector<size_t> batchSizes;
        many.CalcVals = [&](std::span<const double> t, std::span<Vector3D> out) {
            batchSizes.push_back(t.size());
            for (size_t i = 0; i < t.size(); ++i) out[i] = batched.Delegate()(t[i]);
        };
        for (double t : {0.3, 0.31, 17.9, -5.2, 40.0, 17.7, 0.55}) {
            Vector3D a = one.GetValue(t), b = many.GetValue(t);
            EXPECT_EQ(a.x, b.x) << t;
            EXPECT_EQ(a.y, b.y) << t;
            EXPECT_EQ(a.z, b.z) << t;
        }
        std::vector<double> a = single.calls, b = batched.calls;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << regular;
        EXPECT_EQ(many.Evaluations(), one.Evaluations());
        ASSERT_FALSE(batchSizes.empty());
        // The first read's first level: nodes n - 2 ... n + 3, and the midpoint unless regular.
        EXPECT_EQ(batchSizes.front(), regular ? 6u : 7u);
    }
}

// IsWarm tells a read that runs nothing from one that would: it must never say
// warm where f runs, and must say warm again once a segment is built, or a
// caller holding back cold reads would hold back built ones too.
TEST(SplineD, IsWarmOnlyWhereTheValueNeedsNoCall) {
    struct Case {
        const char* name;
        bool regular;
        double epsilon;
        int limit;
    };
    const Case cases[] = {
        {"regular", true, 1e-9, 3000},
        {"adaptive, several levels", false, 1e-9, 3000},
        {"adaptive, past the step floor", false, 0.0, 3000},
        {"adaptive, small table", false, 1e-6, 24},
    };
    for (const Case& c : cases) {
        Probe p([](double t) { return Vector3D(std::cos(t), std::sin(3 * t) * (1 + 0.5 * std::cos(t)), 0.1 * t); });
        SplineD s = Make(p, 2, c.regular, c.epsilon, c.limit);
        EXPECT_FALSE(s.IsWarm(3.1)) << c.name << ": nothing built yet";
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> jump(-200.0, 200.0), walk(-0.3, 0.7);
        double t = 3.1;
        int warm = 0, cold = 0;
        std::vector<double> built;
        for (int i = 0; i < 600; ++i) {
            // Walks, jumps, and returns to dates read before.
            const int kind = i % 5;
            if (kind == 0) t = jump(rng);
            else if (kind == 1 && !built.empty()) t = built[static_cast<std::size_t>(rng() % built.size())];
            else t += walk(rng);
            const bool said = s.IsWarm(t);
            const std::size_t before = p.calls.size();
            s.GetValue(t);
            if (said) {
                EXPECT_EQ(p.calls.size(), before) << c.name << ": said warm at " << t;
            }
            (p.calls.size() == before ? warm : cold)++;
            EXPECT_TRUE(s.IsWarm(t)) << c.name << ": cold again right after a read at " << t;
            built.push_back(t);
        }
        EXPECT_GT(warm, 10) << c.name;
        EXPECT_GT(cold, 50) << c.name;
    }
}
