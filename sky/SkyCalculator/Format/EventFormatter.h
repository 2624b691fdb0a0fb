#pragma once
#include "sky/SkyCalculator/CalendarEvent.h"
#include "sky/SkyCalculator/Format/EventParamsFormatter.h"
#include "sky/SkyCalculator/Format/ObjectFormatter.h"

#include <functional>
#include <optional>
#include <string>

namespace Morvane::Astronomy {
class AstronomyTimeZoneInfo;
}

namespace Morvane::Sky {
class ISkyObjectsInfoProvider;
}

namespace Morvane::Sky::SkyCalculator {

// The long description of an event: a phrase of "eventDescriptions" chosen
// by kind and variant, with objects, kind word, times and hours filled in.
// A failed step logs "EventFormatter: ..." once and gives none. Caller's
// thread; the zone is asked afresh for each description.
class EventFormatter {
public:
    using Text = std::optional<std::string>;
    // The zone to show times in; must not return null.
    using TimeZoneHandler = std::function<const Astronomy::AstronomyTimeZoneInfo&()>;

    EventFormatter(ISkyObjectsInfoProvider* infoProvider, TimeZoneHandler timeZoneHandler)
        : timeZoneHandler_(std::move(timeZoneHandler)), objectFormatter_(infoProvider), infoProvider_(infoProvider) {}

    Text FormatLong(const CalendarEvent& e, bool hasSupermoon) const { return Format(e, hasSupermoon, 0, 0); }
    Text FormatLong(const CalendarEvent& e, bool hasSupermoon, double sunSetJd, double sunRiseJd) const {
        return Format(e, hasSupermoon, sunSetJd, sunRiseJd);
    }
    Text Format(const CalendarEvent& e, bool hasSupermoon, double sunSetJd, double sunRiseJd) const;
    static Text FormatVariant(const CalendarEvent& e, bool hasSupermoon, double sunSetJd, double sunRiseJd);
    static Text FormatLongVariant(const CalendarEvent& e, bool hasSupermoon, double sunSetJd, double sunRiseJd) {
        return FormatVariant(e, hasSupermoon, sunSetJd, sunRiseJd);
    }
    static Text TagPrefix(const CalendarEvent& e);
    // The description tag of the kind; none for kinds without a description.
    static Text TypeTag(const CalendarEvent& e);
    // hasSupermoon changes nothing: the variant is always the plain one.
    static std::string TagVariant(const CalendarEvent& e, bool hasSupermoon, double sunSetJd, double sunRiseJd);
    static Text AboveHorizonVariant(const CalendarEvent& e, double sunSetJd, double sunRiseJd) {
        return AboveHorizonLongVariant(e, sunSetJd, sunRiseJd);
    }
    // "01" to "11": how the object's time up sits in the night.
    static Text AboveHorizonLongVariant(const CalendarEvent& e, double sunSetJd, double sunRiseJd);

private:
    TimeZoneHandler timeZoneHandler_;
    ObjectFormatter objectFormatter_;
    EventParamsFormatter paramsFormatter_;
    ISkyObjectsInfoProvider* infoProvider_;
};

} // namespace Morvane::Sky::SkyCalculator
