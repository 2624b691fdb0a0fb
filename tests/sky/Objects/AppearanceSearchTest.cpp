#include "sky/Objects/Appearance.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/common/LogCapture.h"
#include "tests/sky/Objects/FakeNavigator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Morvane::Sky::Appearance;
using Morvane::Sky::INavigator;
using Morvane::Sky::SkyObjectCalculator;
using Morvane::Sky::VisualAltitudeDelegate;
using SkyTestSupport::FakeNavigator;

constexpr double kPi = 3.141592653589793;
constexpr double kD0 = 2461041.5; // 2026 January 1, 0h UTC
constexpr double kSecond = SkyObjectCalculator::DT;
// Zero of 30 cos(2 pi (t - peak)) - 10: a third of the way down the cosine.
const double kHalfArc = std::acos(1.0 / 3) / (2 * kPi);

// Up 20 at `peak` (day fraction), down 40 half a day later, once a day.
VisualAltitudeDelegate Sine(double peak) {
    return [peak](double jd, INavigator&) { return -10 + 30 * std::cos(2 * kPi * (jd - kD0 - peak)); };
}

// Counts the evaluations of a function.
struct Counting {
    VisualAltitudeDelegate inner;
    int calls = 0;
    VisualAltitudeDelegate Delegate() {
        return [this](double jd, INavigator& nav) { return ++calls, inner(jd, nav); };
    }
};

TEST(AppearanceRecord, FieldsCloserThanAMillisecondAreEqual) {
    const Appearance a(kD0 + 0.2, kD0 + 0.7, kD0 + 0.45);
    const double ms = Appearance::Tolerance;
    EXPECT_EQ(a, Appearance(kD0 + 0.2 + 0.4 * ms, kD0 + 0.7 - 0.4 * ms, kD0 + 0.45));
    // One millisecond or more in any one field makes them differ.
    EXPECT_FALSE(a == Appearance(kD0 + 0.2 + 1.5 * ms, kD0 + 0.7, kD0 + 0.45));
    EXPECT_FALSE(a == Appearance(kD0 + 0.2, kD0 + 0.7, kD0 + 0.45 - 1.5 * ms));
    EXPECT_FALSE(a == Appearance(kD0 + 0.2, kD0 + 0.7 + 1.5 * ms, kD0 + 0.45));
    EXPECT_EQ(a.GetHashCode(), Appearance(kD0 + 0.2, kD0 + 0.7, kD0 + 0.45).GetHashCode());
    EXPECT_TRUE(Appearance().IsEmpty());
}

TEST(AppearanceSearch, OnePassageInEveryDirectionAndStartingSide) {
    FakeNavigator nav;
    const auto f = Sine(0.5);
    const double rise = kD0 + 0.5 - kHalfArc, set = kD0 + 0.5 + kHalfArc;
    struct Case {
        const char* name;
        double from, to, rise, set;
    };
    const Case cases[] = {
        {"down, forwards", kD0, kD0 + 1, rise, set},
        {"down, backwards", kD0 + 1, kD0, rise, set},
        {"up, forwards", kD0 + 0.5, kD0 + 1.5, rise, set},
        {"up, backwards", kD0 + 0.5, kD0 - 0.5, rise, set},
    };
    for (const auto& c : cases) {
        const Appearance p = SkyObjectCalculator::GetNextAppearance(nav, f, c.from, c.to);
        EXPECT_NEAR(p.rise, c.rise, kSecond) << c.name;
        EXPECT_NEAR(p.set, c.set, kSecond) << c.name;
        EXPECT_NEAR(p.max, kD0 + 0.5, kSecond) << c.name;
    }
    // Circumpolar and never rising: the all-zero record.
    const VisualAltitudeDelegate above = [](double jd, INavigator&) { return 30 + std::sin(jd); };
    const VisualAltitudeDelegate below = [](double jd, INavigator&) { return -30 + std::sin(jd); };
    EXPECT_TRUE(SkyObjectCalculator::GetNextAppearance(nav, above, kD0, kD0 + 1).IsEmpty());
    EXPECT_TRUE(SkyObjectCalculator::GetNextAppearance(nav, below, kD0, kD0 + 1).IsEmpty());
}

TEST(AppearanceSearch, UpWithoutAnEarlierRiseSearchesTheCulminationBeforeTheSet) {
    FakeNavigator nav;
    // Rises at 0.4, peaks at 1.3, sets at 1.4: from 1.0 over half a day the
    // backward rise search stops short of 0.4.
    const VisualAltitudeDelegate f = [](double jd, INavigator&) {
        const double t = jd - kD0;
        return t < 1.3 ? (t - 0.4) : (1.4 - t) * 9;
    };
    const Appearance p = SkyObjectCalculator::GetNextAppearance(nav, f, kD0 + 1.0, kD0 + 1.5);
    EXPECT_EQ(p.rise, 0);
    EXPECT_NEAR(p.set, kD0 + 1.4, kSecond);
    // Culmination searched in [set - span, set].
    EXPECT_NEAR(p.max, kD0 + 1.3, kSecond);
}

TEST(AppearanceSearch, AStartExactlyOnZeroLooksFromTheNextSecond) {
    FakeNavigator nav;
    // Exactly 0 at kD0 + 0.25, climbing: the passage that begins there.
    const VisualAltitudeDelegate f = [](double jd, INavigator&) {
        const double t = jd - (kD0 + 0.25);
        return t * (0.5 - t);
    };
    ASSERT_EQ(f(kD0 + 0.25, nav), 0);
    const Appearance p = SkyObjectCalculator::GetNextAppearance(nav, f, kD0 + 0.25, kD0 + 1.25);
    EXPECT_NEAR(p.rise, kD0 + 0.25, kSecond);
    EXPECT_NEAR(p.set, kD0 + 0.75, kSecond);
    EXPECT_NEAR(p.max, kD0 + 0.5, kSecond);
}

TEST(AppearanceSearch, FilterSkipsLowPassagesAndMinAltitudeShiftsTheCrossings) {
    FakeNavigator nav;
    // Two passages a day: a low one (peak 5) at 0.25 and a high one (peak 20) at 0.75.
    const VisualAltitudeDelegate f = [](double jd, INavigator&) {
        const double t = jd - kD0;
        return -5 + 10 * std::cos(4 * kPi * (t - 0.25)) + 7.5 * (1 - std::cos(2 * kPi * (t - 0.25)));
    };
    const Appearance low = SkyObjectCalculator::GetNextAppearance(nav, f, kD0, kD0 + 1, 0, 0);
    EXPECT_NEAR(low.max, kD0 + 0.25, 2 * kSecond);
    const Appearance high = SkyObjectCalculator::GetNextAppearance(nav, f, kD0, kD0 + 1, 15, 0);
    EXPECT_NEAR(high.max, kD0 + 0.75, 2 * kSecond);
    EXPECT_GT(high.rise, low.set);
    // A minimum altitude moves rise and set to where the function meets it.
    const Appearance lifted = SkyObjectCalculator::GetNextAppearance(nav, f, kD0, kD0 + 1, 15, 10);
    EXPECT_NEAR(f(lifted.rise, nav), 10, 0.01);
    EXPECT_NEAR(f(lifted.set, nav), 10, 0.01);
    EXPECT_TRUE(SkyObjectCalculator::GetNextAppearance(nav, f, kD0, kD0 + 1, 25, 0).IsEmpty());
}

TEST(AppearanceSearch, ListHoldsThePassageInProgressAndStopsAfterCountPlusOne) {
    FakeNavigator nav;
    const auto f = Sine(0.5);
    // From 0.55 (up): the passage in progress, then complete passages on days 1 and 2.
    const auto list = SkyObjectCalculator::GetAppearances(nav, f, 1, kD0 + 0.55, kD0 + 5, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0].rise, kD0 + 0.5 - kHalfArc, kSecond);
    EXPECT_NEAR(list[1].rise, kD0 + 1.5 - kHalfArc, kSecond);
    // From 0.9 (down), the last passage before the start heads the list.
    const auto fromNight = SkyObjectCalculator::GetAppearances(nav, f, 2, kD0 + 0.9, kD0 + 10, 0);
    ASSERT_EQ(fromNight.size(), 3u);
    EXPECT_NEAR(fromNight[0].set, kD0 + 0.5 + kHalfArc, kSecond);
    EXPECT_NEAR(fromNight[2].set, kD0 + 2.5 + kHalfArc, kSecond);
    EXPECT_TRUE(SkyObjectCalculator::GetAppearances(nav, f, 0, kD0, kD0 + 5, 0).empty());
}

TEST(AppearanceSearch, EvaluationsStayWithinTheirBudget) {
    FakeNavigator nav;
    Counting counting{Sine(0.5)};
    const auto f = counting.Delegate();
    // Culmination over one day: 51 samples at 0.02 day, then about 22 per finer level.
    SkyObjectCalculator::GetCulminationTime(nav, f, kD0, kD0 + 1, 1);
    EXPECT_EQ(counting.calls, 51 + 3 * 23);
    const VisualAltitudeDelegate never = [](double jd, INavigator&) { return -1 - (jd - kD0); };
    Counting walk{never};
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, walk.Delegate(), kD0, kD0 + 1), 0);
    // Two at the start, two per step for the 50 steps of the day, and the end
    // of the run at the last step costs one search of its turning point.
    EXPECT_EQ(walk.calls, 2 + 2 * 50 + 2 * 11 + 1);
    // A rising run that turns at the peak (0.5): 25 steps, eleven halvings on
    // the slope there, then one evaluation per halving of the half-day bracket.
    counting.calls = 0;
    SkyObjectCalculator::NextCrossZeroTime(nav, f, kD0, kD0 + 1);
    EXPECT_EQ(counting.calls, 2 + 2 * 25 + 2 * 11 + 1 + 16);
}

TEST(AppearanceSearch, NotANumberAndUnsettledFunctionsGiveNoCrossing) {
    FakeNavigator nav;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const VisualAltitudeDelegate allNan = [nan](double, INavigator&) { return nan; };
    const VisualAltitudeDelegate nanLater = [nan](double jd, INavigator&) { return jd < kD0 + 0.3 ? 1.0 : nan; };
    // A value that jumps sign every instant never settles into a bracket.
    const VisualAltitudeDelegate jumpy = [](double jd, INavigator&) {
        return std::fmod(std::floor(jd * 1e9), 2.0) == 0 ? 1.0 : -1.0;
    };
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, allNan, kD0, kD0 + 1), 0);
    EXPECT_EQ(SkyObjectCalculator::NextCrossZeroTime(nav, nanLater, kD0, kD0 + 1), 0);
    EXPECT_TRUE(SkyObjectCalculator::GetNextAppearance(nav, allNan, kD0, kD0 + 1).IsEmpty());
    const double t = SkyObjectCalculator::NextCrossZeroTime(nav, jumpy, kD0, kD0 + 1);
    EXPECT_TRUE(t == 0 || (t >= kD0 && t <= kD0 + 1.02));
    // The culmination never picks a NaN sample.
    const VisualAltitudeDelegate holed = [nan](double jd, INavigator&) {
        const double t = jd - kD0;
        return std::fabs(t - 0.5) < 0.01 ? nan : -std::fabs(t - 0.4);
    };
    EXPECT_NEAR(SkyObjectCalculator::GetCulminationTime(nav, holed, kD0, kD0 + 1, 1), kD0 + 0.4, kSecond);
}

TEST(AppearanceSearch, PlateauStepAndBackwardDelegates) {
    FakeNavigator nav;
    // A step from -1 to +1 at 0.3: the crossing is the step itself.
    const VisualAltitudeDelegate step = [](double jd, INavigator&) { return jd < kD0 + 0.3 ? -1.0 : 1.0; };
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, step, kD0, kD0 + 1), kD0 + 0.3, kSecond);
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, step, kD0 + 1, kD0), kD0 + 0.3, kSecond);
    // A plateau above zero from 0.3 to 0.6: rise and set at its edges, the
    // culmination at its first (earliest) sample.
    const VisualAltitudeDelegate plateau = [](double jd, INavigator&) {
        const double t = jd - kD0;
        return t < 0.3 ? t - 0.3 + 1e-9 * 0 : (t < 0.6 ? 0.5 : 0.6 - t - 1e-9);
    };
    const Appearance p = SkyObjectCalculator::GetNextAppearance(nav, plateau, kD0, kD0 + 1);
    EXPECT_NEAR(p.rise, kD0 + 0.3, kSecond);
    EXPECT_NEAR(p.set, kD0 + 0.6, kSecond);
    EXPECT_GE(p.max, p.rise);
    EXPECT_LE(p.max, kD0 + 0.3 + 0.02);
    // Backwards: the later crossing is met first.
    EXPECT_NEAR(SkyObjectCalculator::NextCrossZeroTime(nav, Sine(0.5), kD0 + 1, kD0), kD0 + 0.5 + kHalfArc, kSecond);
}

TEST(AppearanceSearch, AFailureInTheSecondSearchKeepsTheFirstCrossing) {
    FakeNavigator nav;
    const auto sine = Sine(0.5);
    // Throws once the search looks past the rise.
    const VisualAltitudeDelegate failing = [&sine](double jd, INavigator& n) {
        if (jd > kD0 + 0.55) throw std::runtime_error("position unavailable");
        return sine(jd, n);
    };
    TestSupport::LogCapture log;
    const Appearance p = SkyObjectCalculator::GetNextAppearance(nav, failing, kD0, kD0 + 1);
    EXPECT_NEAR(p.rise, kD0 + 0.5 - kHalfArc, kSecond);
    EXPECT_EQ(p.set, 0);
    EXPECT_EQ(p.max, 0);
    bool logged = false;
    for (const auto& m : log.Messages()) logged = logged || m == "GetNextAppearance.Exception: position unavailable";
    EXPECT_TRUE(logged);
    // An error in the first search gives the all-zero record.
    const VisualAltitudeDelegate broken = [](double, INavigator&) -> double { throw std::runtime_error("no"); };
    EXPECT_TRUE(SkyObjectCalculator::GetNextAppearance(nav, broken, kD0, kD0 + 1).IsEmpty());
}

// An object whose altitude is a function of the date.
class ScriptedBody : public Morvane::Sky::SkyObject {
public:
    explicit ScriptedBody(VisualAltitudeDelegate f) : f_(std::move(f)) {}
    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Satellite; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, INavigator&) override { return 0; }
    double GetAltitude(double jd, INavigator& navigator) override { return f_(jd, navigator); }

private:
    VisualAltitudeDelegate f_;
};

TEST(AppearanceSearch, SatellitesAnswerFromTheirOwnSearch) {
    FakeNavigator nav;
    ScriptedBody satellite(Sine(0.5)), other(Sine(0.5));
    const Appearance pass(kD0 + 0.1, kD0 + 0.11, kD0 + 0.105);
    int asked = 0;
    SkyObjectCalculator::SetSatelliteAppearances([&](Morvane::Sky::SkyObject& obj, INavigator&, int count, double,
                                                     double, double filter,
                                                     double minAltitude) -> std::optional<std::vector<Appearance>> {
        if (&obj != &satellite) return std::nullopt;
        ++asked;
        EXPECT_EQ(filter, count > 0 ? 5 : 0);
        EXPECT_EQ(minAltitude, 0);
        return std::vector<Appearance>(count > 0 ? count : 1, pass);
    });
    EXPECT_EQ(SkyObjectCalculator::GetNextAppearance(satellite, nav, kD0, kD0 + 1), pass);
    EXPECT_EQ(SkyObjectCalculator::GetAppearances(satellite, nav, 3, kD0, kD0 + 1, 5).size(), 3u);
    // Everything else goes through its corrected altitude.
    EXPECT_NEAR(SkyObjectCalculator::GetNextAppearance(other, nav, kD0, kD0 + 1).rise, kD0 + 0.5 - kHalfArc, kSecond);
    EXPECT_EQ(asked, 2);
    SkyObjectCalculator::SetSatelliteAppearances(nullptr);
    EXPECT_NEAR(SkyObjectCalculator::GetNextAppearance(satellite, nav, kD0, kD0 + 1).rise, kD0 + 0.5 - kHalfArc,
                kSecond);
}

} // namespace
