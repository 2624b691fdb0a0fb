/*
 * Checks the text and time arithmetic of an info block in two stages. Plain tests feed made-up
 * Julian dates to the static functions that format daylight and highest altitude and pick the time
 * a tap selects. The fixture tests then take the real Sun over Berlin and Tromso, pass it through
 * ComputeDay, and compare the result with the sky calculator or known day lengths. The last test
 * builds whole panels, where Layout has to make the rows before UpdateInfo fills them. Throughout,
 * a time of 0 stands for an event that does not happen that day.
 */
#include "app/Interface/Vuvoved/InfoPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Interface/Controls/SpriteText.h"
#include "platform/Core/Screen.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/sky/RealSkyFixture.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;

using Morvane::Noctilo::Vuvoved::InfoPanel;

// Julian days turn over at noon, so a midnight ends in .5 and kDay + 0.25 is 6h UTC.
constexpr double kDay = 2460379.5; // 2024-03-10 0h UTC

TEST(VuvovedInfoPanel, DaylightAsHoursAndMinutes) {
    struct Case {
        double rise, set, altitude;
        const char* text;
    };
    // The length is (set - rise) in days: 0.4375 * 24 = 10.5 h, hence 10:30. Spare seconds are
    // dropped, not rounded, so 5.5 minutes read 0:05. The altitude decides between 24:00 and a
    // dash when both times are 0; with one time missing the answer is a dash even at altitude 5.
    const Case cases[] = {
        {kDay + 0.25, kDay + 0.6875, -30, "10:30"}, // 0.4375 day
        {kDay + 0.25, kDay + 0.625, -30, "9:00"},   // 0.375 day
        {kDay + 0.3, kDay + 0.3 + 0.5 / 1440 + 13.0 / 24, -10, "13:00"},
        {kDay + 0.2, kDay + 0.2 + 5.5 / 1440, -10, "0:05"},
        {0, 0, 5, "24:00"},                 // polar day: up at the day start
        {0, 0, -5, "-"},                    // polar night
        {kDay + 0.3, 0, 5, "-"},            // a rise without a set
        {0, kDay + 0.3, 5, "-"},            // a set without a rise
        {kDay + 0.6, kDay + 0.3, -10, "-"}, // the set before the rise
        {kDay + 0.3, kDay + 0.3, -10, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoPanel::FormatSunlightPeriod(c.rise, c.set, c.altitude), c.text) << c.rise << " " << c.set;
}

TEST(VuvovedInfoPanel, HighestAltitudeToTenthsNeverBelowZero) {
    struct Case {
        double altitude;
        const char* text;
    };
    // Halves round up: 45.05 gives 45.1, where rounding to even would give 45. A whole result
    // loses its decimal (89.96 reads 90), and a negative one is raised to 0 before it is written,
    // so -0.04 shows no minus sign.
    const Case cases[] = {{-0.04, "0\u00B0"}, {12.349, "12.3\u00B0"}, {12.35, "12.4\u00B0"}, {-25, "0\u00B0"},
                          {0, "0\u00B0"},     {89.96, "90\u00B0"},    {45.05, "45.1\u00B0"}};
    for (const auto& c : cases) EXPECT_EQ(InfoPanel::FormatMaxAngle(kDay + 0.5, c.altitude), c.text) << c.altitude;
    // A culmination time of 0 means there is none, and the dash wins over a perfectly good
    // altitude of 30.
    EXPECT_EQ(InfoPanel::FormatMaxAngle(0, 30), "-");
}

TEST(VuvovedInfoPanel, SelectionTimeOfATappedBody) {
    const double rise = kDay + 0.3, set = kDay + 0.7;
    struct Case {
        double rise, set, panelDay, now;
        bool isSun;
        double expected;
        const char* what;
    };
    // With no event at all the answer is noon of today, not of the panel's day: panelDay is kDay +
    // 2 here, yet kDay + 0.5 is expected. The isSun flag matters in the rows for another day,
    // where the Sun gives its set and a planet its rise. For today the clock decides: at kDay +
    // 0.5 the rise at 0.3 is past, so the set at 0.7 is taken.
    const Case cases[] = {
        {0, 0, kDay + 2, kDay + 0.1, false, kDay + 0.5, "neither: today's noon"},
        {rise, 0, kDay, kDay + 0.9, false, rise, "only a rise"},
        {0, set, kDay, kDay + 0.9, true, set, "only a set"},
        {rise + 1, set + 1, kDay + 1, kDay + 0.1, true, set + 1, "another day: the Sun's set"},
        {rise + 1, set + 1, kDay + 1, kDay + 0.1, false, rise + 1, "another day: a planet's rise"},
        {rise, set, kDay, kDay + 0.1, true, rise, "today, both ahead: the earlier"},
        {set - 0.5, set, kDay, kDay + 0.1, false, set - 0.5, "today, both ahead, set first listed second"},
        {rise, set, kDay, kDay + 0.5, false, set, "today, risen: the set ahead"},
        {rise, set, kDay, kDay + 0.9, true, set, "today, both gone: the later"},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(InfoPanel::SelectionTime(c.rise, c.set, c.panelDay, kDay, c.now, c.isSun), c.expected)
            << c.what;
    // A rise still ahead while the set has gone.
    EXPECT_DOUBLE_EQ(InfoPanel::SelectionTime(kDay + 0.8, kDay + 0.2, kDay, kDay, kDay + 0.5, false), kDay + 0.8);
}

// The Sun's days over the generated catalogue in Berlin and inside the polar circle.
class VuvovedSunDays : public SkyTestSupport::RealSky {
protected:
    std::string Daylight(const SkyTestSupport::Place& place, int year, int month, int day) {
        const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(place.zone);
        auto navigator = NavigatorAt(place);
        // The day starts at local midnight, which for Berlin in June is 22h UTC of the date
        // before.
        const double start = TimeUtils::StartOfDay(year, month, day, zone);
        const auto d = InfoPanel::ComputeDay(Sun(), start, *navigator, zone, true);
        // The altitude at the day's start separates polar day from polar night, since both come
        // without a rise and a set.
        return InfoPanel::FormatSunlightPeriod(d.rise, d.set, Sun().GetCorrectedAltitude(start, *navigator));
    }
    const SkyTestSupport::Place berlin{"Berlin", 52.52, 13.405, "Europe/Berlin"};
    const SkyTestSupport::Place tromso{"Tromso", 69.649, 18.955, "Europe/Oslo"};
};

TEST_F(VuvovedSunDays, DaylightOfMidsummerAndMidwinter) {
    if (IsSkipped()) return;
    // Berlin's longest day: about 16 h 50 min from rise to set.
    const std::string berlinJune = Daylight(berlin, 2026, 6, 21);
    // The colon is asserted first because std::stoi throws on the dash that stands for no daylight
    // figure.
    const auto colon = berlinJune.find(':');
    ASSERT_NE(colon, std::string::npos) << berlinJune;
    const int minutes = std::stoi(berlinJune.substr(0, colon)) * 60 + std::stoi(berlinJune.substr(colon + 1));
    EXPECT_NEAR(minutes, 16 * 60 + 50, 4) << berlinJune;
    EXPECT_EQ(Daylight(tromso, 2026, 6, 21), "24:00");
    EXPECT_EQ(Daylight(tromso, 2026, 12, 21), "-");
}

TEST_F(VuvovedSunDays, ASetBeforeTheRiseGivesWayToTheNextDaysSet) {
    if (IsSkipped()) return;
    const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(tromso.zone);
    auto navigator = NavigatorAt(tromso);
    using Calc = Morvane::Sky::SkyObjectCalculator;
    int found = 0, withNextSet = 0;
    // Late in May the Sun dips below Tromso's horizon just after midnight.
    for (int day = 10; day <= 20; ++day) {
        const double start = TimeUtils::StartOfDay(2026, 5, day, zone);
        const double rise = Calc::GetTodayRiseTime(Sun(), start, *navigator, zone);
        const double set = Calc::GetTodaySetTime(Sun(), start, *navigator, zone, 0);
        // Keeps the days on which both events exist and the set comes first, the one situation
        // this test is about.
        if (!(rise > 0 && set > 0 && set < rise)) continue;
        ++found;
        const auto sun = InfoPanel::ComputeDay(Sun(), start, *navigator, zone, true);
        EXPECT_DOUBLE_EQ(sun.rise, rise);
        // No clock change falls in these May days, so start + 1 is exactly the next local
        // midnight.
        const double next = Calc::GetTodaySetTime(Sun(), start + 1, *navigator, zone, 0);
        EXPECT_DOUBLE_EQ(sun.set, next) << day;
        // Before the midnight Sun the next day may have no set at all; then there is no daylight figure.
        if (next > 0) {
            ++withNextSet;
            EXPECT_GT(sun.set, start + 1) << day;
            EXPECT_LT(sun.set, start + 2) << day;
            EXPECT_NE(InfoPanel::FormatSunlightPeriod(sun.rise, sun.set, -1), "-") << day;
        } else {
            // The next day's set is 0 here, so a rise stands without a set and the figure becomes
            // a dash.
            EXPECT_EQ(InfoPanel::FormatSunlightPeriod(sun.rise, sun.set, -1), "-") << day;
        }
        // Any other body keeps the day's own set.
        const auto other = InfoPanel::ComputeDay(Sun(), start, *navigator, zone, false);
        EXPECT_DOUBLE_EQ(other.set, set);
    }
    // Without these counts the test would pass even if no day in the range had matched.
    EXPECT_GE(found, 1);
    EXPECT_GE(withNextSet, 1);
}

TEST_F(VuvovedSunDays, BlocksOfTheSunAndAPlanet) {
    if (IsSkipped()) return;
    TestSupport::PackagedInterface packaged;
    Engine::Screen::SetSize(360, 640);
    const auto& zone = AstronomyTimeZoneInfo::FindSystemTimeZoneById(berlin.zone);
    auto navigator = NavigatorAt(berlin);
    const double start = TimeUtils::StartOfDay(2026, 6, 21, zone);
    auto* sunNode = Engine::SceneObject::Create("SunInfo");
    auto* sun = sunNode->AddComponent<InfoPanel>();
    sun->forcedScale = 1;
    sun->planetName = "Sun";
    // The name is set before Layout because the number of rows goes with it: four for the Sun,
    // three for Venus below.
    sun->Layout(nullptr);
    ASSERT_EQ(sun->infoValue.size(), 4u);
    // Every row has its icon, and its value starts just past it.
    for (std::size_t i = 0; i < sun->infoIcon.size(); ++i) {
        ASSERT_NE(sun->infoIcon[i], nullptr) << InfoPanel::RowNames("Sun")[i];
        EXPECT_FLOAT_EQ(sun->infoValue[i]->BorderMin.x, sun->infoIcon[i]->DesignSize.x * 1.05f);
    }
    sun->UpdateInfo(Sun(), start, *navigator, zone);
    const auto day = InfoPanel::ComputeDay(Sun(), start, *navigator, zone, true);
    EXPECT_EQ(sun->infoValue[1]->Text(),
              InfoPanel::FormatSunlightPeriod(day.rise, day.set, Sun().GetCorrectedAltitude(start, *navigator)));
    EXPECT_NE(sun->infoValue[0]->Text(), "-");
    EXPECT_NE(sun->infoValue[2]->Text(), "-");
    EXPECT_NE(sun->infoValue[0]->Text(), sun->infoValue[2]->Text());
    // The highest point is the culmination, 11:08:11 UTC by python3-ephem (centre at 60.93 degrees); the
    // Sun's corrected altitude is its upper limb's, a quarter degree higher.
    EXPECT_NEAR(sun->Appearance.max, 2461212.5 + (11 + 8 / 60.0 + 11 / 3600.0) / 24, 2.0 / 1440);
    const double top = Sun().GetCorrectedAltitude(sun->Appearance.max, *navigator);
    // The upper limb lifts 60.93 by about a quarter degree to roughly 61.2, which the tolerance of
    // 0.35 admits and the text below shows.
    EXPECT_NEAR(top, 60.93, 0.35);
    EXPECT_EQ(sun->infoValue[3]->Text(), InfoPanel::FormatMaxAngle(sun->Appearance.max, top));
    EXPECT_EQ(sun->infoValue[3]->Text(), "61.2\u00B0");
    EXPECT_EQ(sun->title->Text(), Morvane::Localization::Localize("name_Sun", "name"));
    // A 360-point short side: k = 0.5625.
    EXPECT_FLOAT_EQ(sun->titleHeight, 16);
    // The full sizes are those seen at 1000 below, scaled by k and rounded: 35 * 0.5625 = 19.7
    // gives 20, 28 gives 16 and 24 gives 14.
    EXPECT_FLOAT_EQ(sun->fieldHeight, 20);
    EXPECT_EQ(sun->titleSize, 14);
    EXPECT_FLOAT_EQ(sun->Size().y, 16 + 20 * 4);
    EXPECT_FLOAT_EQ(sun->Size().x, sun->_needMaxTextWightMultiplier ? 100 : 90);
    // A marker value: had SetSize recomputed for the same side of 360, the height would be back at
    // 16.
    sun->titleHeight = 1;
    sun->SetSize(360);
    EXPECT_FLOAT_EQ(sun->titleHeight, 1) << "an unchanged side keeps the sizes";
    // A side of 1000 would make k about 1.56, but the heights stop at 28 and 35, so the scale is
    // capped at 1.
    sun->SetSize(1000);
    EXPECT_FLOAT_EQ(sun->titleHeight, 28);
    EXPECT_FLOAT_EQ(sun->fieldHeight, 35);
    EXPECT_EQ(sun->titleSize, 24);

    auto* venusNode = Engine::SceneObject::Create("VenusInfo");
    auto* venus = venusNode->AddComponent<InfoPanel>();
    venus->forcedScale = 1;
    venus->planetName = "Venus";
    venus->Layout(nullptr);
    ASSERT_EQ(venus->infoValue.size(), 3u);
    Engine::Object::DestroyImmediate(venusNode);
    Engine::Object::DestroyImmediate(sunNode);
    // The screen size is shared by the whole process, so it is put back once the panels are gone.
    Engine::Screen::ResetForTests();
}

} // namespace
