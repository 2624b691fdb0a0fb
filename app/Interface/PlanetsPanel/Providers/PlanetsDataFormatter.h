#pragma once
#include <optional>
#include <string>
#include <utility>

#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "platform/Core/Geometry/Color.h"
#include "sky/SunlightPhaseCalculator.h"

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Noctilo::PlanetsPanel {

// Texts and colours of the planets panel's numbers: the night, rise and set
// times, magnitudes, coordinates, the scheme's clock and sky colour, and the
// alignments list's dates and angles. Stateless; the texts and the colours
// come from the localization and the styles, so main thread only.
class PlanetsDataFormatter {
public:
    using SunlightPhase = Sky::SunlightPhaseCalculator::SunlightPhase;

    static constexpr const char* DayColorTag = "PlanetsSchemeBackgroundDayColor";
    static constexpr const char* NightColorTag = "PlanetsSchemeBackgroundNightColor";
    static constexpr const char* GoldenHourToBlueHourColorTag = "PlanetsSchemeBackgroundGoldenHourToBlueHourColor";
    static constexpr const char* BlueHourToNauticalTwilightColorTag =
        "PlanetsSchemeBackgroundBlueHourToNauticalTwilightColor";
    static constexpr const char* NauticalTwilightToAstronomicalTwilightColorTag =
        "PlanetsSchemeBackgroundNauticalTwilightToAstronomicalTwilightColor";
    static constexpr const char* NoAppearanceText = "-";

    using Zone = Astronomy::AstronomyTimeZoneInfo;

    static std::string FormatNighttimeText(DayType type, double evening, double morning, const Zone& zone);
    static std::string FormatAppearanceText(std::optional<double> jd, const Zone& zone);
    static std::string FormatMagnitudeText(double magnitude);
    static std::string FormatRaText(double ra);
    static std::string FormatDecText(double degrees);
    static std::string FormatAzimuthText(double degrees);
    static std::string FormatAltitudeText(double degrees);
    // The scheme clock, marked "⁻¹" or "⁺¹" on the day before or after the chosen one.
    static std::string FormatSchemeCurrentTimeText(double schemeJd, double chosenDayJd, const Zone& zone);
    static Engine::Color GetSchemeBackgroundColor(double sunAltitude, bool sunIsRising);
    // The colour keys at the phase's start and end; empty for the civil twilights.
    static std::pair<std::string, std::string> GetBorderTagsForPhase(SunlightPhase phase);
    static std::string AlignmentStartDayText(double jdUtc, const Zone& zone) { return FormatDay(jdUtc, zone); }
    static std::string AlignmentEndDayText(double jdUtc, const Zone& zone) { return FormatDay(jdUtc, zone); }
    static std::string AlignmentStartMonthText(double jdUtc, const Zone& zone) { return FormatMonth(jdUtc, zone); }
    static std::string AlignmentEndMonthText(double jdUtc, const Zone& zone) { return FormatMonth(jdUtc, zone); }
    static std::string AlignmentBestDateText(double jdUtc, const Zone& zone) { return FormatMonthDay(jdUtc, zone); }
    // Whole degrees, halves to the even neighbour.
    static std::string AlignmentBestAngleText(double degrees);

private:
    static std::string FormatDay(double jdUtc, const Zone& zone);
    static std::string FormatMonth(double jdUtc, const Zone& zone);
    static std::string FormatMonthDay(double jdUtc, const Zone& zone);
};

} // namespace Morvane::Noctilo::PlanetsPanel
