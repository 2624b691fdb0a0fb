/*
 * Checks the texts and colours that PlanetsDataFormatter gives to the planets panel, from
 * magnitudes and times to the scheme's sky. Moments are Julian dates, built as the start of a
 * local day in Berlin plus a fraction of a day. Many expected times come from the formatter's
 * plain time text with a mark or a dash added, so the tests fix the rules and not the clock's
 * format. The colour test alone loads the shared style table, and it resets it before and after.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"

namespace {

using Morvane::Astronomy::AstronomyTimeZoneInfo;
using Morvane::Astronomy::TimeUtils;
using Morvane::Interface::Styles;
using Morvane::Noctilo::PlanetsPanel::DayType;
using Morvane::Noctilo::PlanetsPanel::PlanetsDataFormatter;
using F = PlanetsDataFormatter;

const AstronomyTimeZoneInfo& Berlin() { return AstronomyTimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"); }
// A date before year 1, which has no local calendar form.
constexpr double kUnrepresentable = 1000000;

TEST(PlanetsDataFormatter, MagnitudesAreCutTowardZeroToOneDecimalAfterTheLabel) {
    const std::string label = Morvane::Localization::Localize("COMMON_MAGNITUDE_SHORT", "common");
    EXPECT_EQ(label, "mag");
    // Cutting differs from rounding at -2.26, which would round to -2.3, and at 0.99, which would
    // round to 1. A whole number loses its decimal, and -0.04 must not leave a minus before the
    // zero.
    const std::vector<std::pair<double, std::string>> cases = {
        {-2.26, "-2.2"}, {0.99, "0.9"}, {2.3, "2.3"}, {1.0, "1"}, {-0.04, "0"}, {5.68, "5.6"}, {-12.7, "-12.7"},
    };
    for (const auto& [magnitude, text] : cases) EXPECT_EQ(F::FormatMagnitudeText(magnitude), label + " " + text);
}

TEST(PlanetsDataFormatter, TimesAndTheSchemeClockMarkTheNeighbourDays) {
    const auto& zone = Berlin();
    // The chosen moment is 07:12 on 1 March. The others, 22:00 the evening before and 01:30 the
    // night after, are about 9 and 18 hours away, both less than a day: the mark has to come from
    // the local calendar day and not from the distance in time.
    const double chosen = TimeUtils::StartOfDay(2026, 3, 1, zone) + 0.3;
    const double yesterday = TimeUtils::StartOfDay(2026, 2, 28, zone) + 22.0 / 24;
    const double tomorrow = TimeUtils::StartOfDay(2026, 3, 2, zone) + 1.5 / 24;
    const std::string late = F::FormatAppearanceText(yesterday, zone);
    EXPECT_FALSE(late.empty());
    EXPECT_NE(late, F::NoAppearanceText);
    EXPECT_EQ(F::FormatSchemeCurrentTimeText(yesterday, chosen, zone), late + "⁻¹");
    EXPECT_EQ(F::FormatSchemeCurrentTimeText(tomorrow, chosen, zone), F::FormatAppearanceText(tomorrow, zone) + "⁺¹");
    EXPECT_EQ(F::FormatSchemeCurrentTimeText(chosen + 0.2, chosen, zone), F::FormatAppearanceText(chosen + 0.2, zone));
    // A date without a calendar form leaves the scheme clock empty, but an appearance time shows
    // the dash used for a missing one.
    EXPECT_EQ(F::FormatSchemeCurrentTimeText(kUnrepresentable, chosen, zone), "");
    EXPECT_EQ(F::FormatAppearanceText(std::nullopt, zone), "-");
    EXPECT_EQ(F::FormatAppearanceText(kUnrepresentable, zone), "-");
    // 22:00 local is 21:00 UTC in winter: the zone is applied.
    EXPECT_NE(F::FormatAppearanceText(yesterday, zone),
              F::FormatAppearanceText(yesterday, AstronomyTimeZoneInfo::Utc()));

    EXPECT_EQ(F::FormatNighttimeText(DayType::Normal, yesterday, tomorrow, zone),
              late + " - " + F::FormatAppearanceText(tomorrow, zone));
    // Only the half that cannot be written stays empty; the dash and the other time remain.
    EXPECT_EQ(F::FormatNighttimeText(DayType::Normal, kUnrepresentable, tomorrow, zone),
              " - " + F::FormatAppearanceText(tomorrow, zone));
}

TEST(PlanetsDataFormatter, PolarNightsAndDaysShowTheirTextWithoutTimes) {
    const auto& zone = Berlin();
    // Both limits are ordinary dates that could be written, so the test shows that the day type
    // overrides them.
    const std::string night = F::FormatNighttimeText(DayType::PolarNight, 2461100.2, 2461100.8, zone);
    const std::string day = F::FormatNighttimeText(DayType::PolarDay, 2461100.2, 2461100.8, zone);
    EXPECT_EQ(night, "Polar night");
    EXPECT_EQ(day, "Polar day");
    // A value outside the enum gives an empty text rather than the times.
    EXPECT_EQ(F::FormatNighttimeText(static_cast<DayType>(9), 2461100.2, 2461100.8, zone), "");
}

TEST(PlanetsDataFormatter, TheSchemeSkyBlendsTheColoursOfTheSunlightPhases) {
    std::ifstream in(NOCTILO_SOURCE_DIR "/resources/StreamingAssets/styles.json");
    std::stringstream text;
    text << in.rdbuf();
    // The table is shared by the whole process, so styles left by an earlier test are dropped
    // before the shipped ones are loaded.
    Styles::ResetForTests();
    Styles::Instance().LoadText(text.str());
    Styles::Instance().CurrentModeTag("normal");
    auto key = [](const char* tag) { return Styles::Instance().ColorByKey(tag); };
    const auto day = key(F::DayColorTag), night = key(F::NightColorTag);
    const auto golden = key(F::GoldenHourToBlueHourColorTag), blue = key(F::BlueHourToNauticalTwilightColorTag);
    const auto nautical = key(F::NauticalTwilightToAstronomicalTwilightColorTag);
    // Every key is in the shipped table (a missing one reads as yellow).
    for (const auto& c : {day, night, golden, blue, nautical}) EXPECT_NE(c, Styles::Fallback());
    struct Case {
        double altitude;
        bool rising;
        Engine::Color expected;
    };
    // The pure colours stand at fixed altitudes: day from 6 degrees up, golden at -4, blue at -6,
    // nautical at -12, night from -18 down. Between them the share is linear: -15 is 3 of the 6
    // degrees from night to nautical, so 0.5, and 0 is 4 of the 10 from golden to day, so 0.4.
    // Morning and evening must agree at the same altitude.
    const std::vector<Case> cases = {
        {-12, true, nautical}, // the end of the morning's astronomical twilight
        {-12, false, nautical},
        {7, true, day},
        {7, false, day},
        {-19, true, night},
        {-19, false, night},
        {-15, true, Engine::Color::Lerp(night, nautical, 0.5f)},
        {-5, false, Engine::Color::Lerp(golden, blue, 0.5f)},
        {0, true, Engine::Color::Lerp(golden, day, 0.4f)},
        {-9, false, Engine::Color::Lerp(blue, nautical, 0.5f)},
    };
    for (const auto& c : cases) {
        const auto got = F::GetSchemeBackgroundColor(c.altitude, c.rising);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.altitude << " " << c.rising;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.altitude << " " << c.rising;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.altitude << " " << c.rising;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.altitude << " " << c.rising;
    }
    using Phase = F::SunlightPhase;
    // A phase without border colours answers with two empty tags.
    EXPECT_EQ(F::GetBorderTagsForPhase(Phase::CivilTwilightMorning), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(F::GetBorderTagsForPhase(Phase::GoldenHourEvening).first, F::DayColorTag);
    // Keeps the loaded styles from reaching tests that run later in the same process.
    Styles::ResetForTests();
}

TEST(PlanetsDataFormatter, AlignmentDatesAreLocalAndAnglesRoundHalvesToEven) {
    const auto& zone = Berlin();
    // 2026-03-01 23:30 in Berlin is still 22:30 UTC on the same day; 00:30 local is the 2nd.
    const double evening = TimeUtils::StartOfDay(2026, 3, 1, zone) + 23.5 / 24;
    // Half past midnight on the 2nd in Berlin is 23:30 UTC on the 1st, so the same moment must
    // give "2" with one zone and "1" with the other.
    const double lateNight = TimeUtils::StartOfDay(2026, 3, 2, zone) + 0.5 / 24;
    EXPECT_EQ(F::AlignmentStartDayText(evening, zone), "1");
    EXPECT_EQ(F::AlignmentEndDayText(lateNight, zone), "2");
    EXPECT_EQ(F::AlignmentEndDayText(lateNight, AstronomyTimeZoneInfo::Utc()), "1");
    EXPECT_EQ(F::AlignmentStartMonthText(evening, zone), "MAR");
    EXPECT_EQ(F::AlignmentBestDateText(lateNight, zone), "MAR 2");
    EXPECT_EQ(F::AlignmentStartDayText(kUnrepresentable, zone), "");
    EXPECT_EQ(F::AlignmentEndMonthText(kUnrepresentable, zone), "");
    EXPECT_EQ(F::AlignmentBestDateText(kUnrepresentable, zone), "");
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. Just above a
    // half, 2.51 goes up to 3, and -0.4 must read as 0 without a minus.
    const std::vector<std::pair<double, std::string>> angles = {{2.5, "2°"},  {3.5, "4°"}, {2.51, "3°"},
                                                                {-0.4, "0°"}, {0.5, "0°"}, {9.2, "9°"}};
    for (const auto& [angle, text] : angles) EXPECT_EQ(F::AlignmentBestAngleText(angle), text) << angle;
}

// Only the leading sign is fixed, and the rest of the format is left open. The pairs below it
// guard against values that read alike: 181.0 and 18.1 share their digits, and 5.5 and 17.5 would
// coincide if the text wrapped at twelve.
TEST(PlanetsDataFormatter, CoordinatesCarryTheirSign) {
    EXPECT_EQ(F::FormatDecText(12.5).front(), '+');
    EXPECT_EQ(F::FormatAltitudeText(-3.25).front(), '-');
    EXPECT_NE(F::FormatAzimuthText(181.0), F::FormatAzimuthText(18.1));
    EXPECT_NE(F::FormatRaText(5.5), F::FormatRaText(17.5));
}

} // namespace
