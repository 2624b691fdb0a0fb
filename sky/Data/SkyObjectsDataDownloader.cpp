/*
 * Fetches sky-object data over GraphQL and writes two kinds of it to the store: a paged changes
 * feed and orbital element sets. A download-and-save call is answered at once after a recent
 * complete run, joins the run in progress, or starts one; when the run ends, its waiting list is
 * moved out and each callback is called. The feed goes page by page, each saved with its cursor
 * before the next is requested, so a later run can go on from the stored cursor. Search and object
 * lookups use neither the store nor the waiting lists.
 */
#include "sky/Data/SkyObjectsDataDownloader.h"

#include <ctime>
#include <exception>
#include <iomanip>
#include <mutex>
#include <sstream>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IServiceStates.h"
#include "platform/Core/Debug.h"
#include "sky/DB/SkyObjects/SkyObjectsDB.h"

namespace Morvane::Sky {
namespace {

using Service::Core::GraphQL::QueryPool;
using Service::Core::GraphQL::QueryRequest;
using Status = QueryRequest::Status;

std::string LocalStamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%F %T");
    return out.str();
}

// An empty tag and a missing node are both written as NULL, so the line keeps its shape whatever
// the failure brought along.
void LogError(const std::string& operation, const std::string& tag, const Json* node, Status status) {
    Engine::Debug::LogError(
        "SkyObjectsDataDownloader." + operation + ": completion: " + (tag.empty() ? std::string("NULL") : tag) +
        " error: " + (node ? node->dump() : "NULL") + " status: " + Service::Core::GraphQL::StatusName(status));
}

// Rebuilds the envelope that the parse callbacks are given, with the answer under data and its
// tag. A missing node becomes a JSON null, so the key is present either way.
Json Wrap(const std::string& tag, const Json* node) {
    Json root = Json::object();
    root["data"] = Json::object();
    root["data"][tag] = node ? *node : Json();
    return root;
}

// A one-tag request whose completion runs once: with the parsed answer, or
// with none on the first failure.
template <class T>
void Send(Service::Core::IBaseServiceStates& states, const char* queryName, const std::string& document,
          const char* tag, const char* operation, std::optional<Json> variables,
          std::function<T(const Json& root)> parse, std::function<void(T)> completion) {
    // Shared by pointer because the handler's captures are const. Should the handler be called
    // again after the first outcome, this flag keeps the completion from running twice.
    auto done = std::make_shared<bool>(false);
    auto request = std::make_shared<QueryRequest>(
        queryName, document,
        [done, tag = std::string(tag), operation = std::string(operation), parse = std::move(parse),
         completion = std::move(completion)](const std::string& t, Status status, const Json* node) {
            if (status != Status::Complete) {
                // Logged before the flag is checked, so a failure that comes after the outcome
                // still leaves a trace.
                LogError(operation, t, node, status);
                if (*done) return;
                *done = true;
                // The none of the caller's type: an empty optional, or a null pointer for
                // GetSkyObject.
                completion(T{});
                return;
            }
            if (*done) return;
            *done = true;
            completion(parse(Wrap(tag, node)));
        });
    request->Tags = {tag};
    QueryPool::Post(request, variables, &states, false);
}

// Within the delay of the last complete run: answered at once as current.
// Otherwise the caller joins the waiting list; true when it starts the run.
template <class Data, class Callback>
bool JoinOrAnswer(const std::optional<std::chrono::system_clock::time_point>& last,
                  std::chrono::system_clock::time_point now, std::chrono::system_clock::duration delay,
                  std::optional<std::vector<Callback>>& waiting, Callback completion) {
    // With a delay of 60 minutes, a call 59 minutes after the last run is answered here, and one
    // at exactly 60 minutes goes on to start a run.
    if (last && now - *last < delay) {
        if (completion) completion(true, true, Data{});
        return false;
    }
    // The presence of the list, not its length, marks a run in progress. An empty completion is
    // queued as well, since the run has to happen even if nobody listens; the finishing methods
    // skip it.
    const bool running = waiting.has_value();
    if (!running) waiting.emplace();
    waiting->push_back(std::move(completion));
    return !running;
}

std::string CursorOrNull(const std::optional<std::string>& a, const std::optional<std::string>& b = std::nullopt) {
    return a ? *a : b ? *b : "NULL";
}

} // namespace

// State of one feed run, kept across its page requests. A page's reach is its offset plus its
// number of changes; lastReach holds that of the previous page, to notice a feed that stands
// still.
struct SkyObjectsDataDownloader::FeedRun {
    DownloadAndSaveCallback<std::optional<SkyObjectsChangesFeed>> starter;
    bool needData = false;
    std::optional<SkyObjectsChangesFeed> accumulated;
    std::chrono::system_clock::time_point started;
    std::optional<std::string> lastCursor;
    std::optional<std::int32_t> lastReach;
};

// State of one lookup split over several requests. The result has one slot per address in the same
// order, and cursor is the index at which the current portion starts.
struct SkyObjectsDataDownloader::Portions {
    std::vector<SkyObjectKey> addresses;
    std::vector<Data::SkyObjectPtr> result;
    std::size_t cursor = 0;
    std::function<void(std::optional<std::vector<Data::SkyObjectPtr>>)> completion;
};

SkyObjectsDataDownloader::SkyObjectsDataDownloader(Service::Core::IBaseServiceStates& states,
                                                   ISkyObjectsDB& skyObjectsDb)
    : states_(states), skyObjectsDb_(skyObjectsDb) {}

std::unique_ptr<SkyObjectsDataDownloader> SkyObjectsDataDownloader::Create(Service::Core::IBaseServiceStates* states,
                                                                           ISkyObjectsDB* skyObjectsDb) {
    // The constructor takes references, so a missing dependency has to be turned away here.
    if (!states || !skyObjectsDb) return nullptr;
    return std::make_unique<SkyObjectsDataDownloader>(*states, *skyObjectsDb);
}

namespace {
// Guards the creation and reset of the pointer, not the calls made on the object behind it.
std::mutex g_instanceLock;
std::unique_ptr<SkyObjectsDataDownloader> g_instance;
} // namespace

void SkyObjectsDataDownloader::ResetForTests() {
    std::lock_guard lock(g_instanceLock);
    // Pointers handed out earlier by Instance() dangle after this.
    g_instance.reset();
}

SkyObjectsDataDownloader* SkyObjectsDataDownloader::Instance() {
    auto& mutex = g_instanceLock;
    auto& instance = g_instance;
    std::lock_guard lock(mutex);
    if (!instance) {
        // The registry is a main-thread structure.
        auto* states = ServiceInitializer::Instance<Service::Core::IServiceStates>();
        // While the states are not registered the pointer stays empty, so a later call tries again
        // instead of being stuck with the first result.
        if (states) instance = Create(states, &SkyObjectsDB::Instance());
    }
    return instance.get();
}

// ---- changes feed

void SkyObjectsDataDownloader::DownloadAndSaveSkyObjectsChangesFeed(
    DownloadAndSaveCallback<std::optional<SkyObjectsChangesFeed>> completion, bool needDataInCompletion) {
    // Taken before the run and kept in it, so the delay is counted from the start of a run and not
    // from its last page.
    const auto now = Now();
    if (!JoinOrAnswer<std::optional<SkyObjectsChangesFeed>>(skyObjectsChangesFeedDownloadTime_, now, NextDownloadDelay,
                                                            skyObjectsChangesFeedDownloadComplete_,
                                                            std::move(completion)))
        return;
    feedRun_ = std::make_shared<FeedRun>();
    // Decided by the caller that starts the run; callers who join get the same data argument,
    // gathered or empty.
    feedRun_->needData = needDataInCompletion;
    feedRun_->started = now;
    std::optional<std::string> cursor;
    try {
        cursor = skyObjectsDb_.GetSkyObjectsFeedCursor();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("SkyObjectsDataDownloader.DownloadAndSaveSkyObjectsChangesFeed: ") +
                                e.what());
        // The caller is already on the waiting list, so even this early failure must go through
        // FinishFeed. Returning alone would leave the list in place, and later calls would join a
        // run that never ends.
        FinishFeed(false, false);
        return;
    }
    DownloadFeedPage(cursor);
}

// The cursor is captured by value, so OnFeedPage can compare the one received with the one asked
// for.
void SkyObjectsDataDownloader::DownloadFeedPage(const std::optional<std::string>& cursor) {
    DownloadSkyObjectsChangesFeed(
        cursor, [this, cursor](std::optional<SkyObjectsChangesFeed> page) { OnFeedPage(std::move(page), cursor); });
}

void SkyObjectsDataDownloader::DownloadSkyObjectsChangesFeed(
    const std::optional<std::string>& feedCursor,
    std::function<void(std::optional<SkyObjectsChangesFeed>)> completion) {
    // Without a cursor, after is sent as a JSON null.
    Json variables = {{"first", FeedPageSize}, {"after", feedCursor ? Json(*feedCursor) : Json()}};
    Send<std::optional<SkyObjectsChangesFeed>>(
        states_, "GetSkyObjectsChangesFeed", SkyObjectsChangesFeed_Query(), SkyObjectsChangesFeed_QueryRootObject,
        "DownloadSkyObjectsChangesFeed", variables, [](const Json& root) { return ParseSkyObjectsChangesFeed(root); },
        [this, alive = Alive(), feedCursor,
         completion = std::move(completion)](std::optional<SkyObjectsChangesFeed> page) {
            // A reply that comes after the token has expired is dropped without touching this
            // object, and the completion is not called. The callbacks passed in by the methods
            // above rely on this check and have none of their own.
            if (alive.expired()) return;
            if (DebugLog) {
                // In the log, -1 means no page or a page without a list, while 0 is an empty list.
                const int count =
                    page && page->SkyObjectsChanges ? static_cast<int>(page->SkyObjectsChanges->size()) : -1;
                Engine::Debug::Log(LocalStamp() +
                                   " SkyObjectsDataDownloader.DownloadSkyObjectsChangesFeed: portion download "
                                   "complete: " +
                                   std::to_string(count) +
                                   " cursor: " + CursorOrNull(page ? page->FeedCursor : std::nullopt, feedCursor));
            }
            if (completion) completion(std::move(page));
        });
}

void SkyObjectsDataDownloader::OnFeedPage(std::optional<SkyObjectsChangesFeed> page,
                                          const std::optional<std::string>& requestedCursor) {
    // The local copy keeps the run's state alive when FinishFeed moves the member out. A page that
    // arrives with no run active is ignored.
    auto run = feedRun_;
    if (!run) return;
    if (!page) {
        FinishFeed(false, false);
        return;
    }
    // A page without a cursor counts as not modified: it is not written, and it ends the run.
    const bool notModified = !page->FeedCursor.has_value();
    if (!notModified) {
        try {
            // Changes and cursor go to the store in one call. If it throws, the run ends as
            // failed; pages applied before are not undone here, and the next run reads the cursor
            // from the store again.
            skyObjectsDb_.ApplySkyObjectsChangesFeed(page->SkyObjectsChanges ? &*page->SkyObjectsChanges : nullptr,
                                                     page->FeedCursor);
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("SkyObjectsDataDownloader.DownloadAndSaveSkyObjectsChangesFeed: "
                                                "saving a page failed: ") +
                                    e.what());
            FinishFeed(false, false);
            return;
        }
    }
    // Pages are joined in memory only on request; the first is taken as it is and later ones are
    // combined onto it in order.
    if (run->needData) run->accumulated = run->accumulated ? CombineConsequent(*run->accumulated, *page) : *page;
    const auto count = static_cast<std::int32_t>(page->SkyObjectsChanges ? page->SkyObjectsChanges->size() : 0);
    // The sum is made in 64 bits so that it cannot overflow. Offset 500 with 500 changes reaches
    // 1000, so with a total of 1200 another page is due; offset 1000 with 200 changes reaches 1200
    // and ends the run.
    const std::int64_t reach = static_cast<std::int64_t>(count) + page->Offset;
    if (page->FeedCursor && reach < page->TotalCount) {
        // A page that moves neither the cursor nor the reach would be asked for again and again.
        if (count == 0 || page->FeedCursor == requestedCursor || (run->lastReach && reach <= *run->lastReach)) {
            Engine::Debug::LogError("SkyObjectsDataDownloader.DownloadAndSaveSkyObjectsChangesFeed: no progress at "
                                    "offset " +
                                    std::to_string(page->Offset) + " of " + std::to_string(page->TotalCount) +
                                    ", cursor " + *page->FeedCursor + "; stopping");
            // Reported as saved because the pages so far were written. The completion time stays
            // unset, so the next call starts a run again instead of being answered as current.
            FinishFeed(true, notModified);
            return;
        }
        run->lastReach = static_cast<std::int32_t>(reach);
        // Continues from the cursor just received, which the store has already been given.
        DownloadFeedPage(page->FeedCursor);
        return;
    }
    // Reached only when no further page is due, so failed or stalled runs do not start the delay.
    skyObjectsChangesFeedDownloadTime_ = run->started;
    FinishFeed(true, notModified);
}

void SkyObjectsDataDownloader::FinishFeed(bool saved, bool notModified) {
    // Run and list are taken out before any callback is called, so a callback may ask for a
    // download again and start a fresh run without disturbing this loop.
    auto run = std::move(feedRun_);
    auto waiting = std::move(skyObjectsChangesFeedDownloadComplete_);
    // A moved-from optional still holds a value, which JoinOrAnswer would read as a run in
    // progress.
    skyObjectsChangesFeedDownloadComplete_.reset();
    if (!waiting) return;
    // Stays empty unless the run was started with needData.
    const std::optional<SkyObjectsChangesFeed> data = run ? run->accumulated : std::nullopt;
    for (auto& callback : *waiting)
        if (callback) callback(saved, notModified, data);
}

// ---- element sets and elements

void SkyObjectsDataDownloader::DownloadAndSaveTleAndEphemeris(
    DownloadAndSaveCallback<std::optional<TleAndEphemerisUpdate>> completion) {
    const auto now = Now();
    if (!JoinOrAnswer<std::optional<TleAndEphemerisUpdate>>(tleAndEphemerisDownloadTime_, now, NextDownloadDelay,
                                                            tleAndEphemerisDownloadComplete_, std::move(completion)))
        return;
    DownloadTleAndEphemeris([this, now](std::optional<TleAndEphemerisUpdate> update) {
        if (update) {
            try {
                // Two separate store calls. If the second throws, the first has already been made;
                // the time is then not set, so the next call fetches and writes both again.
                skyObjectsDb_.UpdateTle(update->Tle ? &*update->Tle : nullptr);
                skyObjectsDb_.UpdateEphemeris(update->Ephemeris ? &*update->Ephemeris : nullptr);
                tleAndEphemerisDownloadTime_ = now;
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("SkyObjectsDataDownloader.DownloadAndSaveTleAndEphemeris: "
                                                    "saving failed: ") +
                                        e.what());
                // Emptying the update is how the failure reaches the callers, as
                // FinishTleAndEphemeris derives saved from its presence.
                update.reset();
            }
        }
        FinishTleAndEphemeris(std::move(update));
    });
}

// Here notModified is always false; callers see true only when JoinOrAnswer replies within the
// delay.
void SkyObjectsDataDownloader::FinishTleAndEphemeris(std::optional<TleAndEphemerisUpdate> update) {
    auto waiting = std::move(tleAndEphemerisDownloadComplete_);
    tleAndEphemerisDownloadComplete_.reset();
    if (!waiting) return;
    for (auto& callback : *waiting)
        if (callback) callback(update.has_value(), false, update);
}

void SkyObjectsDataDownloader::DownloadTleAndEphemeris(
    std::function<void(std::optional<TleAndEphemerisUpdate>)> completion) {
    static const char* const kTags[] = {Satellites_QueryRootObject, Dwarfs_QueryRootObject, Asteroids_QueryRootObject,
                                        Comets_QueryRootObject};
    struct State {
        Json collected = Json::object();
        bool failed = false;
        bool answered = false;
    };
    // One request carries four tags and its handler is called per tag, so the partial answers and
    // the outcome are kept in state shared between those calls.
    auto state = std::make_shared<State>();
    auto request = std::make_shared<QueryRequest>(
        "GetTleAndEphemeris", TleAndEphemeris_Query(),
        [this, alive = Alive(), state, completion = std::move(completion)](const std::string& tag, Status status,
                                                                           const Json* node) {
            if (alive.expired()) return;
            if (status != Status::Complete) {
                LogError("DownloadTleAndEphemeris", tag, node, status);
                // The first failure completes the whole download with none, without waiting for
                // the other tags; later failures are only logged.
                if (!state->failed && !state->answered) {
                    state->failed = true;
                    if (completion) completion(std::nullopt);
                }
                return;
            }
            // Keyed by tag, so a repeated answer replaces the earlier one and does not count
            // twice.
            state->collected[tag] = node ? *node : Json();
            // With three of the four tags in, it keeps waiting; once an outcome has been given,
            // further answers are dropped.
            if (state->collected.size() < std::size(kTags) || state->failed || state->answered) return;
            state->answered = true;
            // The four answers are parsed together, under the same data envelope that Wrap builds
            // for a single tag.
            auto update = ParseTleAndEphemeris(Json{{"data", state->collected}});
            if (DebugLog) {
                const int tles = update && update->Tle ? static_cast<int>(update->Tle->size()) : -1;
                const int elements = update && update->Ephemeris ? static_cast<int>(update->Ephemeris->size()) : -1;
                Engine::Debug::Log(LocalStamp() + " SkyObjectsDataDownloader.DownloadTleAndEphemeris: complete: TLE: " +
                                   std::to_string(tles) + " ephemeris: " + std::to_string(elements));
            }
            if (completion) completion(std::move(update));
        });
    request->Tags.assign(std::begin(kTags), std::end(kTags));
    QueryPool::Post(request, std::nullopt, &states_, false);
}

void SkyObjectsDataDownloader::DownloadAndSaveAll(DownloadAndSaveCallback<FeedAndUpdate> completion,
                                                  bool needDataInCompletion) {
    // The two downloads run one after the other, the second even when the first failed.
    DownloadAndSaveSkyObjectsChangesFeed(
        [this, completion, needDataInCompletion](bool feedSaved, bool feedNotModified,
                                                 const std::optional<SkyObjectsChangesFeed>& feed) {
            // The inner lambda captures by value, so it holds its own copy of the feed; the
            // reference received here may end with this callback.
            DownloadAndSaveTleAndEphemeris(
                [=](bool saved, bool notModified, const std::optional<TleAndEphemerisUpdate>& update) {
                    if (!completion) return;
                    // Both flags need both halves. A fresh element download reports notModified as
                    // false, so the pair is true only if the elements were answered within the
                    // delay and the feed was unmodified too.
                    completion(feedSaved && saved, feedNotModified && notModified,
                               FeedAndUpdate{feed, needDataInCompletion ? update : std::nullopt});
                });
        },
        needDataInCompletion);
}

// ---- search and fetch

void SkyObjectsDataDownloader::SearchSkyObjects(const std::optional<std::string>& key,
                                                const std::optional<std::string>& bookmark,
                                                std::function<void(std::optional<SearchSkyObjectsResult>)> completion) {
    // An empty key is answered with none at once, and no request is sent.
    if (!key || key->empty()) {
        if (completion) completion(std::nullopt);
        return;
    }
    const std::string language = states_.Language();
    // A bookmark goes out as the after value, and an unset language as a JSON null, not as empty
    // text.
    Json variables = {{"key", *key},
                      {"first", OBJECTS_COUNT_SEARCH},
                      {"after", bookmark ? Json(*bookmark) : Json()},
                      {"langCode", language.empty() ? Json() : Json(language)}};
    Send<std::optional<SearchSkyObjectsResult>>(
        states_, "SearchSkyObjects", SearchSkyObjects_Query(), SearchSkyObjects_QueryRootObject, "SearchSkyObjects",
        variables, [](const Json& root) { return ParseSearchSkyObjectsResult(root); },
        [this, alive = Alive(), key = *key,
         completion = std::move(completion)](std::optional<SearchSkyObjectsResult> result) {
            if (alive.expired()) return;
            if (DebugLog)
                Engine::Debug::Log(
                    LocalStamp() + " SkyObjectsDataDownloader.SearchSkyObjects: key: " + key +
                    " complete: " + std::to_string(result ? static_cast<int>(result->SkyObjects.size()) : -1) +
                    " bookmark: " + CursorOrNull(result ? result->Bookmark : std::nullopt));
            if (completion) completion(std::move(result));
        });
}

// The type travels as its name, not its number. A failed request yields a null record, which the
// log shows as False.
void SkyObjectsDataDownloader::GetSkyObject(SkyObjectType type, std::int32_t id,
                                            std::function<void(Data::SkyObjectPtr)> completion) {
    Json variables = {{"type", ToString(type)}, {"id", id}};
    Send<Data::SkyObjectPtr>(
        states_, "GetSkyObject", GetSkyObject_Query(), GetSkyObject_QueryRootObject, "GetSkyObject", variables,
        [](const Json& root) { return ParseGetSkyObjectResult(root); },
        [this, alive = Alive(), type, id, completion = std::move(completion)](Data::SkyObjectPtr record) {
            if (alive.expired()) return;
            if (DebugLog)
                Engine::Debug::Log(LocalStamp() + " SkyObjectsDataDownloader.GetSkyObject: type: " + ToString(type) +
                                   " id: " + std::to_string(id) + " complete: " + (record ? "True" : "False"));
            if (completion) completion(std::move(record));
        });
}

void SkyObjectsDataDownloader::GetSkyObjects(
    const std::vector<SkyObjectKey>& addresses,
    std::function<void(std::optional<std::vector<Data::SkyObjectPtr>>)> completion) {
    // Up to one portion goes out as a single request, whose failure gives none. Longer lists are
    // split and fetched in sequence, and there a failure still delivers a list.
    if (addresses.size() <= ObjectsPortionSize) {
        GetSkyObjects_Implementation(addresses, std::move(completion));
        return;
    }
    auto portions = std::make_shared<Portions>();
    portions->addresses = addresses;
    // Slots start as null, so an object that was not delivered leaves a gap and the rest keep the
    // positions of their addresses.
    portions->result.assign(addresses.size(), nullptr);
    portions->completion = std::move(completion);
    NextPortion(std::move(portions));
}

void SkyObjectsDataDownloader::NextPortion(std::shared_ptr<Portions> portions) {
    // The last portion takes what is left: if the portion size were 100, then 250 addresses would
    // go out as 100, 100 and 50.
    const std::size_t n = std::min(ObjectsPortionSize, portions->addresses.size() - portions->cursor);
    std::vector<SkyObjectKey> part(portions->addresses.begin() + static_cast<std::ptrdiff_t>(portions->cursor),
                                   portions->addresses.begin() + static_cast<std::ptrdiff_t>(portions->cursor + n));
    // The callback holds the shared state, which keeps it alive between requests, as no member
    // refers to it.
    GetSkyObjects_Implementation(part, [this, portions, n](std::optional<std::vector<Data::SkyObjectPtr>> answer) {
        if (answer) {
            // A short answer fills what it has; the rest of the portion stays none.
            const std::size_t copied = std::min(n, answer->size());
            for (std::size_t i = 0; i < copied; ++i) portions->result[portions->cursor + i] = (*answer)[i];
            // Moves on by the number asked for, not the number received, so the next portion lines
            // up with its addresses after a short answer.
            portions->cursor += n;
            if (portions->cursor < portions->addresses.size()) {
                NextPortion(portions);
                return;
            }
        }
        // Reached after the last portion or at the first one that failed; in the second case the
        // slots from that portion on are still null. The list is moved out, as the state is not
        // used again.
        if (portions->completion) portions->completion(std::move(portions->result));
    });
}

void SkyObjectsDataDownloader::GetSkyObjects_Implementation(
    const std::vector<SkyObjectKey>& addresses,
    std::function<void(std::optional<std::vector<Data::SkyObjectPtr>>)> completion) {
    if (addresses.empty()) {
        // An empty request gives an empty list, distinct from the none of a failure, and sends
        // nothing.
        if (completion) completion(std::vector<Data::SkyObjectPtr>{});
        return;
    }
    Json connections = Json::array();
    // Star with id 5 becomes an entry with typename Star and id 5, in the order of the addresses.
    for (const auto& [type, id] : addresses) connections.push_back({{"typename", ToString(type)}, {"id", id}});
    Send<std::optional<std::vector<Data::SkyObjectPtr>>>(
        states_, "GetSkyObjects", GetSkyObjects_Query(), GetSkyObjects_QueryRootObject, "GetSkyObjects",
        Json{{"connections", connections}}, [](const Json& root) { return ParseGetSkyObjectsResult(root); },
        [this, alive = Alive(), connections,
         completion = std::move(completion)](std::optional<std::vector<Data::SkyObjectPtr>> list) {
            if (alive.expired()) return;
            if (DebugLog)
                Engine::Debug::Log(LocalStamp() + " SkyObjectsDataDownloader.GetSkyObjects: skyObjects: " +
                                   connections.dump() + " complete: " + (list ? "True" : "False"));
            if (completion) completion(std::move(list));
        });
}

} // namespace Morvane::Sky
