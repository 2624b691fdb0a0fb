/*
 * Checks the Moon's age angle and phase names against two independent sources. Reference scripts
 * supply the instants of the principal phases, and a bisection on AgeDegrees finds the instant
 * this code gives for the same phase. Two tests compare the pairs in hours. The last one probes
 * Phase around our own instants instead of ephem's, so the two sources' difference does not blur
 * its limits.
 */
#include "sky/Objects/MoonObjectCalculator.h"
#include "tests/sky/EngineReference.h"
#include "tests/sky/Objects/Solar/ReferenceScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Morvane::Sky::MoonObjectCalculator;
using Morvane::Sky::MoonPhase;

struct Quarter {
    int index; // 0 new, 1 first quarter, 2 full, 3 last quarter
    double jd;
};

// The script answers a flat list of pairs, index and then Julian date; an odd value at the end is
// dropped. An empty answer records a failure but still returns an empty list, so callers assert
// the size before looping.
std::vector<Quarter> EphemQuarters(double from, double to) {
    std::string error;
    const auto v =
        SolarTestSupport::RunReference("reference/moon_quarters.py", {std::to_string(from), std::to_string(to)}, error);
    EXPECT_FALSE(v.empty()) << "reference script failed (scripts/setup installs python3-ephem): " << error;
    std::vector<Quarter> quarters;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) quarters.push_back({static_cast<int>(v[i]), v[i + 1]});
    return quarters;
}

// Where AgeDegrees passes the quarter's angle, searched a day around a guess.
double OurCrossing(int index, double guess) {
    // The remainder folds the difference into -180 to 180, so the new moon has no jump at 360: for
    // index 0 an age of 359 gives -1 and an age of 1 gives 1.
    auto off = [index](double jd) {
        return std::remainder(MoonObjectCalculator::AgeDegrees(jd) - 90.0 * index, 360.0);
    };
    double lo = guess - 1, hi = guess + 1;
    EXPECT_LT(off(lo), 0);
    EXPECT_GT(off(hi), 0);
    // The two-day bracket needs 25 halvings to get below 1e-7 day, about 0.009 s.
    while (hi - lo > 1e-7) {
        const double m = (lo + hi) / 2;
        (off(m) > 0 ? hi : lo) = m;
    }
    return (lo + hi) / 2;
}

// Every principal phase of 1980 to 2040 within an hour of ephem's.
TEST(MoonPhaseSearch, QuartersAgreeWithEphemFrom1980To2040) {
    const auto quarters = EphemQuarters(2444239.5, 2466520.5);
    // The span is 22281 days, about 754 lunations of 29.53 days and so some 3018 quarters; a
    // truncated answer fails here.
    ASSERT_GT(quarters.size(), 3000u);
    double worst = 0;
    for (const auto& q : quarters) {
        const double ours = OurCrossing(q.index, q.jd);
        worst = std::max(worst, std::fabs(ours - q.jd) * 24);
        EXPECT_NEAR(ours, q.jd, 1.0 / 24) << q.index << " " << q.jd;
    }
    std::printf("largest quarter difference: %.2f h over %zu phases\n", worst, quarters.size());
}

// The same against astronomy-engine's SearchMoonQuarter.
TEST(MoonPhaseSearch, QuartersAgreeWithAstronomyEngineFrom1980To2040) {
    std::string error;
    const auto v = SkyTestSupport::RunEngineReference({"quarters", "2444239.5", "2466520.5"}, error);
    ASSERT_GT(v.size(), 6000u) << error;
    double worst = 0;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const int index = static_cast<int>(v[i]);
        const double ours = OurCrossing(index, v[i + 1]);
        worst = std::max(worst, std::fabs(ours - v[i + 1]) * 24);
        EXPECT_NEAR(ours, v[i + 1], 1.0 / 24) << index << " " << v[i + 1];
    }
    std::printf("largest quarter difference from astronomy-engine: %.2f h\n", worst);
}

// A principal phase is named through the day before its instant T: at
// T - 22.5 h and T - 1.5 h, not at T - 25.5 h nor at T + 1.5 h.
TEST(MoonPhaseSearch, PhaseNamesTheDayBeforeEachInstantOf2026) {
    const MoonPhase names[4] = {MoonPhase::New, MoonPhase::FirstQuarter, MoonPhase::Full, MoonPhase::LastQuarter};
    const auto quarters = EphemQuarters(2461041.5, 2461406.5);
    ASSERT_GT(quarters.size(), 45u);
    for (const auto& q : quarters) {
        const double t = OurCrossing(q.index, q.jd);
        const MoonPhase name = names[q.index];
        EXPECT_EQ(MoonObjectCalculator::Phase(t - 22.5 / 24), name) << q.jd;
        EXPECT_EQ(MoonObjectCalculator::Phase(t - 1.5 / 24), name) << q.jd;
        EXPECT_NE(MoonObjectCalculator::Phase(t - 25.5 / 24), name) << q.jd;
        EXPECT_NE(MoonObjectCalculator::Phase(t + 1.5 / 24), name) << q.jd;
    }
}

} // namespace
