/*
 * Writes the day's special events to the debug log together with the texts the formatters make of
 * them. The entry without arguments collects four lists and passes each to the overload that
 * prints one list under a tag. That overload first attaches the visibility window to each event,
 * because the eclipse texts are built from it, then asks EventFormatter for the message and
 * DataFormatter for the name, alert text and alert time.
 */
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/Info/ISkyObjectsInfoProvider.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/EventVisibility.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/Format/EventFormatter.h"
#include "sky/SkyCalculator/TodayData.h"
#include "sky/SkyCalculator/TodayDayEventsCalculator.h"

// The special events' debug print lives with the formatters it drives.
namespace Morvane::Sky::SkyCalculator {

namespace {

using T = CalendarEventType;
using Obj = CalendarEventObject;

// "Kind: Type-number ..." as the log names an event.
std::string EventName(const CalendarEvent& e) {
    std::string name = CalendarEventTypeExtensions::Name(e.Type);
    if (e.Objects && !e.Objects->empty()) {
        name += ":";
        for (const auto& o : *e.Objects) name += " " + ToString(o.Type()) + "-" + std::to_string(o.Number());
    }
    return name;
}

} // namespace

void TodaySpecialEventsCalculator::PrintEvents() {
    auto* info = ServiceInitializer::Instance<ISkyObjectsInfoProvider>();
    Engine::Debug::Log("WARNING! Time in UTC time zone");
    // The return type is spelled out because a deduced one would drop the reference and return a
    // copy, leaving the formatter with a reference to a dead temporary.
    const TimeZoneCallback utc = []() -> const Astronomy::AstronomyTimeZoneInfo& {
        return Astronomy::AstronomyTimeZoneInfo::Utc();
    };
    // Held in a local variable because the printing overload takes a mutable list and writes
    // visibility data into its events.
    auto server = todayData_->GetDataProvider().ServerEvents();
    PrintEvents(&server, "Server Events", info, utc);
    auto iss = IssEvents();
    // The ISS list may be absent; a null pointer then skips the section, without even its BEGIN
    // and END lines.
    PrintEvents(iss ? &*iss : nullptr, "ISS Events", info, utc);
    auto planets = PlanetEvents();
    PrintEvents(&planets, "Planet Events", info, utc);
    auto fake = FakeEvents();
    PrintEvents(&fake, "Fake Events", info, utc);
}

void TodaySpecialEventsCalculator::PrintEvents(std::vector<CalendarEvent>* events, const std::string& tag,
                                               ISkyObjectsInfoProvider* info, const TimeZoneCallback& timeZone) {
    if (!events) return;
    auto& calculator = todayData_->GetCalculator();
    // The low end of the night period is the sunset and the high end the sunrise; both are Julian
    // dates passed on to the formatter.
    const DoubleRange night = SkyTodayPeriodOfInterestWholeNight();
    const double sunrise = night.High(), sunset = night.Low();
    const EventFormatter eventFormatter(info, timeZone);
    const DataFormatter dataFormatter(info);
    const auto& zone = timeZone();
    const DataFormatter::SunSetBefore sunsetBefore = [&calculator](double jdUtc) {
        // Starts the rise and set calculation one day before the given date and takes the second
        // of the pair, the set time.
        return calculator.CalcRiseSetTime(Obj::Sun, jdUtc - 1, false).second;
    };
    Engine::Debug::Log("PrintEvents BEGIN: " + tag);
    for (auto& e : *events) {
        // Has to run before the message is made: the eclipse start and culmination times are read
        // back from this entry. If Calc finds no window, the event's existing info is left alone.
        if (const auto window = todayData_->EventVisibility().Calc(e))
            e.AssociatedInfo()[EventVisibility::VisibilityKey] = window->ToDictionary();
        std::optional<std::string> message;
        // Only kinds in the sky-today priority table get a message. An eclipse must in addition
        // have a culmination in its stored window, since its time text cannot be made without one.
        bool intended = EventTypeToSkyTodayPriority().contains(e.Type);
        if (intended && CalendarEventTypeExtensions::IsEclipse(e.Type)) {
            const auto stored = CalendarEventExtensions_Visibility::VisibilityInfo(e);
            intended = stored && stored->CulminationJd().has_value();
        }
        if (intended) message = eventFormatter.Format(e, e.Type == T::MoonAtPerigee, sunset, sunrise);
        const Astronomy::AstroDate start(e.StartDate, zone);
        // The alert time is printed in UTC whatever zone the callback gives, while the start date
        // above uses that zone. The two agree when the caller passes UTC.
        const Astronomy::AstroDate fire(dataFormatter.EventFireJd(e, sunsetBefore, zone),
                                        Astronomy::AstronomyTimeZoneInfo::Utc());
        using Style = Formatters::AstroDateFormatter::Style;
        std::string line = "startDate: " + Formatters::AstroDateFormatter::Format(start, Style::Medium, Style::Medium);
        line += " Name: " + EventName(e) + " Id: " + (e.Id() ? *e.Id() : std::string("[Local]")) + " \n";
        line += "FormattedName: " + dataFormatter.FormatEventName(&e).value_or("") + "\n";
        // "[Not intended]" covers two cases: the event was ruled out above, or Format was asked
        // and gave none.
        line += "SkyTodayMessage: " + message.value_or("[Not intended]") + "\n";
        line +=
            "AlertBody: " + dataFormatter.FormatEventAlertBody(&e, calculator.GetLocation().get(), zone).value_or("") +
            "\n";
        line += "AlertFireDate: " + Formatters::AstroDateFormatter::Format(fire, Style::Medium, Style::Medium);
        Engine::Debug::Log(line);
    }
    Engine::Debug::Log("PrintEvents END: " + tag);
}

} // namespace Morvane::Sky::SkyCalculator
