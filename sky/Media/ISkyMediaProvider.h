#pragma once
#include <functional>
#include <vector>

#include "sky/DB/Media/IMediaDB.h"
#include "sky/SkyCalculator/CalendarEvent.h"

namespace Morvane::Sky::Media {

// Pictures of a sky object or a calendar event by role. Every answer comes
// through the callbacks, on the main thread: first the stored ones during the
// call, then the server's later, and those only when they changed what was
// stored. Missing callbacks are passed over.
class ISkyMediaProvider {
public:
    using SkyObjectMediaCompletionHandler =
        std::function<void(const SkyObjectKey& skyObject, SkyObjectMediaType type, const MediaItems& items)>;
    using NoSkyObjectMediaFoundHandler = std::function<void(SkyObjectMediaType type)>;
    using CalendarEventMediaCompletionHandler = std::function<void(
        const SkyCalculator::CalendarEvent& e, CalendarEventMediaType type, const MediaItems& items)>;
    using NoCalendarEventMediaFoundHandler = std::function<void(CalendarEventMediaType type)>;

    virtual ~ISkyMediaProvider() = default;

    virtual const std::vector<SkyObjectMediaType>& SkyObjectMediaTypes() const = 0;
    virtual void SkyObjectMediaTypes(std::vector<SkyObjectMediaType> types) = 0;
    virtual void RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaCompletionHandler completion,
                              NoSkyObjectMediaFoundHandler noLocalMediaFound = {},
                              NoSkyObjectMediaFoundHandler noRemoteMediaFound = {}) = 0;
    // Only `mediaType` reaches `completion`; the not-found callbacks hear every configured type.
    virtual void RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaType mediaType,
                              SkyObjectMediaCompletionHandler completion,
                              NoSkyObjectMediaFoundHandler noLocalMediaFound = {},
                              NoSkyObjectMediaFoundHandler noRemoteMediaFound = {}) = 0;

    virtual const std::vector<CalendarEventMediaType>& CalendarEventMediaTypes() const = 0;
    virtual void CalendarEventMediaTypes(std::vector<CalendarEventMediaType> types) = 0;
    virtual void RequestMedia(const SkyCalculator::CalendarEvent* e, CalendarEventMediaCompletionHandler completion,
                              NoCalendarEventMediaFoundHandler noLocalMediaFound = {},
                              NoCalendarEventMediaFoundHandler noRemoteMediaFound = {}) = 0;
    virtual void RequestMedia(const SkyCalculator::CalendarEvent* e, CalendarEventMediaType mediaType,
                              CalendarEventMediaCompletionHandler completion,
                              NoCalendarEventMediaFoundHandler noLocalMediaFound = {},
                              NoCalendarEventMediaFoundHandler noRemoteMediaFound = {}) = 0;
};

} // namespace Morvane::Sky::Media
