/*
 * Answers the questions a stargazing index asks about the sky (the start of the local day, the
 * place, the Moon, the Sun and the planets) by passing them to one shared Calculator.
 * SunRiseSetTime leaves its result in lastSun_, and the next PlanetNumsAboveHorizon call takes it,
 * so asking in that order for the same date spares a second Sun search. Without a matching answer
 * the planets are computed from the date alone.
 */
#include "sky/SkyCalculator/StargazingIndex/StargazingIndexDelegate.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventObject.h"

namespace Morvane::Sky::SkyCalculator {

std::unique_ptr<StargazingIndexDelegate> StargazingIndexDelegate::Create(std::shared_ptr<Calculator> calculator) {
    if (!calculator || !calculator->GetLocation()) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<StargazingIndexDelegate>(new StargazingIndexDelegate(std::move(calculator)));
}

double StargazingIndexDelegate::LocalNightJD() {
    const auto* zone = calculator_->TimeZoneInfo();
    // With no time zone known, the day starts at midnight UTC.
    return Astronomy::TimeUtils::StartOfDay(Astronomy::TimeUtils::GetNowJD(),
                                            zone ? *zone : Astronomy::AstronomyTimeZoneInfo::Utc());
}

std::shared_ptr<const LocationService::Location> StargazingIndexDelegate::Location() {
    return calculator_->GetLocation();
}

double StargazingIndexDelegate::MoonPhase(double jdUtc) { return calculator_->CalcMoonPhase(jdUtc); }

std::optional<std::vector<int>>
StargazingIndexDelegate::PlanetNumsAboveHorizon(const std::optional<std::vector<int>>& numbers, double jdUtc) {
    // No list gives no answer, while an empty list gives an empty one.
    if (!numbers) return std::nullopt;
    std::vector<CalendarEventObject> planets;
    for (int n : *numbers) planets.emplace_back(SkyObjectType::Planet, n);
    std::optional<SunAnswer> sun;
    // Swapping empties lastSun_ at once, so the answer is spent even when it turns out not to
    // match.
    sun.swap(lastSun_);
    // The date must be equal to the bit, and place and navigator are compared by address, not by
    // content.
    const bool same = sun && sun->jdUtc == jdUtc && sun->place == calculator_->GetLocation() &&
                      sun->navigator == calculator_->Navigator();
    std::vector<int> up;
    for (const auto& p : same ? calculator_->CalcPlanetsAboveHorizon(planets, jdUtc, sun->riseSet)
                              : calculator_->CalcPlanetsAboveHorizon(planets, jdUtc))
        up.push_back(p.Number());
    return up;
}

std::pair<double, double> StargazingIndexDelegate::SunRiseSetTime(double jdUtc) {
    const auto riseSet = calculator_->CalcRiseSetTime(CalendarEventObject::Sun, jdUtc, false);
    lastSun_ = SunAnswer{jdUtc, calculator_->GetLocation(), calculator_->Navigator(), riseSet};
    return riseSet;
}

std::optional<double> StargazingIndexDelegate::SunAltitude(double jdUtc) {
    return calculator_->CalcAltitude(CalendarEventObject::Sun, jdUtc);
}

} // namespace Morvane::Sky::SkyCalculator
