/*
 * Turns the panel's dates, magnitudes and angles into display text, and the Sun's altitude into
 * the scheme's background colour. Dates pass through LocalDate in the caller's zone, and one it
 * cannot place becomes an empty string or the placeholder instead of an error. The colour is a
 * blend between two border colours of the twilight band that holds the altitude. No method here
 * keeps anything between calls.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataFormatter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astronomy/AstroDate.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Interface/Styles.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Noctilo::PlanetsPanel {

namespace {

using Style = Sky::Formatters::AstroDateFormatter::Style;
using Astronomy::TimeUtils;
using Sky::Formatters::AstroDateFormatter;
using Sky::Formatters::FormatType;
using Sky::Formatters::FormatUtils;

// TimeUtils::LocalDate is asked first, and the AstroDate is built only when it has an answer.
std::optional<Astronomy::AstroDate> LocalDate(double jdUtc, const PlanetsDataFormatter::Zone& zone) {
    if (!TimeUtils::LocalDate(jdUtc, zone)) return std::nullopt;
    return Astronomy::AstroDate(jdUtc, zone);
}

std::string ShortTime(double jdUtc, const PlanetsDataFormatter::Zone& zone) {
    const auto date = LocalDate(jdUtc, zone);
    return date ? AstroDateFormatter::FormatTime(*date, Style::Short) : std::string();
}

Engine::Color StyleColor(const std::string& key) { return Interface::Styles::Instance().ColorByKey(key); }

} // namespace

// The polar cases ignore both dates, so the caller need not have a meaningful evening or morning
// for them.
std::string PlanetsDataFormatter::FormatNighttimeText(DayType type, double evening, double morning, const Zone& zone) {
    switch (type) {
    case DayType::PolarNight: return Localization::Localize("PLANETS_PANEL_INFO_POLAR_NIGHT_TEXT");
    case DayType::PolarDay: return Localization::Localize("PLANETS_PANEL_INFO_POLAR_DAY_TEXT");
    case DayType::Normal: return ShortTime(evening, zone) + " - " + ShortTime(morning, zone);
    }
    // Reached only by a value outside the enumeration. Without a default label, the compiler can
    // warn when a new DayType is not handled above.
    return {};
}

// A body that does not cross the threshold and a date that gives no text end in the same
// placeholder.
std::string PlanetsDataFormatter::FormatAppearanceText(std::optional<double> jd, const Zone& zone) {
    if (!jd) return NoAppearanceText;
    const auto text = ShortTime(*jd, zone);
    return text.empty() ? NoAppearanceText : text;
}

// Cuts towards zero on both sides: 4.37 becomes 4.3 and −4.37 becomes −4.3, which is why the tiny
// addition takes the magnitude's sign. The final + 0.0 turns the negative zero left by a value
// like −0.04 into plain 0.
std::string PlanetsDataFormatter::FormatMagnitudeText(double magnitude) {
    // Cut, not rounded: a hair added against products like 2.3 × 10 landing under 23.
    const double cut = std::trunc(magnitude * 10 + std::copysign(1e-9, magnitude)) / 10 + 0.0;
    return Engine::DotNetFormat::Format("{0} {1}", Localization::Localize("COMMON_MAGNITUDE_SHORT", "common"),
                                        Engine::DotNetFormat::ToString(cut));
}

std::string PlanetsDataFormatter::FormatRaText(double ra) { return FormatUtils::HourToString(ra, FormatType::Medium); }

std::string PlanetsDataFormatter::FormatDecText(double degrees) {
    return FormatUtils::DegreeToString(degrees, true, FormatType::Medium);
}

// Azimuth and altitude share the declination's format, so a change to FormatDecText shows in all
// three.
std::string PlanetsDataFormatter::FormatAzimuthText(double degrees) { return FormatDecText(degrees); }

std::string PlanetsDataFormatter::FormatAltitudeText(double degrees) { return FormatDecText(degrees); }

// Marks a time that falls on a neighbouring day: with 10 May chosen, 23:30 on 9 May gets ⁻¹ and
// 01:00 on 11 May gets ⁺¹. Both days are reduced to their local midnight before comparing. The
// mark gives only the direction, which is enough for a scheme running from yesterday's noon to
// tomorrow's.
std::string PlanetsDataFormatter::FormatSchemeCurrentTimeText(double schemeJd, double chosenDayJd, const Zone& zone) {
    const auto text = ShortTime(schemeJd, zone);
    if (text.empty()) return text;
    const double schemeDay = TimeUtils::StartOfDay(schemeJd, zone);
    const double chosenDay = TimeUtils::StartOfDay(chosenDayJd, zone);
    if (schemeDay < chosenDay) return text + "⁻¹";
    if (schemeDay > chosenDay) return text + "⁺¹";
    return text;
}

// The pair is in order of time: the colour at the band's start, then at its end. Adjoining bands
// share a tag, so the background has no jump from one to the next, and each evening pair is its
// morning pair reversed. Keep both properties when changing a tag.
std::pair<std::string, std::string> PlanetsDataFormatter::GetBorderTagsForPhase(SunlightPhase phase) {
    switch (phase) {
    case SunlightPhase::AstronomicalTwilightMorning:
        return {NightColorTag, NauticalTwilightToAstronomicalTwilightColorTag};
    case SunlightPhase::AstronomicalTwilightEvening:
        return {NauticalTwilightToAstronomicalTwilightColorTag, NightColorTag};
    case SunlightPhase::NauticalTwilightMorning:
        return {NauticalTwilightToAstronomicalTwilightColorTag, BlueHourToNauticalTwilightColorTag};
    case SunlightPhase::NauticalTwilightEvening:
        return {BlueHourToNauticalTwilightColorTag, NauticalTwilightToAstronomicalTwilightColorTag};
    case SunlightPhase::BlueHourMorning: return {BlueHourToNauticalTwilightColorTag, GoldenHourToBlueHourColorTag};
    case SunlightPhase::BlueHourEvening: return {GoldenHourToBlueHourColorTag, BlueHourToNauticalTwilightColorTag};
    case SunlightPhase::GoldenHourMorning: return {GoldenHourToBlueHourColorTag, DayColorTag};
    case SunlightPhase::GoldenHourEvening: return {DayColorTag, GoldenHourToBlueHourColorTag};
    case SunlightPhase::CivilTwilightMorning:
    case SunlightPhase::CivilTwilightEvening: return {};
    }
    return {};
}

// Looks for the band that holds the altitude among the morning or the evening phases and blends
// its two border colours. On a border between two bands the first match wins, which makes no
// difference because both give the shared colour there.
Engine::Color PlanetsDataFormatter::GetSchemeBackgroundColor(double sunAltitude, bool sunIsRising) {
    static constexpr std::array<SunlightPhase, 4> morning = {
        SunlightPhase::AstronomicalTwilightMorning, SunlightPhase::NauticalTwilightMorning,
        SunlightPhase::BlueHourMorning, SunlightPhase::GoldenHourMorning};
    static constexpr std::array<SunlightPhase, 4> evening = {
        SunlightPhase::AstronomicalTwilightEvening, SunlightPhase::NauticalTwilightEvening,
        SunlightPhase::BlueHourEvening, SunlightPhase::GoldenHourEvening};
    for (const auto phase : sunIsRising ? morning : evening) {
        const auto band = Sky::SunlightPhaseCalculator::Degrees(phase);
        const double start = band.Start, end = band.End;
        // The ends are compared through min and max because a band may run downwards, with its
        // start higher than its end.
        if (sunAltitude < std::min(start, end) || sunAltitude > std::max(start, end)) continue;
        const auto [first, second] = GetBorderTagsForPhase(phase);
        // The signs cancel for a falling band. At −5.5°, a band from −6 to −4 gives 0.5 / 2 =
        // 0.25, and one from −4 to −6 gives −1.5 / −2 = 0.75; with the tags reversed, the colour
        // is the same.
        const float t = static_cast<float>(std::clamp((sunAltitude - start) / (end - start), 0.0, 1.0));
        return Engine::Color::Lerp(StyleColor(first), StyleColor(second), t);
    }
    // No band holds the altitude, so the horizon alone chooses between the plain day and night
    // colours.
    return StyleColor(sunAltitude > 0 ? DayColorTag : NightColorTag);
}

std::string PlanetsDataFormatter::FormatDay(double jdUtc, const Zone& zone) {
    const auto date = LocalDate(jdUtc, zone);
    return date ? std::to_string(date->day) : std::string();
}

std::string PlanetsDataFormatter::FormatMonth(double jdUtc, const Zone& zone) {
    const auto date = LocalDate(jdUtc, zone);
    return date ? TextCase::Upper(AstroDateFormatter::FormatMonth(*date, Style::Medium)) : std::string();
}

std::string PlanetsDataFormatter::FormatMonthDay(double jdUtc, const Zone& zone) {
    const auto date = LocalDate(jdUtc, zone);
    return date ? TextCase::Upper(AstroDateFormatter::FormatMonthDay(*date, Style::Medium)) : std::string();
}

// With that rounding 12.5 gives 12° and 13.5 gives 14°. The cast to an integer keeps to_string
// from adding decimals and removes the sign of a rounded −0.3.
std::string PlanetsDataFormatter::AlignmentBestAngleText(double degrees) {
    // nearbyint keeps the default rounding, halves to the even neighbour.
    return std::to_string(static_cast<long long>(std::nearbyint(degrees))) + "°";
}

} // namespace Morvane::Noctilo::PlanetsPanel
