/*
 * Chooses the wording of an event by its type. Titles come from the object information service or
 * the type's name; descriptions come from the event's own tag, from the long phrase, or, for
 * events above the horizon, from the long phrase with the night's sunset and sunrise added.
 */
#include "app/Calendar/CalendarDataFormatter.h"

#include <utility>

#include "app/Calendar/TodayDataHelper.h"
#include "astronomy/TimeUtils.h"
#include "common/Localization/Localization.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/SkyCalculator/CalendarEventType.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

namespace Morvane::Noctilo::Calendar {

using Sky::SkyCalculator::CalendarEventType;

CalendarDataFormatter::CalendarDataFormatter(Sky::ISkyObjectsInfoProvider* infoProvider,
                                             Sky::SkyCalculator::EventFormatter::TimeZoneHandler timeZoneHandler)
    : infoProvider_(infoProvider), formatter_(infoProvider), eventFormatter_(infoProvider, std::move(timeZoneHandler)) {
}

CalendarDataFormatter::Text CalendarDataFormatter::FormatTitle(const CalendarEvent& event) const {
    if (event.Type == CalendarEventType::AboveHorizon) {
        // The title is the first object's name, so without an object or an information service
        // there is none; the type's name is not used instead.
        if (!event.Objects || event.Objects->empty() || !infoProvider_) return std::nullopt;
        const auto& first = event.Objects->front();
        return infoProvider_->GetTitle({first.Type(), first.Number()});
    }
    return Sky::SkyCalculator::DataFormatter::FormatEventTypeName(&event, false);
}

CalendarDataFormatter::Text CalendarDataFormatter::OwnDescription(const CalendarEvent& event) {
    if (!event.DescriptionTag || event.DescriptionTag->empty()) return std::nullopt;
    const std::string text = Localization::Localize(*event.DescriptionTag, "eventDescriptions");
    // A result equal to the tag is taken to mean that no translation was found, so the raw tag
    // does not reach the screen.
    if (text == *event.DescriptionTag) return std::nullopt;
    return text;
}

CalendarDataFormatter::Text
CalendarDataFormatter::FormatDescription(const CalendarEvent& event, double jdUtc,
                                         const Astronomy::AstronomyTimeZoneInfo& timeZone) const {
    // The long phrases leave out the moons' events and the Red Spot's transits: they say what their own tag says.
    if (Sky::SkyCalculator::CalendarEventTypeExtensions::IsPlanetMoonEvent(event.Type) ||
        event.Type == CalendarEventType::PlanetSurfaceTransit)
        return OwnDescription(event);
    if (event.Type != CalendarEventType::AboveHorizon) return eventFormatter_.FormatLong(event, false);
    // The summary covers the day that holds jdUtc in the given zone, so the sunset and sunrise
    // belong to the night being shown and not to the event's own dates.
    auto todayData = TodayDataHelper::CreateTodayData(Astronomy::TimeUtils::StartOfDay(jdUtc, timeZone), false);
    // Both stay 0 when no summary can be made, and the phrase is still requested with them.
    double sunset = 0, sunrise = 0;
    if (todayData) {
        const auto night =
            Sky::SkyCalculator::TodaySpecialEventsCalculator(todayData).SkyTodayPeriodOfInterestWholeNight();
        sunset = night.Low();
        sunrise = night.High();
    }
    return eventFormatter_.FormatLong(event, false, sunset, sunrise);
}

} // namespace Morvane::Noctilo::Calendar
