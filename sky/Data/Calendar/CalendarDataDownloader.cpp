/*
 * Brings the local calendar database up to date from a paged GraphQL feed of event changes. A run
 * starts at the cursor stored in the database, then requests, parses and writes one page after
 * another until the feed's total is reached. Callers that arrive during a run join its waiting
 * list, and Finish answers them together. A waiting list that is not empty is the sign of a
 * running download, so every way out of a started run has to pass through Finish. Parsing skips
 * single malformed edges but rejects a page without its counts or edge list.
 */
#include "sky/Data/Calendar/CalendarDataDownloader.h"

#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IServiceStates.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"
#include "sky/DB/Calendar/CalendarEventsDB.h"
#include "sky/Data/SkyObjectTypeNames.h"
#include "sky/Data/ZonedDateText.h"

namespace Morvane::Sky {
namespace {

using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;
using SkyCalculator::CalendarEvent;
using SkyCalculator::CalendarEventObject;
using SkyCalculator::CalendarEventType;
using SkyCalculator::CalendarEventTypeExtensions;
using Status = QueryRequest::Status;

// Accepts a null node, so lookups can be chained without checks in between. A missing key gives
// nullptr, but a key that holds JSON null gives a pointer to that null; ParseEvent relies on the
// difference for endDate.
const Json* Member(const Json* node, std::string_view key) {
    if (!node || !node->is_object()) return nullptr;
    auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

// A missing key and a value that is not a string both read as none; numbers are not turned into
// text.
std::optional<std::string> Text(const Json* node, std::string_view key) {
    const Json* v = Member(node, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// An integer as a JSON number or as text.
std::optional<std::int32_t> Integer(const Json* node, std::string_view key) {
    return JsonHelper::ParseInt(Member(node, key));
}

std::optional<CalendarEventType> EventTypeFromName(const std::string& name) {
    // The bound is the highest type number tried, so a type numbered 54 or more is not found by
    // name until it is raised.
    for (std::int32_t v = 0; v <= 53; ++v)
        if (CalendarEventTypeExtensions::Name(static_cast<CalendarEventType>(v)) == name)
            return static_cast<CalendarEventType>(v);
    return std::nullopt;
}

std::optional<double> DateMember(const Json* node, std::string_view key) {
    auto text = Text(node, key);
    return text ? ZonedTextToJd(*text) : std::nullopt;
}

} // namespace

const std::string& CalendarDataDownloader::QueryTemplate() {
    // The parsers below look up these same field names, so a field renamed or dropped here must be
    // changed there too.
    static const std::string text = "query GetEventsChangesFeed($first: Int!, $after: EventsChangesFeedCursor) {\n"
                                    "  %QUERY_NAME%(first: $first, after: $after) {\n"
                                    "    totalCount\n"
                                    "    offset\n"
                                    "    edges {\n"
                                    "      cursor\n"
                                    "      removed\n"
                                    "      node {\n"
                                    "        id\n"
                                    "        eventType\n"
                                    "        startDate\n"
                                    "        endDate\n"
                                    "        skyObjects {\n"
                                    "          __typename\n"
                                    "          id\n"
                                    "        }\n"
                                    "        magnitude\n"
                                    "        contentL10nTags {\n"
                                    "          eventType\n"
                                    "          name\n"
                                    "          description\n"
                                    "          wikiUrl\n"
                                    "          hint\n"
                                    "          fullname\n"
                                    "        }\n"
                                    "      }\n"
                                    "    }\n"
                                    "  }\n"
                                    "}";
    return text;
}

CalendarDataDownloader::CalendarDataDownloader(Service::Core::IBaseServiceStates& states, ICalendarEventsDB& eventsDb)
    : states_(states), eventsDb_(eventsDb), query_(QueryTemplate()) {
    const std::string marker = "%QUERY_NAME%";
    // The template must keep the marker: without it find returns npos and replace throws
    // std::out_of_range. The name put in is also the request's tag and the key under which the
    // parser finds the feed.
    query_.replace(query_.find(marker), marker.size(), EventsChangesFeedQueryRootObject);
}

std::unique_ptr<CalendarDataDownloader> CalendarDataDownloader::Create(Service::Core::IBaseServiceStates* states,
                                                                       ICalendarEventsDB* eventsDb) {
    // The downloader keeps references to both, so they have to outlive it.
    if (!states || !eventsDb) return nullptr;
    return std::make_unique<CalendarDataDownloader>(*states, *eventsDb);
}

CalendarDataDownloader* CalendarDataDownloader::Instance() {
    static std::mutex mutex;
    static std::unique_ptr<CalendarDataDownloader> instance;
    // Replaced ones stay alive: a late answer of their run may still call into them.
    static std::vector<std::unique_ptr<CalendarDataDownloader>> retired;
    static const Service::Core::IServiceStates* instanceStates = nullptr;
    std::lock_guard lock(mutex);
    auto* states = ServiceInitializer::Instance<Service::Core::IServiceStates>();
    // The downloader asks the states it was made with; a new registry (the app started
    // again in this process) holds other ones, and the old may be gone.
    if (instance && states != instanceStates) retired.push_back(std::move(instance));
    // Retiring the old instance has left the pointer null, so its replacement is made in the same
    // call. With no states registered the result is null, and a later call tries again.
    if (!instance && states) {
        instance = Create(states, &CalendarEventsDB::Instance());
        instanceStates = states;
    }
    return instance.get();
}

// ---- a run

void CalendarDataDownloader::DownloadAndSaveEventsChangesFeed(DownloadAndSaveCallback callback) {
    // The callback's first flag tells whether the calendar counts as saved, the second whether
    // there was nothing new.
    if (states_.ServerUrl(Service::Core::RequestType::Main).empty()) {
        // A build without a server keeps the calendar it ships with; said once, not as a failure.
        if (!noServerLogged_) Engine::Debug::Log("CalendarDataDownloader: no server in this build");
        noServerLogged_ = true;
        if (callback) callback(false, false);
        return;
    }
    const auto now = Engine::Clock::UtcNowMs();
    // Soon after a successful run the stored data counts as fresh, and the caller is answered at
    // once without a request.
    if (eventsChangesFeedDownloadTime_ && now - *eventsChangesFeedDownloadTime_ < NextDownloadDelay.count()) {
        if (callback) callback(true, true);
        return;
    }
    // Read before the push, since afterwards the list is never empty and no run would start. An
    // empty callback is pushed too, because the entry itself marks the run.
    const bool running = !eventsChangesFeedDownloadComplete_.empty();
    eventsChangesFeedDownloadComplete_.push_back(std::move(callback));
    if (running) return;
    const auto cursor = eventsDb_.GetEventsFeedCursor();
    // The requested cursor is captured so that OnPage can tell whether the feed has moved on. The
    // lambda also holds this, so the downloader must still exist when the answer comes.
    DownloadEventsChangesFeed(
        cursor, [this, cursor](std::optional<EventsChangesFeed> page) { OnPage(std::move(page), cursor); });
}

void CalendarDataDownloader::OnPage(std::optional<EventsChangesFeed> page,
                                    const std::optional<std::string>& requestedCursor) {
    // None stands for a failed request as well as for an answer that could not be parsed. Pages
    // written earlier in the run stay written.
    if (!page) return Finish(false, false);
    // An empty edge list leaves no cursor, which is taken as being up to date; nothing is written.
    if (!page->FeedCursor) return Finish(true, true);
    // A page that is not written ends the run, so the stored cursor stays
    // before it and the next run asks for it again.
    if (!eventsDb_.ApplyEventsChangesFeed(&page->EventsChanges, page->FeedCursor)) return Finish(false, false);
    // With offset 100, 50 changes and a total of 150, the reach is 150 and the run ends. Skipped
    // or merged edges are not counted, so with one of them the reach is 149 and another page is
    // requested.
    const std::int64_t reach = static_cast<std::int64_t>(page->Offset) + page->EventsChanges.size();
    if (reach >= page->TotalCount) return Finish(true, false);
    if (page->FeedCursor == requestedCursor) {
        // The same cursor again would be asked for without end.
        Engine::Debug::LogError("CalendarDataDownloader.DownloadAndSaveEventsChangesFeed: no progress after cursor " +
                                *page->FeedCursor);
        // The page has already been written, so the run still counts as saved.
        return Finish(true, false);
    }
    // Copied because page is gone when this method returns, while the answer may come later.
    const auto cursor = page->FeedCursor;
    DownloadEventsChangesFeed(
        cursor, [this, cursor](std::optional<EventsChangesFeed> next) { OnPage(std::move(next), cursor); });
}

void CalendarDataDownloader::Finish(bool saved, bool notModified) {
    // A failed run leaves the time alone, so the next call may try again without waiting.
    if (saved) eventsChangesFeedDownloadTime_ = Engine::Clock::UtcNowMs();
    // The list is emptied before the callbacks run, so one that asks for a new download neither
    // joins the finished run nor changes the list being walked.
    auto waiting = std::move(eventsChangesFeedDownloadComplete_);
    eventsChangesFeedDownloadComplete_.clear();
    for (auto& callback : waiting)
        if (callback) callback(saved, notModified);
}

void CalendarDataDownloader::DownloadEventsChangesFeed(const std::optional<std::string>& cursor,
                                                       std::function<void(std::optional<EventsChangesFeed>)> callback) {
    // Without a cursor, after is sent as an explicit JSON null.
    Json variables = {{"first", FeedPageSize}, {"after", cursor ? Json(*cursor) : Json()}};
    // The handler may be called more than once, but only its first call is passed on. The flag is
    // shared so that copies of the handler see the same value.
    auto answered = std::make_shared<bool>(false);
    auto request = std::make_shared<QueryRequest>(
        QueryName, Service::Core::RequestType::Main, query_,
        [answered, callback = std::move(callback)](const std::string& tag, Status status, const Json* node) {
            if (status != Status::Complete) {
                Engine::Debug::LogError("CalendarDataDownloader.DownloadEventsChangesFeed: completion: " +
                                        (tag.empty() ? std::string("NULL") : tag) +
                                        " error: " + (node ? node->dump() : "NULL") +
                                        " status: " + Service::Core::GraphQL::StatusName(status));
                // Checked after the logging, so a failure that follows an answer is still logged.
                if (*answered) return;
                *answered = true;
                if (callback) callback(std::nullopt);
                return;
            }
            if (*answered) return;
            *answered = true;
            // Rebuilds the shape of a whole response, which ParseEventsChangesFeed expects. A null
            // node becomes JSON null there, which the parser rejects, and the run fails.
            Json root = {{"data", {{tag, node ? *node : Json()}}}};
            if (callback) callback(ParseEventsChangesFeed(root));
        });
    request->Tags = {EventsChangesFeedQueryRootObject};
    QueryPool::Post(request, variables, &states_, false);
}

// ---- parsing

std::optional<CalendarDataDownloader::EventsChangesFeed>
CalendarDataDownloader::ParseEventsChangesFeed(const Json& root) {
    const Json* feed = Member(Member(&root, "data"), EventsChangesFeedQueryRootObject);
    if (!feed || !feed->is_object()) return std::nullopt;
    auto total = JsonHelper::ParseCount(Member(feed, "totalCount"));
    auto offset = JsonHelper::ParseCount(Member(feed, "offset"));
    const Json* edges = Member(feed, "edges");
    // Without the counts OnPage could not tell when the feed ends, so the whole page is refused.
    if (!total || !offset || !edges || !edges->is_array()) return std::nullopt;
    EventsChangesFeed page;
    page.TotalCount = *total;
    page.Offset = *offset;
    // Maps an event id to its index in EventsChanges. For the edges A, B and a removed A, the list
    // ends as A without a value, then B.
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < edges->size(); ++i) {
        const Json& edge = (*edges)[i];
        if (!edge.is_object()) continue;
        // The last edge's cursor stands for the page. It is read before the event is parsed, so a
        // malformed last event does not stop the feed from moving on.
        if (i + 1 == edges->size())
            if (auto cursor = Text(&edge, "cursor")) page.FeedCursor = cursor;
        const Json* removed = Member(&edge, "removed");
        // A removed flag that is missing or not a boolean counts as false.
        const bool isRemoved = removed && removed->is_boolean() && removed->get<bool>();
        auto event = ParseEvent(Member(&edge, "node"), true);
        if (!event) continue;
        // The id is certain to be set because ParseEvent was told to require it. It is copied
        // before the event is moved from.
        const std::string id = *event->Id();
        std::optional<CalendarEvent> value;
        // A removed event keeps no value, and that is how the database is told of a removal.
        if (!isRemoved) value = std::move(event);
        // A later edge of the same event wins and keeps the first position.
        if (auto [at, added] = positions.emplace(id, page.EventsChanges.size()); !added)
            page.EventsChanges[at->second].second = std::move(value);
        else page.EventsChanges.emplace_back(id, std::move(value));
    }
    return page;
}

// Type, start and end are required, and the id too if asked for; without one of them there is no
// event. Objects, magnitude and tags are optional, and bad ones are left out.
std::optional<CalendarEvent> CalendarDataDownloader::ParseEvent(const Json* node, bool isIdRequired) {
    if (!node || !node->is_object()) return std::nullopt;
    auto id = Text(node, "id");
    if (isIdRequired && (!id || id->empty())) return std::nullopt;
    auto typeName = Text(node, "eventType");
    auto type = typeName ? EventTypeFromName(*typeName) : std::nullopt;
    if (!type) return std::nullopt;
    auto start = DateMember(node, "startDate");
    if (!start) return std::nullopt;
    // The key must be present, but an explicit null means that the event ends when it starts.
    const Json* endNode = Member(node, "endDate");
    if (!endNode) return std::nullopt;
    std::optional<double> end = endNode->is_null() ? start : DateMember(node, "endDate");
    if (!end) return std::nullopt;
    CalendarEvent::Objects_t objects;
    // A missing list leaves objects unset, while an empty array gives a list that is set but
    // empty.
    if (const Json* list = Member(node, "skyObjects"); list && list->is_array()) {
        objects.emplace();
        // An object that does not parse is dropped without losing the event.
        for (const auto& element : *list)
            if (auto object = ParseEventObject(&element)) objects->push_back(*object);
    }
    CalendarEvent event(id, *type, *start, *end, std::move(objects));
    // Text that is not a number, or a value that is not finite, leaves the magnitude as the
    // constructor set it.
    if (const Json* magnitude = Member(node, "magnitude"); magnitude && !magnitude->is_null())
        if (auto value = JsonHelper::ParseDouble(magnitude); value && std::isfinite(*value)) event.Magnitude = value;
    if (const Json* tags = Member(node, "contentL10nTags"); tags && tags->is_object()) {
        event.TypeTag = Text(tags, "eventType");
        event.NameTag = Text(tags, "name");
        event.DescriptionTag = Text(tags, "description");
        event.WikiUrlTag = Text(tags, "wikiUrl");
        event.HintTag = Text(tags, "hint");
        event.FullnameTag = Text(tags, "fullname");
    }
    return event;
}

std::optional<CalendarEventObject> CalendarDataDownloader::ParseEventObject(const Json* node) {
    if (!node || !node->is_object()) return std::nullopt;
    auto typeName = Text(node, "__typename");
    auto type = typeName ? SkyObjectTypeFromName(*typeName) : std::nullopt;
    // The id may arrive as 42 or as "42"; both give the same number.
    auto number = Integer(node, "id");
    if (!type || !number) return std::nullopt;
    return CalendarEventObject(*type, *number);
}

} // namespace Morvane::Sky
