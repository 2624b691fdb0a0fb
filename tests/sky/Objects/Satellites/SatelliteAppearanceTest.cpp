/*
 * Checks the search for satellite passes, each described by the times of rise, culmination and
 * set, against PyEphem and against itself. GetNextAppearance looks for one pass in a window and
 * GetAppearances for several; both take an optional or given lowest culmination in degrees. Times
 * are Julian dates, so windows and tolerances are in days. The tests share a sky fixture that
 * supplies the ISS elements, the places and the navigators.
 */
#include "sky/Objects/Satellites/Satellite_Appearance.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/norad/ElementSet.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/sky/Objects/Satellites/SatelliteSupport.h"

namespace {

using namespace SatelliteTestSupport;
using Morvane::Sky::Appearance;
using Morvane::Sky::Satellite_Appearance;

// Agreement with PyEphem is asked for to two seconds, expressed in days like the times it is
// compared with.
constexpr double kTwoSeconds = 2 * kSecond;

class SatelliteAppearances : public SatelliteSky {
protected:
    // PyEphem's next pass after a date: rise, culmination, set.
    Appearance EphemPass(const Place& place, double fromJd) {
        // Ephem answers in the order rise, culmination, set, but Appearance is built from rise,
        // set, max, hence the swapped indexes. A reply without three numbers gives an empty pass.
        const auto v = Ephem("pass", place, {Num(fromJd)}, 3);
        return v.size() == 3 ? Appearance(v[0], v[2], v[1]) : Appearance();
    }
    static void ExpectNear(const Appearance& got, const Appearance& want, double tolerance, const std::string& label) {
        EXPECT_NEAR(got.rise, want.rise, tolerance) << label;
        EXPECT_NEAR(got.max, want.max, tolerance) << label;
        EXPECT_NEAR(got.set, want.set, tolerance) << label;
    }
};

TEST_F(SatelliteAppearances, NextPassOverBerlinAndTokyoAgreesWithEphem) {
    auto iss = Iss();
    const struct {
        Place place;
        double from;
        const char* label;
    } cases[] = {
        {kBerlin, Jd(2018, 1, 21, 0, 0, 0), "Berlin"},
        {kBerlin, Jd(2018, 1, 22, 1, 0, 0), "Berlin next day"},
        {kTokyo, Jd(2018, 1, 25, 9, 0, 0), "Tokyo"},
    };
    for (const auto& c : cases) {
        auto navigator = At(c.place);
        // The window is one day long from the given date, and the reference search starts at that
        // same date, so both look for the same pass.
        const Appearance got = Satellite_Appearance::GetNextAppearance(*iss, *navigator, c.from, c.from + 1);
        ExpectNear(got, EphemPass(c.place, c.from), kTwoSeconds, c.label);
        EXPECT_LT(got.rise, got.max);
        EXPECT_LT(got.max, got.set);
    }
}

TEST_F(SatelliteAppearances, ASatelliteAlreadyUpHasNoRise) {
    auto iss = Iss();
    auto navigator = At(kTokyo);
    // This moment lies inside a pass. The reference search must start earlier, at 9:00, or it
    // would skip to the following pass.
    const double now = Jd(2018, 1, 25, 9, 29, 38);
    const Appearance pass = EphemPass(kTokyo, Jd(2018, 1, 25, 9, 0, 0));
    const Appearance got = Satellite_Appearance::GetNextAppearance(*iss, *navigator, now, now + 1);
    // A rise before the window is reported as 0 and not searched for backwards; the set time is
    // still found.
    EXPECT_EQ(got.rise, 0);
    EXPECT_NEAR(got.set, pass.set, kTwoSeconds);
}

TEST_F(SatelliteAppearances, TheCulminationFilterSkipsLowPassesTenMinutesAtATime) {
    auto iss = Iss();
    auto navigator = At(kBerlin);
    const double from = Jd(2018, 1, 21, 1, 20, 0), to = Jd(2018, 1, 22, 0, 0, 0);
    // The passes in the window in order, and their culminations as the search sees them.
    const auto all = Satellite_Appearance::GetAppearances(*iss, *navigator, 20, from, to, 0);
    ASSERT_GE(all.size(), 4u);
    // The orbit is chosen for the start of the window, as the search does, so the altitudes worked
    // out here are those the filter sees.
    const auto orbit = Satellite_Appearance::CreateSatellite(*iss, from);
    const auto station = Satellite_Appearance::CreateStation(*navigator, 0);
    auto culmination = [&](const Appearance& a) {
        // The altitude function takes minutes since the epoch of the elements, so the difference
        // in days is multiplied by 1440. Its result is in radians.
        return Satellite_Appearance::Altitude((a.max - orbit->EpochJd()) * 1440, *orbit, station) * 180 / M_PI;
    };
    // Without a low pass at the start and a high one later, the filter would have nothing to skip
    // and the test would prove nothing.
    ASSERT_LT(culmination(all[0]), 40) << "the window must open with a low pass";
    std::size_t high = 0;
    while (high < all.size() && culmination(all[high]) < 40) ++high;
    ASSERT_LT(high, all.size());
    // The filtered search must land on the pass that the unfiltered list shows as the first to
    // reach 40 degrees.
    const Appearance got = Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, to, 40);
    ExpectNear(got, all[high], kSecond, "first pass above 40 degrees");
    // None reaches 40 degrees before the window closes: nothing.
    EXPECT_TRUE(
        Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, all[high].rise - kSecond, 40).IsEmpty());
    // Without the filter the low pass comes first.
    ExpectNear(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, to), all[0], kSecond, "unfiltered");
    // And the list form keeps only the high passes.
    const auto filtered = Satellite_Appearance::GetAppearances(*iss, *navigator, 20, from, to, 40);
    ASSERT_FALSE(filtered.empty());
    ExpectNear(filtered.front(), all[high], kSecond, "filtered list");
    for (const auto& a : filtered) EXPECT_GE(culmination(a), 40);
}

TEST_F(SatelliteAppearances, CountTakesTheFirstPassesInOrder) {
    auto iss = Iss();
    auto navigator = At(kBerlin);
    const double from = Jd(2018, 1, 21, 1, 20, 0), to = Jd(2018, 1, 22, 0, 10, 0);
    const auto all = Satellite_Appearance::GetAppearances(*iss, *navigator, 100, from, to, 0);
    // The window is chosen to hold exactly five passes, fewer than the 100 asked for, so the count
    // is an upper limit.
    ASSERT_EQ(all.size(), 5u);
    // Each agrees with ephem's pass search started just before it.
    for (const auto& a : all) ExpectNear(a, EphemPass(kBerlin, a.rise - 60 * kSecond), kTwoSeconds, "list");
    // The reference above starts a minute before each rise, so that rise is the next one it meets.
    // The shorter list below must be equal exactly, as a smaller count only ends the same search
    // sooner.
    const auto two = Satellite_Appearance::GetAppearances(*iss, *navigator, 2, from, to, 0);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], all[0]);
    EXPECT_EQ(two[1], all[1]);
    // Asking for no passes is allowed and gives an empty list, while a negative count is an error.
    EXPECT_TRUE(Satellite_Appearance::GetAppearances(*iss, *navigator, 0, from, to, 0).empty());
    EXPECT_THROW(Satellite_Appearance::GetAppearances(*iss, *navigator, -1, from, to, 0), std::invalid_argument);
}

TEST_F(SatelliteAppearances, AnEmptyWindowGivesNothing) {
    auto iss = Iss();
    auto navigator = At(kBerlin);
    const double from = Jd(2018, 1, 21, 0, 0, 0);
    // The single search treats a window of no length, or one that ends before it starts, as having
    // no pass. The list form throws for the window of no length.
    EXPECT_TRUE(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from).IsEmpty());
    EXPECT_TRUE(Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from - 1).IsEmpty());
    EXPECT_THROW(Satellite_Appearance::GetAppearances(*iss, *navigator, 3, from, from, 0), std::invalid_argument);
    // Windows reaching absurdly far into the past or the future must also end with an empty
    // result.
    EXPECT_TRUE(Satellite_Appearance::GetNextAppearance(*iss, *navigator, -1e9, from).IsEmpty());
    EXPECT_TRUE(Satellite_Appearance::GetAppearances(*iss, *navigator, 3, from, 1e12, 0).empty());
}

TEST_F(SatelliteAppearances, TheElementSetInForceAtTheStartServesTheWholeWindow) {
    auto plain = Iss();
    auto updated = Iss();
    // The same elements given a later epoch: a different orbit from Jan 24 12h on.
    std::string later = kIss1;
    // These 14 characters are the epoch field of the first element line. 18024.5 is day 24.5 of
    // 2018, which is noon on January 24.
    later.replace(18, 14, "18024.50000000");
    auto set = Morvane::Astronomy::Norad::ElementSet::Parse("ISS", later, kIss2);
    ASSERT_TRUE(set);
    const Morvane::Astronomy::Norad::Sgp4Orbit newer(*set),
        older(*Morvane::Astronomy::Norad::ElementSet::Parse("ISS", kIss1, kIss2));
    // With both sets added, the one in force depends on the date asked for: the older at midnight
    // on January 24, the newer at 13:00.
    updated->BodyMath()->AddTles({older, newer});
    auto navigator = At(kTokyo);
    const double before = Jd(2018, 1, 24, 0, 0, 0), after = Jd(2018, 1, 24, 13, 0, 0);
    EXPECT_EQ(Satellite_Appearance::CreateSatellite(*updated, before)->EpochJd(), older.EpochJd());
    EXPECT_EQ(Satellite_Appearance::CreateSatellite(*updated, after)->EpochJd(), newer.EpochJd());
    // A window from before the change runs on the old set, even past the change.
    const auto fromBefore = Satellite_Appearance::GetAppearances(*updated, *navigator, 20, before, before + 2, 0);
    // The two-day window runs well past noon on January 24, yet it equals the passes of a
    // satellite that has only the old set.
    EXPECT_EQ(fromBefore, Satellite_Appearance::GetAppearances(*plain, *navigator, 20, before, before + 2, 0));
    // A window starting after the change must differ, which shows that the newer set is really
    // used.
    EXPECT_NE(Satellite_Appearance::GetNextAppearance(*updated, *navigator, after, after + 1),
              Satellite_Appearance::GetNextAppearance(*plain, *navigator, after, after + 1));
}

TEST_F(SatelliteAppearances, TheGeneralSearchHandsSatellitesToThePassSearch) {
    auto iss = Iss();
    auto navigator = At(kTokyo);
    // The hook is static state, so the general search hands satellites over from here until the
    // hook is cleared.
    Satellite_Appearance::InstallAppearanceHook();
    const double from = Jd(2018, 1, 25, 9, 0, 0);
    const Appearance general = Morvane::Sky::SkyObjectCalculator::GetNextAppearance(*iss, *navigator, from, from + 1);
    // The hook is cleared before the comparison, so a failed check cannot leave it set for other
    // tests. The general result was already taken, and it must equal the direct one exactly.
    Morvane::Sky::SkyObjectCalculator::SetSatelliteAppearances(nullptr);
    EXPECT_EQ(general, Satellite_Appearance::GetNextAppearance(*iss, *navigator, from, from + 1));
}

} // namespace
