/*
 * Brings the local news store up to date page by page. A request is answered at once after a
 * recent good download; otherwise its callback waits for the running one. Each page is asked for
 * after a cursor, parsed and stored together with its new cursor, and the next is requested until
 * the feed's end; then the waiting callbacks are called. A watchdog ends a run whose page does not
 * come in time, and the run number lets a late answer be recognised and handled apart.
 */
#include "common/Services/NewsFeed/NewsFeedDataDownloader.h"

#include <unordered_map>

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/IBaseServiceStates.h"
#include "common/Services/NewsFeed/NewsFeedDate.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Routine.h"
#include "platform/Time/Clock.h"

namespace Morvane::Service::NewsFeed {
namespace {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;
using Status = QueryRequest::Status;

// Query() replaces both %{...} markers, if only with nothing; left in, they would break the
// GraphQL syntax.
const char* const kBaseQuery =
    "query GetNewsChangesFeed($after: NewsChangesFeedCursor, $langCode: LangCode%{RT_BUTTONS_NX_PARAMS}) {\n"
    "  newsChangesFeed (after: $after) {\n"
    "    totalCount\n"
    "    offset\n"
    "    edges {\n"
    "      cursor\n"
    "      removed\n"
    "      node {\n"
    "        id\n"
    "        date\n"
    "        evergreen\n"
    "        shareUrl (langCode: $langCode)\n"
    "        tags\n"
    "        topics { id content (langCode: $langCode) { title description } }\n"
    "        events { id }\n"
    "        skyObjects { __typename id }\n"
    "        copyright { author url }\n"
    "        buttons { title (langCode: $langCode) iconName url (langCode: $langCode) node { __typename id } }\n"
    "%{RT_BUTTONS_NX_DATA}"
    "        content (langCode: $langCode) { title enTitle metaTitle preview text readingTime }\n"
    "        image { ...image }\n"
    "        textImages (langCode: $langCode) { ...image }\n"
    "        textBannersItems(langCode: $langCode) { __typename id ...quizBannerInfo ...infographicsBannerInfo }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";
// Goes in only together with the fields below that use $platforms, since GraphQL rejects a
// declared variable that is not used.
const char* const kButtonsNXParams = ", $platforms: [AppPlatform!]";
const char* const kButtonsNXData = "        nxButtons { title (langCode: $langCode) iconName url marketUrl }\n"
                                   "        promoApps (platforms: $platforms) { id marketUrl icon { name } }\n";
// Both banner fragments spread the image fragment, so the three are sent together.
const char* const kQuizBannerFragment =
    "fragment quizBannerInfo on Quiz { webUrl(langCode: $langCode) content(langCode: $langCode) "
    "{ metaDescription image { ...image } } }\n";
const char* const kInfographicsBannerFragment =
    "fragment infographicsBannerInfo on Infographics { webUrl(langCode: $langCode) "
    "content(langCode: $langCode) { preview } previewImage { ...image } }\n";
const char* const kImageFragment =
    "fragment image on Image { id content (langCode: $langCode) { langCode name description sourceUrl "
    "downloadUrl copyrights { author url } thumbnails { fileName etag width height length contentType } } }\n";
// The platform this build reports to the server; the apps catalogue answers Android records.
const char* const kCurrentPlatform = "android";

// Replaces the first occurrence only, which is enough because each marker stands once in the
// query.
void Replace(std::string& text, const std::string& marker, const std::string& value) {
    const auto at = text.find(marker);
    if (at != std::string::npos) text.replace(at, marker.size(), value);
}

// Only the families that know the sibling apps ask for their buttons.
bool AsksForSiblingApps() {
    auto* apps = ServiceInitializer::Instance<Apps::AppIds>();
    if (!apps) return false;
    const auto self = apps->SelfApp();
    if (!self) return false;
    const auto family = self->Family();
    return family == Apps::AppInfo::AppFamily::Helioro2 || family == Apps::AppInfo::AppFamily::Noctilo2;
}

// Turns a code such as "pt_BR" into "pt-BR" for the request.
std::string LangCode(Core::IBaseServiceStates& states) {
    std::string code = states.Language();
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

// The callback holds a bare pointer to the downloader, so the weak pointer is checked after the
// wait and before the call.
Engine::Routine Watch(std::weak_ptr<int> alive, double seconds, std::function<void()> fire) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    if (alive.lock()) fire();
}

} // namespace

NewsFeedDataDownloader::NewsFeedDataDownloader(Core::IBaseServiceStates& states, INewsFeedDB& newsFeedDb)
    : states_(states), db_(newsFeedDb) {
    feedCursor_ = db_.GetNewsFeedCursor().value_or("");
}

NewsFeedDataDownloader::~NewsFeedDataDownloader() { StopWatchdog(); }

// An empty result means there is no app catalogue, and the caller treats it as a failed request.
std::string NewsFeedDataDownloader::Query() {
    if (!ServiceInitializer::Instance<Apps::AppIds>()) return {};
    const bool nx = AsksForSiblingApps();
    std::string text = kBaseQuery;
    Replace(text, "%{RT_BUTTONS_NX_PARAMS}", nx ? kButtonsNXParams : "");
    Replace(text, "%{RT_BUTTONS_NX_DATA}", nx ? kButtonsNXData : "");
    return text + kQuizBannerFragment + kInfographicsBannerFragment + kImageFragment;
}

// A missing or unreadable date becomes the earliest one, so a store without an upload date counts
// each item dated after that as changed.
DateTime NewsFeedDataDownloader::ParseNewsFeedUploadDate(const std::optional<std::string>& text) {
    if (!text) return NewsFeedDate::Earliest();
    return NewsFeedDate::Parse(*text).value_or(NewsFeedDate::Earliest());
}

// ---- a download

void NewsFeedDataDownloader::DownloadAndSaveNewsChangesFeed(DownloadAndSaveCallback completion) {
    const auto now = Engine::Clock::UtcNowMs();
    // Within the delay after a good download the callback runs at once, with saved true and
    // nothing modified. A failed last run lifts the delay.
    if (lastDownloadMs_ && now - *lastDownloadMs_ < NextDownloadDelay.count() && !unsuccessful_) {
        if (completion) completion(true, false, false, ChangedNews{});
        return;
    }
    pending_.push_back(std::move(completion));
    if (running_) return;
    running_ = true;
    ++run_;
    const std::string language = states_.Language();
    // Must come before the cursor is read: changing the language empties the feed and its cursor,
    // so the download then starts from the beginning.
    if (db_.GetNewsFeedLanguage() != language) db_.UpdateNewsFeedLanguage(language);
    // Read before any page is stored, because each stored page brings a new upload date and the
    // items would then be compared with this download itself.
    baseline_ = ParseNewsFeedUploadDate(db_.GetNewsFeedUploadDate());
    feedCursor_ = db_.GetNewsFeedCursor();
    // Kept because the stored cursor moves with each page, while the callbacks must be told
    // whether there was none at the start.
    startCursor_ = feedCursor_;
    changed_.clear();
    saved_ = modified_ = unsuccessful_ = false;
    DownloadNewsChangesFeed(feedCursor_);
}

void NewsFeedDataDownloader::DownloadNewsChangesFeed(const std::optional<std::string>& feedCursor) {
    // Restarted for each page, so the waiting time limits one page and not the whole download.
    StartWatchdog();
    const std::uint64_t run = run_;
    // A copy, because the argument can be feedCursor_ itself, which changes later, and the answer
    // arrives after this call has returned.
    const std::optional<std::string> requested = feedCursor;
    std::weak_ptr<int> alive = alive_;
    const bool nx = AsksForSiblingApps();
    const std::string query = Query();
    if (query.empty() || states_.ServerUrl(Core::RequestType::Main).empty()) {
        // Nothing to ask (a build without a server): the same as a request that failed at once, said once.
        if (!noServerLogged_)
            Engine::Debug::Log("NewsFeedDataDownloader.DownloadNewsChangesFeed: no server or no app catalogue");
        noServerLogged_ = true;
        // Takes the usual path for failures, so the waiting callbacks run before this call
        // returns.
        OnAnswer(run, requested, false, std::nullopt);
        return;
    }
    // A missing or empty cursor is sent as JSON null, not as an empty string.
    Json variables = {{"after", feedCursor && !feedCursor->empty() ? Json(*feedCursor) : Json()},
                      {"langCode", LangCode(states_)}};
    if (nx) variables["platforms"] = Json::array({kCurrentPlatform});
    auto request = std::make_shared<QueryRequest>(
        QueryName, Core::RequestType::Main, query,
        [this, alive, run, requested](const std::string& tag, Status status, const Json* node) {
            // Must stay first: the request can outlive the downloader, and the lines below use its
            // members.
            if (!alive.lock()) return;
            if (status != Status::Complete) {
                Engine::Debug::LogError("NewsFeedDataDownloader.DownloadNewsChangesFeed: " + tag +
                                        " status: " + Core::GraphQL::StatusName(status));
                OnAnswer(run, requested, false, std::nullopt);
                return;
            }
            // The answer holds only the feed node, so it is wrapped again in the layout the parser
            // expects. A null node becomes JSON null, which the parser turns into no page.
            Json root = {{"data", {{NewsChangesFeedQueryRootObject, node ? *node : Json()}}}};
            OnAnswer(run, requested, true, ParseNewsChangesFeed(root));
        });
    request->Tags = {NewsChangesFeedQueryRootObject};
    QueryPool::Post(request, variables, &states_, false);
}

void NewsFeedDataDownloader::OnAnswer(std::uint64_t run, const std::optional<std::string>& requested, bool complete,
                                      std::optional<NewsChangesFeed> page) {
    // An answer is late once its run has ended or another has begun: after run 3 is given up and
    // run 4 started, a page of run 3 comes here.
    const bool late = !running_ || run != run_;
    if (late) {
        if (complete && page) OnLatePage(requested, *page);
        return;
    }
    if (!complete) {
        unsuccessful_ = true;
        Finish();
        return;
    }
    OnPage(requested, std::move(page));
}

void NewsFeedDataDownloader::OnPage(const std::optional<std::string>& requested, std::optional<NewsChangesFeed> page) {
    if (!page) return Finish();
    saved_ = true;
    // A page without edges has no cursor: the feed was reached but held nothing new, so the run
    // counts as saved and not as modified.
    if (!page->FeedCursor) return Finish();
    modified_ = true;
    if (!Store(*page, changed_)) {
        // The page was rolled back; its cursor stays, and the next request asks for it again.
        unsuccessful_ = true;
        return Finish();
    }
    // Added in 64 bits so that large counts cannot overflow. Offset 40 with 20 changes reaches 60:
    // the end when the total is 60, another request when it is 100.
    const std::int64_t reach =
        static_cast<std::int64_t>(page->Offset) + static_cast<std::int64_t>(page->Changes.size());
    if (reach >= page->TotalCount) return Finish();
    if (page->FeedCursor == requested) {
        // Asking after the same cursor again would never end.
        Engine::Debug::LogError("NewsFeedDataDownloader: no progress after cursor " + *page->FeedCursor);
        return Finish();
    }
    DownloadNewsChangesFeed(page->FeedCursor);
}

void NewsFeedDataDownloader::OnLatePage(const std::optional<std::string>& requested, const NewsChangesFeed& page) {
    if (!page.FeedCursor) return;
    // A newer download has moved the cursor on: this page is older than what is stored.
    const auto stored = db_.GetNewsFeedCursor();
    // None and empty are taken as the same starting point. A late page after cursor A is stored
    // only while the store still stands at A.
    if (stored.value_or("") != requested.value_or("")) {
        Engine::Debug::Log("NewsFeedDataDownloader: a late page after " + requested.value_or("NULL") +
                           " is older than the stored feed; dropped");
        return;
    }
    // Collected apart from changed_, which a newer run may be filling, and reported by
    // LatePageSaved because the callbacks of its own run have already been called.
    ChangedNews changes;
    if (!Store(page, changes)) return;
    feedCursor_ = db_.GetNewsFeedCursor();
    if (LatePageSaved) LatePageSaved(changes);
}

bool NewsFeedDataDownloader::Store(const NewsChangesFeed& page, ChangedNews& changes) {
    const auto uploadDate = NewsFeedDate::FormatUtc(DateTime::FromUnixMilliseconds(Engine::Clock::UtcNowMs()));
    // The store comes first, so news from a page that was rolled back is not reported as changed.
    if (!db_.ApplyNewsChangesFeed(&page.Changes, page.FeedCursor, uploadDate)) return false;
    for (const auto& [id, node] : page.Changes) {
        NewsChangesParams params;
        params.IsRemoved = !node.has_value();
        if (node && node->is_object()) {
            auto date = node->find("date");
            if (date != node->end() && date->is_string())
                params.IsChanged = ParseNewsFeedUploadDate(date->get<std::string>()) > baseline_;
        }
        // A later page overrides an earlier one: news changed on the first page and removed on the
        // second is reported as removed.
        changes[id] = params;
    }
    return true;
}

void NewsFeedDataDownloader::Finish() {
    StopWatchdog();
    // A run that saved nothing leaves the old time in place.
    if (saved_) lastDownloadMs_ = Engine::Clock::UtcNowMs();
    // The list is moved out and running_ cleared before the calls, so a callback that asks for
    // another download adds to a fresh list.
    auto waiting = std::move(pending_);
    pending_.clear();
    running_ = false;
    const bool firstDownload = !startCursor_ || startCursor_->empty();
    feedCursor_ = db_.GetNewsFeedCursor();
    // Copied because a download started from a callback clears changed_ while the loop still runs.
    const ChangedNews changes = changed_;
    for (auto& completion : waiting)
        if (completion) completion(saved_, modified_, firstDownload, changes);
}

// Ends the run as Finish does but leaves the download time alone; pages stored earlier stay, and a
// page that still comes goes to OnLatePage.
void NewsFeedDataDownloader::GiveUp(std::uint64_t run) {
    if (!running_ || run != run_) return;
    Engine::Debug::LogError("NewsFeedDataDownloader: no page within " + std::to_string(WaitingTime) + " s");
    // This runs inside the watchdog routine, which ends right after, so only the reference is
    // dropped.
    watchdog_.reset();
    unsuccessful_ = true;
    auto waiting = std::move(pending_);
    pending_.clear();
    running_ = false;
    const bool firstDownload = !startCursor_ || startCursor_->empty();
    const ChangedNews changes = changed_;
    for (auto& completion : waiting)
        if (completion) completion(saved_, modified_, firstDownload, changes);
}

void NewsFeedDataDownloader::StartWatchdog() {
    StopWatchdog();
    // Without a dispatcher there is no time limit, and the run ends only with the request's own
    // answer.
    if (!Dispatcher::HasInstance()) return;
    const std::uint64_t run = run_;
    watchdog_ = std::make_shared<Engine::Routine>(Watch(alive_, WaitingTime, [this, run] { GiveUp(run); }));
    Dispatcher::Add(watchdog_);
}

void NewsFeedDataDownloader::StopWatchdog() {
    if (!watchdog_) return;
    if (Dispatcher::HasInstance()) Dispatcher::Remove(watchdog_);
    watchdog_.reset();
}

// ---- parsing

std::optional<NewsFeedDataDownloader::NewsChangesFeed>
NewsFeedDataDownloader::ParseNewsChangesFeed(const Json& rootNode) {
    if (!rootNode.is_object()) return std::nullopt;
    auto data = rootNode.find("data");
    if (data == rootNode.end() || !data->is_object()) return std::nullopt;
    auto feed = data->find(NewsChangesFeedQueryRootObject);
    if (feed == data->end() || !feed->is_object()) return std::nullopt;
    const Json* total = feed->contains("totalCount") ? &(*feed)["totalCount"] : nullptr;
    const Json* offset = feed->contains("offset") ? &(*feed)["offset"] : nullptr;
    auto totalCount = JsonHelper::ParseCount(total);
    auto offsetValue = JsonHelper::ParseCount(offset);
    // Without both numbers the end of the feed cannot be worked out, so the whole page is refused.
    if (!totalCount || !offsetValue) {
        Engine::Debug::LogError("error parrse count or offset");
        return std::nullopt;
    }
    auto edges = feed->find("edges");
    if (edges == feed->end() || !edges->is_array()) return std::nullopt;
    NewsChangesFeed page;
    page.TotalCount = *totalCount;
    page.Offset = *offsetValue;
    // Keeps one entry per id, as the store expects: edges a, b, a give two changes, a first and
    // with its last node.
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < edges->size(); ++i) {
        const Json& edge = (*edges)[i];
        if (!edge.is_object()) continue;
        // The page's cursor is that of its last edge. It is read before the node is checked, so an
        // unusable last edge still moves the feed on.
        if (i + 1 == edges->size()) {
            auto cursor = edge.find("cursor");
            if (cursor != edge.end() && cursor->is_string()) page.FeedCursor = cursor->get<std::string>();
        }
        auto removed = edge.find("removed");
        const bool isRemoved = removed != edge.end() && removed->is_boolean() && removed->get<bool>();
        auto node = edge.find("node");
        // A removal needs a node too, because the id is read from it; its value then stays empty,
        // which marks the news as removed.
        if (node == edge.end() || !node->is_object()) continue;
        auto id = node->find("id");
        if (id == node->end() || !id->is_string()) continue;
        const std::string key = id->get<std::string>();
        std::optional<Json> value;
        if (!isRemoved) value = *node;
        // A later edge of the same news replaces the earlier one in its place.
        if (auto [at, added] = positions.emplace(key, page.Changes.size()); !added)
            page.Changes[at->second].second = std::move(value);
        else page.Changes.emplace_back(key, std::move(value));
    }
    return page;
}

} // namespace Morvane::Service::NewsFeed
