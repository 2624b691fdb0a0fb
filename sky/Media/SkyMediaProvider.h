#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Services/Core/IBaseServiceStates.h"
#include "sky/Media/ISkyMediaProvider.h"

namespace Morvane::Sky::Media {

// The media provider of the app: the store first, then the main server, whose
// answer is stored and passed on when it changed the store. Overlapping
// requests for one object or event share one server request and all hear its
// answer. Planet-moon events with too few objects, and surface transits, show
// a fixed picture per event type. Main thread; answers that arrive after the
// provider is gone are dropped.
class SkyMediaProvider : public ISkyMediaProvider {
public:
    static constexpr const char* MediaItemsTemplate = "RT_Name {\n\t\t\t\t...mediaItemFields\n\t\t\t}\n\t\t\t";
    // With the image selection in place; the roles are put in at sending.
    static const std::string& SkyObjectQueryDetails();
    static const std::string& CalendarEventQueryDetails();
    static constexpr const char* SkyObjectQueryName = "getSkyObjectMediaItems";
    static constexpr const char* SkyObjectRequestTag = "skyObject";
    static constexpr const char* CalendarEventQueryName = "getCalendarEventMediaItems";
    static constexpr const char* CalendarEventRequestTag = "event";

    // The store defaults to the app's shared one.
    explicit SkyMediaProvider(Service::Core::IBaseServiceStates* states, IMediaDB* db = nullptr);
    ~SkyMediaProvider() override;

    // Registers the class with the service registry, built over the registry's service states.
    static void RegisterServiceClass();
    // The fixed picture of an event type; none for types with media of their own.
    static std::optional<std::string> CalendarEventTypeToMediaId(SkyCalculator::CalendarEventType type);
    static bool NeedTypeMedia(const SkyCalculator::CalendarEvent* e);

    // The query texts as sent, for the configured types.
    std::string SkyObjectTypesDetails() const;
    std::string CalendarEventTypesDetails() const;
    std::string SkyObjectQuery() const;
    std::string CalendarEventQuery() const;

    const std::vector<SkyObjectMediaType>& SkyObjectMediaTypes() const override { return skyObjectTypes_; }
    void SkyObjectMediaTypes(std::vector<SkyObjectMediaType> types) override { skyObjectTypes_ = std::move(types); }
    void RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaCompletionHandler completion,
                      NoSkyObjectMediaFoundHandler noLocalMediaFound = {},
                      NoSkyObjectMediaFoundHandler noRemoteMediaFound = {}) override;
    void RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaType mediaType,
                      SkyObjectMediaCompletionHandler completion, NoSkyObjectMediaFoundHandler noLocalMediaFound = {},
                      NoSkyObjectMediaFoundHandler noRemoteMediaFound = {}) override;

    const std::vector<CalendarEventMediaType>& CalendarEventMediaTypes() const override { return eventTypes_; }
    void CalendarEventMediaTypes(std::vector<CalendarEventMediaType> types) override { eventTypes_ = std::move(types); }
    void RequestMedia(const SkyCalculator::CalendarEvent* e, CalendarEventMediaCompletionHandler completion,
                      NoCalendarEventMediaFoundHandler noLocalMediaFound = {},
                      NoCalendarEventMediaFoundHandler noRemoteMediaFound = {}) override;
    void RequestMedia(const SkyCalculator::CalendarEvent* e, CalendarEventMediaType mediaType,
                      CalendarEventMediaCompletionHandler completion,
                      NoCalendarEventMediaFoundHandler noLocalMediaFound = {},
                      NoCalendarEventMediaFoundHandler noRemoteMediaFound = {}) override;

private:
    template <class Kind>
    friend struct MediaRequests;
    friend struct SkyObjectRequests;
    friend struct EventRequests;

    // The callers waiting for one server answer; each forwarder knows its caller's object or event.
    template <class Type>
    struct Waiting {
        std::vector<std::function<void(Type, const MediaItems&)>> completions;
        std::vector<std::function<void(Type)>> noRemote;
    };
    using SkyObjectWaiting = Waiting<SkyObjectMediaType>;
    using EventWaiting = Waiting<CalendarEventMediaType>;

    void RequestTypeMedia(const SkyCalculator::CalendarEvent* e, CalendarEventMediaCompletionHandler completion,
                          NoCalendarEventMediaFoundHandler noLocalMediaFound,
                          NoCalendarEventMediaFoundHandler noRemoteMediaFound);
    IMediaDB& Db() const;

    Service::Core::IBaseServiceStates* states_;
    IMediaDB* db_;
    std::vector<SkyObjectMediaType> skyObjectTypes_;
    std::vector<CalendarEventMediaType> eventTypes_;
    std::map<SkyObjectKey, SkyObjectWaiting> skyObjectToRemoteHandlers_;
    std::map<std::string, EventWaiting> eventToRemoteHandlers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Sky::Media
