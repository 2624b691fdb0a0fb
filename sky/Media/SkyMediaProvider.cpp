/*
 * Answers requests for pictures of sky objects and calendar events, first from the store and then
 * from the server. RequestMedia leads to MediaRequests::Request, which reports stored lists and
 * passes on to Send; Send queues the caller under a key and posts a query if none is out for that
 * key. Answer takes the queue, parses the reply, updates the store and calls the waiting handlers.
 * SkyObjectRequests and EventRequests supply what differs between the two kinds. Events shown with
 * a picture per type branch off to RequestTypeMedia, which uses a download in place of store and
 * query.
 */
#include "sky/Media/SkyMediaProvider.h"

#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Media/MediaItemDownload.h"
#include "common/Services/Media/MediaItemQueryDetails.h"
#include "platform/Core/Debug.h"
#include "sky/DB/Media/MediaDB.h"

#include <exception>

namespace Morvane::Sky::Media {

using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;
using Service::Media::ImageContent;
using Service::Media::ImageMediaItem;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventType;

namespace {

// The search goes on behind the inserted text, so a replacement that itself contains the word is
// not expanded again. The word must not be empty: an empty one is found at every position and the
// loop would not end.
void ReplaceAll(std::string& text, const std::string& word, const std::string& by) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + by.size()))
        text.replace(at, word.size(), by);
}

// Works on its own copy of the text. RT_MediaItems stays in place, because
// "RT_MediaItemContentDetails" does not contain that word.
std::string WithContentDetails(std::string query) {
    ReplaceAll(query, "RT_MediaItemContentDetails", Service::Media::MediaItemQueryDetails::MediaItemContentDetails);
    return query;
}

// Joins one filled-in template per type, in the order of the list. An empty list gives an empty
// text, and the query then selects just the id. The tag written here as a field name is the same
// one Answer looks up in the reply, so both must come from the same function.
template <class Type, class TagOf>
std::string TypesDetails(const std::vector<Type>& types, TagOf tagOf) {
    std::string details;
    for (Type type : types) {
        std::string part = SkyMediaProvider::MediaItemsTemplate;
        ReplaceAll(part, "RT_Name", tagOf(type));
        details += part;
    }
    return details;
}

// The list of a role in an answer: none when the answer has none; throws when
// it is there but cannot be read.
std::optional<MediaItems> ParseMediaItemsNode(const Json& node, const std::string& tag) {
    auto it = node.find(tag);
    if (it == node.end() || it->is_null()) return std::nullopt;
    if (!it->is_array()) throw std::runtime_error(tag + " is not a list");
    // An empty array gives an empty list, which is still a value: the role counts as answered,
    // unlike a missing or null one.
    MediaItems items;
    for (const Json& element : *it) items.push_back(std::make_shared<const ImageMediaItem>(&element));
    return items;
}

} // namespace

// Built once, on the first call. RT_MediaItems is left in the text because the configured types
// can change between requests; SkyObjectQuery fills it in for each one.
const std::string& SkyMediaProvider::SkyObjectQueryDetails() {
    static const std::string text = WithContentDetails(
        "query getSkyObjectMediaItems(\n\t\t\t\t$typename: SkyObjectTypename!,\n\t\t\t\t$id: SkyObjectID!,\n\t\t\t\t$"
        "langCode: LangCode) {\n\t\t\t\t\tskyObject(typename: $typename, id: $id) {\n\t\t\t\t\t\tid\n\t\t\t\t\t\tRT_"
        "MediaItems\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\tfragment mediaItemFields on Image {\n\t\t\t\tRT_"
        "MediaItemContentDetails\n\t\t\t}");
    return text;
}

const std::string& SkyMediaProvider::CalendarEventQueryDetails() {
    static const std::string text = WithContentDetails(
        "query getCalendarEventMediaItems(\n\t\t\t\t$id: EventID!,\n\t\t\t\t$langCode: LangCode) "
        "{\n\t\t\t\t\tevent(id: "
        "$id) {\n\t\t\t\t\t\tid\n\t\t\t\t\t\tRT_MediaItems\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\tfragment mediaItemFields on "
        "Image {\n\t\t\t\tRT_MediaItemContentDetails\n\t\t\t}");
    return text;
}

// What differs between the requests for sky objects and for events.
struct SkyObjectRequests {
    using Subject = SkyObjectKey;
    using Type = SkyObjectMediaType;
    using Completion = ISkyMediaProvider::SkyObjectMediaCompletionHandler;
    using NotFound = ISkyMediaProvider::NoSkyObjectMediaFoundHandler;
    // The query name repeats the one written in the query text, and the tag is the name of that
    // query's top field; a change to the text must be made here as well.
    static constexpr const char* kQueryName = SkyMediaProvider::SkyObjectQueryName;
    static constexpr const char* kTag = SkyMediaProvider::SkyObjectRequestTag;

    static const std::vector<Type>& Types(const SkyMediaProvider& p) { return p.skyObjectTypes_; }
    // The map is handed out by reference, since Send adds entries to it and Answer removes them.
    static auto& Map(SkyMediaProvider& p) { return p.skyObjectToRemoteHandlers_; }
    static const Subject& MapKey(const Subject& s) { return s; }
    static const Subject& StoreKey(const Subject& s) { return s; }
    static std::string Tag(Type type) { return SkyObjectTypeTag(type); }
    static std::string Query(const SkyMediaProvider& p) { return p.SkyObjectQuery(); }
    // The names must match the variables the query text declares. The number goes out as text: an
    // id of 301 is sent as "301".
    static Json Variables(const Subject& s, const std::string& language) {
        return {{"typename", ToString(s.first)}, {"id", std::to_string(s.second)}, {"langCode", language}};
    }
};

// Events are known by their id alone, both in the waiting map and in the store. RequestMedia has
// already dealt with events whose id is missing or empty, so the empty fallback below does not
// become a shared key for unrelated events.
struct EventRequests {
    using Subject = CalendarEvent;
    using Type = CalendarEventMediaType;
    using Completion = ISkyMediaProvider::CalendarEventMediaCompletionHandler;
    using NotFound = ISkyMediaProvider::NoCalendarEventMediaFoundHandler;
    static constexpr const char* kQueryName = SkyMediaProvider::CalendarEventQueryName;
    static constexpr const char* kTag = SkyMediaProvider::CalendarEventRequestTag;

    static const std::vector<Type>& Types(const SkyMediaProvider& p) { return p.eventTypes_; }
    static auto& Map(SkyMediaProvider& p) { return p.eventToRemoteHandlers_; }
    static std::string MapKey(const Subject& e) { return e.Id().value_or(""); }
    static std::string StoreKey(const Subject& e) { return e.Id().value_or(""); }
    static std::string Tag(Type type) { return CalendarEventTypeTag(type); }
    static std::string Query(const SkyMediaProvider& p) { return p.CalendarEventQuery(); }
    static Json Variables(const Subject& e, const std::string& language) {
        return {{"id", e.Id().value_or("")}, {"langCode", language}};
    }
};

// The path shared by both kinds of request. Kind gives the types, the waiting map, the keys, the
// query and its variables; these functions keep no state of their own.
template <class Kind>
struct MediaRequests {
    using Type = typename Kind::Type;
    using Subject = typename Kind::Subject;

    // Reports what is stored at once, before returning, and then asks the server even if every
    // type was found. A completion can therefore run twice for one type: first with the stored
    // list, later with a changed one.
    static void Request(SkyMediaProvider& p, const Subject& subject, const typename Kind::Completion& completion,
                        const typename Kind::NotFound& noLocalMediaFound,
                        const typename Kind::NotFound& noRemoteMediaFound) {
        // Without service states the language is empty; the store lookup, the query and the later
        // update all use this one value.
        const std::string language = p.states_ ? p.states_->Language() : std::string();
        const auto stored = p.Db().GetMedia(Kind::StoreKey(subject), language);
        for (Type type : Kind::Types(p)) {
            const MediaItems* items = stored ? stored->Find(type) : nullptr;
            // The test is for a list being there, not for its length: a stored empty list goes to
            // the completion.
            if (items) {
                if (completion) completion(subject, type, *items);
            } else if (noLocalMediaFound) {
                noLocalMediaFound(type);
            }
        }
        // Comes last, so that the caller hears of the stored media before any answer from the
        // server.
        Send(p, subject, language, completion, noRemoteMediaFound);
    }

    static void Send(SkyMediaProvider& p, const Subject& subject, const std::string& language,
                     const typename Kind::Completion& completion, const typename Kind::NotFound& noRemoteMediaFound) {
        const auto key = Kind::MapKey(subject);
        // Leaves an existing entry alone; first is true just for the call that created it. Two
        // calls for the same event while the first request is out give one entry with two
        // completions and one posted query.
        auto [waiting, first] = Kind::Map(p).try_emplace(key);
        // The subject is captured by value because the caller's reference may be gone when the
        // answer comes. Empty handlers are queued too and skipped when called.
        waiting->second.completions.push_back([completion, subject](Type type, const MediaItems& items) {
            if (completion) completion(subject, type, items);
        });
        waiting->second.noRemote.push_back([noRemoteMediaFound](Type type) {
            if (noRemoteMediaFound) noRemoteMediaFound(type);
        });
        // A request for this key is already out; its answer reaches this caller too.
        if (!first) return;

        // The provider holds the one lasting reference to this flag, so the weak pointer expires
        // when the provider is destroyed. Its bool value is not read.
        std::weak_ptr<bool> alive = p.alive_;
        auto* provider = &p;
        // The callback takes copies of the keys and the language, as it outlives this call. The
        // caller was queued above, before posting, so that the answer finds its entry whenever it
        // comes.
        auto request =
            std::make_shared<QueryRequest>(Kind::kQueryName, Kind::Query(p),
                                           [alive, provider, key, storeKey = Kind::StoreKey(subject), language](
                                               const std::string&, QueryRequest::Status status, const Json* node) {
                                               // Must stay ahead of any use of the raw provider
                                               // pointer, which dangles once the flag has expired.
                                               if (alive.expired()) return;
                                               Answer(*provider, key, storeKey, language, status, node);
                                           });
        request->Tags = {Kind::kTag};
        QueryPool::Post(request, Kind::Variables(subject, language), p.states_, false);
    }

    // Ends one request for all callers queued under the key. A caller hears of a type through its
    // completion if the store changed and the type was answered, or through noRemote if the type
    // was not; a type that was answered without changing the store brings no call.
    template <class MapKey, class StoreKey>
    static void Answer(SkyMediaProvider& p, const MapKey& key, const StoreKey& storeKey, const std::string& language,
                       QueryRequest::Status status, const Json* node) {
        auto& map = Kind::Map(p);
        auto found = map.find(key);
        if (found == map.end()) return;
        // The entry leaves the map before any handler runs. A handler that asks for the same key
        // again thus starts a new request, and does not add to the lists being walked here.
        auto waiting = std::move(found->second);
        map.erase(found);
        // A copy, because the handlers called below may set new types on the provider while these
        // loops run.
        const auto types = Kind::Types(p);
        const auto noRemote = [&waiting](Type type) {
            for (const auto& call : waiting.noRemote) call(type);
        };
        // A failed request or an unusable reply leaves the store untouched and tells every caller
        // that each type is missing.
        if (status != QueryRequest::Status::Complete || !node || !node->is_object()) {
            for (Type type : types) noRemote(type);
            return;
        }
        MediaSet<Type> set;
        std::vector<Type> unreadable;
        for (Type type : types) {
            // Caught per type, so that one unreadable list does not lose the others. A missing or
            // null role throws nothing and simply stays unset in the set.
            try {
                if (auto items = ParseMediaItemsNode(*node, Kind::Tag(type))) set.Get(type) = std::move(*items);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("SkyMediaProvider.Parse: ") + e.what());
                unreadable.push_back(type);
            }
        }
        bool wrote = false;
        // If storing throws, wrote stays false: the error is logged and the completions are
        // skipped, while the missing types are still reported below.
        try {
            // A role whose list could not be read keeps what is stored for it.
            wrote = p.Db().UpdateMedia(storeKey, language, &set, unreadable);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("SkyMediaProvider.UpdateMedia: ") + e.what());
        }
        // Callers were given the stored lists when they asked, so an answer that changed nothing
        // would only repeat them.
        if (wrote) {
            for (Type type : types)
                if (const MediaItems* items = set.Find(type))
                    for (const auto& call : waiting.completions) call(type, *items);
        }
        // Runs whether or not the store changed, and covers unreadable types as well as missing
        // ones. With types A and B, where A came back unchanged and B was absent, the one call
        // made is noRemote for B.
        for (Type type : types)
            if (!set.Find(type)) noRemote(type);
    }
};

// Keeps plain pointers without owning them, so both objects must outlive the provider. The type
// lists start empty; until the setters fill them, requests through the store and server report no
// type.
SkyMediaProvider::SkyMediaProvider(Service::Core::IBaseServiceStates* states, IMediaDB* db)
    : states_(states), db_(db) {}

SkyMediaProvider::~SkyMediaProvider() = default;

void SkyMediaProvider::RegisterServiceClass() {
    ServiceFactory::RegisterPlain<SkyMediaProvider>("Morvane.Sky.Media.SkyMediaProvider", [] {
        return std::make_shared<SkyMediaProvider>(ServiceInitializer::Instance<Service::Core::IBaseServiceStates>());
    });
}

// The shared store is looked up on use, so a provider given its own store does not touch it.
IMediaDB& SkyMediaProvider::Db() const { return db_ ? *db_ : MediaDB::Instance(); }

// The returned text goes unchanged to MediaItemDownload as the id of the picture to fetch. An
// event type that NeedTypeMedia accepts but that has no case here ends in RequestTypeMedia without
// a call to any handler, so the two must be kept in step.
std::optional<std::string> SkyMediaProvider::CalendarEventTypeToMediaId(CalendarEventType type) {
    switch (type) {
    case CalendarEventType::PlanetMoonTransit: return "event-planet-moon-transit";
    case CalendarEventType::PlanetMoonShadowTransit: return "event-planet-moon-shadow-transit";
    case CalendarEventType::PlanetMoonOccultationStart: return "event-planet-moon-occultation-start";
    case CalendarEventType::PlanetMoonOccultationEnd: return "event-planet-moon-occultation-end";
    case CalendarEventType::PlanetMoonShadowedStart: return "event-planet-moon-shadowed-start";
    case CalendarEventType::PlanetMoonShadowedEnd: return "event-planet-moon-shadowed-end";
    case CalendarEventType::PlanetSurfaceTransit: return "event-planet-surface-transit";
    default: return std::nullopt;
    }
}

bool SkyMediaProvider::NeedTypeMedia(const CalendarEvent* e) {
    if (!e) return false;
    // A planet-moon event with two objects, or with no object list, gets the fixed picture; with
    // three it takes the store and server path.
    if (SkyCalculator::CalendarEventTypeExtensions::IsPlanetMoonEvent(e->Type))
        return !e->Objects || e->Objects->size() < 3;
    return e->Type == CalendarEventType::PlanetSurfaceTransit;
}

std::string SkyMediaProvider::SkyObjectTypesDetails() const { return TypesDetails(skyObjectTypes_, SkyObjectTypeTag); }
std::string SkyMediaProvider::CalendarEventTypesDetails() const {
    return TypesDetails(eventTypes_, CalendarEventTypeTag);
}

std::string SkyMediaProvider::SkyObjectQuery() const {
    // A copy, so the shared text keeps its placeholder for the next request.
    std::string query = SkyObjectQueryDetails();
    ReplaceAll(query, "RT_MediaItems", SkyObjectTypesDetails());
    return query;
}

std::string SkyMediaProvider::CalendarEventQuery() const {
    std::string query = CalendarEventQueryDetails();
    ReplaceAll(query, "RT_MediaItems", CalendarEventTypesDetails());
    return query;
}

void SkyMediaProvider::RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaCompletionHandler completion,
                                    NoSkyObjectMediaFoundHandler noLocalMediaFound,
                                    NoSkyObjectMediaFoundHandler noRemoteMediaFound) {
    MediaRequests<SkyObjectRequests>::Request(*this, skyObject, completion, noLocalMediaFound, noRemoteMediaFound);
}

// Asks for all configured types and lets just the wanted one through to the completion. A
// mediaType outside the configured list therefore gets no completion.
void SkyMediaProvider::RequestMedia(const SkyObjectKey& skyObject, SkyObjectMediaType mediaType,
                                    SkyObjectMediaCompletionHandler completion,
                                    NoSkyObjectMediaFoundHandler noLocalMediaFound,
                                    NoSkyObjectMediaFoundHandler noRemoteMediaFound) {
    RequestMedia(
        skyObject,
        [mediaType, completion](const SkyObjectKey& o, SkyObjectMediaType type, const MediaItems& items) {
            if (type == mediaType && completion) completion(o, type, items);
        },
        std::move(noLocalMediaFound), std::move(noRemoteMediaFound));
}

void SkyMediaProvider::RequestMedia(const CalendarEvent* e, CalendarEventMediaCompletionHandler completion,
                                    NoCalendarEventMediaFoundHandler noLocalMediaFound,
                                    NoCalendarEventMediaFoundHandler noRemoteMediaFound) {
    // Checked before the id, because the fixed picture depends on the event's type alone: such an
    // event is served even when it has no id.
    if (NeedTypeMedia(e)) {
        RequestTypeMedia(e, std::move(completion), std::move(noLocalMediaFound), std::move(noRemoteMediaFound));
        return;
    }
    // NeedTypeMedia is false for null as well, so null arrives here and ends without a call to any
    // handler.
    if (!e) return;
    if (!e->Id() || e->Id()->empty()) {
        // Computed events have no id the server knows: nothing stored, nothing to ask for.
        for (auto type : eventTypes_) {
            // Both handlers run at once, before RequestMedia returns, so the caller is not left
            // waiting for an answer.
            if (noLocalMediaFound) noLocalMediaFound(type);
            if (noRemoteMediaFound) noRemoteMediaFound(type);
        }
        return;
    }
    MediaRequests<EventRequests>::Request(*this, *e, completion, noLocalMediaFound, noRemoteMediaFound);
}

// Filters as the sky object overload does. For events with a fixed picture, the completion runs if
// mediaType is InfoCard, as that is the one type the picture is given out under.
void SkyMediaProvider::RequestMedia(const CalendarEvent* e, CalendarEventMediaType mediaType,
                                    CalendarEventMediaCompletionHandler completion,
                                    NoCalendarEventMediaFoundHandler noLocalMediaFound,
                                    NoCalendarEventMediaFoundHandler noRemoteMediaFound) {
    RequestMedia(
        e,
        [mediaType, completion](const CalendarEvent& ev, CalendarEventMediaType type, const MediaItems& items) {
            if (type == mediaType && completion) completion(ev, type, items);
        },
        std::move(noLocalMediaFound), std::move(noRemoteMediaFound));
}

// Fetches the fixed picture of the event's type and reports it as a single InfoCard item. Store,
// query and waiting map are not used, so overlapping calls are not merged here.
void SkyMediaProvider::RequestTypeMedia(const CalendarEvent* e, CalendarEventMediaCompletionHandler completion,
                                        NoCalendarEventMediaFoundHandler noLocalMediaFound,
                                        NoCalendarEventMediaFoundHandler noRemoteMediaFound) {
    if (!e) return;
    const auto mediaId = CalendarEventTypeToMediaId(e->Type);
    if (!mediaId) return;
    // Answers given while the download starts come from its cached copy.
    auto local = std::make_shared<bool>(true);
    // Copied into the callbacks, so a later change of the configured types does not alter what
    // this request reports.
    const auto types = eventTypes_;
    // With all false the picture was found, and the types other than InfoCard are reported
    // missing; with all true there is no picture and InfoCard is reported too.
    const auto notFound = [local, types, noLocalMediaFound, noRemoteMediaFound](bool all) {
        for (auto type : types) {
            if (!all && type == CalendarEventMediaType::InfoCard) continue;
            // The flag is read when the callback runs: still true while the download is being
            // constructed, which selects the local handler, and false afterwards, which selects
            // the remote one. It is shared because a callback can run after this function has
            // returned.
            const auto& call = *local ? noLocalMediaFound : noRemoteMediaFound;
            if (call) call(type);
        }
    };
    const auto each = [types](const NoCalendarEventMediaFoundHandler& call) {
        for (auto type : types)
            if (call) call(type);
    };
    // The flag is cleared right after this construction. Clearing it earlier would make cached
    // answers count as remote ones.
    Service::Media::MediaItemDownload<ImageContent> download(
        *mediaId, states_,
        [event = *e, completion, notFound](const std::string&, std::shared_ptr<ImageMediaItem> item) {
            if (item && completion) completion(event, CalendarEventMediaType::InfoCard, MediaItems{item});
            notFound(!item);
        },
        [each, noLocalMediaFound](const std::string&) { each(noLocalMediaFound); },
        [each, noRemoteMediaFound](const std::string&) { each(noRemoteMediaFound); }, true);
    *local = false;
}

} // namespace Morvane::Sky::Media
