/*
 * Turns computed Great Red Spot transits into calendar events whose ids can be read back.
 * GetGrsEvents computes for the instance's own location and sends the results through
 * GetFillEvents, which takes ids from CombineId and tags from FillTags. GetEvent goes the other
 * way without an instance: it takes the date out of the id and computes again in a narrow window
 * around it. CombineId and GetEvent must agree on the form of the id, so a change to one needs the
 * matching change in the other.
 */
#include "sky/Calendar/PlanetSurfaceTransitEventsProvider.h"

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/LocationService/Location.h"
#include "sky/Calendar/ComputedEventTags.h"
#include "sky/Calendar/EarthCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/TimeManager.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Morvane::Sky::Calendar {
namespace {

using SkyCalculator::CalendarEventType;

// 3000 seconds, about 0.035 day or 50 minutes, on each side of an id's date. Three decimals are
// steps of 86.4 seconds, so rounding moves the start by about 43 seconds at most, well inside the
// window.
constexpr double kWindowDays = 3000.0 / 86400;

// Three decimals and a point, never the locale's separator, so an id made
// under one locale is found again under any other.
std::string JdText(double jdUtc) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, jdUtc, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

// A decimal number with a point or a comma (ids made under a decimal-comma
// locale); nothing else, no exponent, no "nan" or "inf".
std::optional<double> ReadJd(std::string text) {
    if (text.empty()) return std::nullopt;
    int separators = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char& c = text[i];
        // Done on the by-value copy, as from_chars takes only a point: "2460919,843" is parsed as
        // "2460919.843".
        if (c == ',') c = '.';
        if (c == '.') ++separators;
        else if (!std::isdigit(static_cast<unsigned char>(c)) && !(i == 0 && c == '-')) return std::nullopt;
    }
    // "2,460,919.843" has three separators and is refused here.
    if (separators > 1) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, value);
    // A lone minus or point passes the loop and fails here; at != end refuses text that was read
    // only in part.
    if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

PlanetSurfaceTransitEventsProvider::PlanetSurfaceTransitEventsProvider(
    std::shared_ptr<const LocationService::Location> location, std::shared_ptr<INavigator> navigator)
    : calculator_(SkyCalculator::Calculator::Create()) {
    calculator_->SetLocation(std::move(location), &Astronomy::AstronomyTimeZoneInfo::Utc(), std::move(navigator));
}

PlanetSurfaceTransitEventsProvider::~PlanetSurfaceTransitEventsProvider() = default;

std::vector<SkyCalculator::CalendarEvent> PlanetSurfaceTransitEventsProvider::GetGrsEvents(double jdUtc,
                                                                                           double jdPeriod) {
    // NaN compares false with both bounds and would slip past them, hence the finite tests.
    if (!std::isfinite(jdUtc) || !std::isfinite(jdPeriod) || jdUtc < TimeManager::kFromJd ||
        jdUtc + jdPeriod > TimeManager::kToJd)
        return {};
    auto transits = calculator_->CalcGrsTransits(jdUtc, jdPeriod, false);
    if (!transits) return {};
    return GetFillEvents(*transits, *calculator_);
}

void PlanetSurfaceTransitEventsProvider::FillTags(CalendarEvent& event) { FillComputedEventTags(event); }

std::optional<std::string> PlanetSurfaceTransitEventsProvider::CombineId(const CalendarEvent& event,
                                                                         SkyCalculator::Calculator& calculator) {
    // Written as !(x > 0) so that a NaN start is refused too.
    if (event.Type != CalendarEventType::PlanetSurfaceTransit || !(event.StartDate > 0) || !event.Objects ||
        event.Objects->empty())
        return std::nullopt;
    std::string names;
    for (const auto& o : *event.Objects) {
        // Bodies are joined with a hyphen because GetEvent splits at underscores and accepts
        // exactly three parts.
        if (!names.empty()) names += "-";
        names += EarthCalculator::IdName(calculator, o);
    }
    return std::string(IdPrefix) + "_" + names + "_" + JdText(event.StartDate);
}

std::vector<SkyCalculator::CalendarEvent>
PlanetSurfaceTransitEventsProvider::GetFillEvents(const std::vector<CalendarEvent>& events,
                                                  SkyCalculator::Calculator& calculator) {
    std::vector<CalendarEvent> filled;
    filled.reserve(events.size());
    for (const auto& e : events) {
        // An event that gets no id is still kept, so the output matches the input index by index.
        CalendarEvent fill(CombineId(e, calculator), e.Type, e.StartDate, e.EndDate, e.Objects);
        FillTags(fill);
        filled.push_back(std::move(fill));
    }
    return filled;
}

std::optional<SkyCalculator::CalendarEvent> PlanetSurfaceTransitEventsProvider::GetEvent(const std::string& id) {
    if (id.rfind(IdPrefix, 0) != 0) return std::nullopt;
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const auto next = id.find('_', at);
        parts.push_back(id.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    const auto jdUtc = ReadJd(parts[2]);
    // Links reach here: only dates the sky clock can show start a search.
    if (!jdUtc || *jdUtc - kWindowDays < TimeManager::kFromJd || *jdUtc + kWindowDays > TimeManager::kToJd)
        return std::nullopt;
    // The id carries no place, so the search does not depend on any instance's location.
    auto calculator = EarthCalculator::Create();
    auto transits = calculator->CalcGrsTransits(*jdUtc - kWindowDays, 2 * kWindowDays, false);
    if (!transits || transits->empty()) return std::nullopt;
    const auto& t = transits->front();
    // The dates come from the new computation, while the id stays as it was given, even when
    // written with a comma.
    CalendarEvent event(id, t.Type, t.StartDate, t.EndDate, t.Objects);
    FillTags(event);
    return event;
}

} // namespace Morvane::Sky::Calendar
