/*
 * Fetches configuration sections and the app list from the server in one request and serves them
 * by tag. The constructor sends the first request, and the refresh triggers repeat it. Each answer
 * is stored before dataFetchCompleted_ is raised, so a listener can call Data from its handler and
 * get the new content. The app list is also written to a reserve file, which Data reads until a
 * fetch of this run succeeds; the other tags exist in memory only.
 */
#include "common/Services/Configs/ConfigDataProvider.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <filesystem>

#include "common/Analytics/AppAnalytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Service/IUpdateManager.h"
#include "common/Services/Configs/ConfigQueryDetails.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Configs {
namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // itself cannot loop forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

ConfigDataProvider::ConfigDataProvider(Core::IBaseServiceStates* states, std::vector<std::string> tags)
    : _tags(std::move(tags)), states_(states) {
    // The triggers may outlive the provider (and the registry may be gone by
    // then), so they hold only a weak mark of it and never unsubscribe.
    std::weak_ptr<bool> alive = alive_;
    auto refresh = [this, alive] {
        if (!alive.expired()) OnRefresh();
    };
    // Either service may be absent; its trigger is then left out, and the provider refreshes on
    // the other one alone.
    if (auto* analytics = ServiceInitializer::Instance<Metrics::AppAnalytics>())
        analytics->NeedToRefreshData().Subscribe(refresh);
    if (auto* updates = ServiceInitializer::Instance<IUpdateManager>())
        updates->Subscribe(UpdateEvent::DayPassed,
                           RequestUpdateEventHandler::Named(this, "ConfigDataProvider.OnRefresh", refresh));
    RequestData(states_, _tags);
}

ConfigDataProvider::~ConfigDataProvider() { *alive_ = false; }

void ConfigDataProvider::OnRefresh() { RequestData(states_, _tags); }

std::string ConfigDataProvider::BuildDocument(const std::vector<std::string>& tags) {
    bool apps = std::find(tags.begin(), tags.end(), ConfigQueryDetails::AppListTag) != tags.end();
    std::string selection;
    for (auto& tag : tags)
        if (tag != ConfigQueryDetails::AppListTag) selection += tag + " ";
    std::string doc = ConfigQueryDetails::ConfigDetails;
    ReplaceAll(doc, "%apps%", apps ? QueryDetails::AppsConfigDetail : "");
    ReplaceAll(doc, "%filter%", apps ? QueryDetails::Filter : "");
    ReplaceAll(doc, "%tags%", selection);
    return doc;
}

// Saved copy and shipped copy share one file name and differ only in folder.
std::string ConfigDataProvider::ReservePath() {
    return (std::filesystem::path(Paths::PersistentDataPath()) / ReserveFileName).string();
}

void ConfigDataProvider::RequestData(Core::IBaseServiceStates* states, const std::vector<std::string>& tags) {
    if (!states || states->ServerUrl(Core::RequestType::Main).empty()) {
        // A build without the main server asks nobody; the shipped copies stay in force.
        Engine::Debug::Log("ConfigDataProvider.RequestData(): no server address in this build");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<Core::GraphQL::QueryRequest>(
        ConfigQueryDetails::RequestTag, Core::RequestType::Main, BuildDocument(tags),
        [this, alive](const std::string& tag, Core::GraphQL::QueryRequest::Status status, const Json* node) {
            // The answer can arrive after the provider is gone, so this check has to come before
            // any member is touched.
            if (alive.expired()) return;
            // A failed fetch changes nothing: earlier answers and the reserve file stay, and no
            // listener is called.
            if (status != Core::GraphQL::QueryRequest::Status::Complete) {
                Engine::Debug::LogError("ConfigDataProvider.RequestData(): " + Core::GraphQL::StatusName(status));
                return;
            }
            Engine::Debug::Log("ConfigDataProvider.RequestData(): file loaded!");
            if (tag == ConfigQueryDetails::RequestTag && node) {
                // The whole node is kept, and the event then goes out once for each requested tag
                // that has a non-null value.
                _responseJson = *node;
                for (auto& t : _tags) {
                    auto it = node->find(t);
                    if (it != node->end() && !it->is_null()) dataFetchCompleted_.Raise(t);
                }
            } else if (tag == ConfigQueryDetails::AppListTag && node) {
                _responseJsonApps = *node;
                std::error_code ec;
                // The error code overload keeps a failure from throwing; a missing folder then
                // shows up as a failed write, which is only logged.
                std::filesystem::create_directories(Paths::PersistentDataPath(), ec);
                if (!Utils::WriteAllTextSafe(ReservePath(), node->dump()))
                    Engine::Debug::Log("ConfigDataProvider.SaveReserveData: Can't save reserve_apps!");
                // Raised even when the file could not be written, since the copy in memory is
                // already in place.
                dataFetchCompleted_.Raise(ConfigQueryDetails::AppListTag);
            }
        });
    request->Tags = {ConfigQueryDetails::RequestTag, ConfigQueryDetails::AppListTag};
    Json variables = {{"filter", {{"platforms", Json::array({"android"})}}}};
    Core::GraphQL::QueryPool::Post(request, variables, states, false);
}

std::optional<Json> ConfigDataProvider::Data(const std::string& tag) {
    if (tag == ConfigQueryDetails::AppListTag) {
        // Sources in order: the answer fetched in this run, the file saved by an earlier fetch,
        // then the shipped copy. The file's content is not cached, so until a fetch succeeds each
        // call reads and parses it again.
        if (_responseJsonApps) return _responseJsonApps;
        auto text = Utils::ReadAllTextSafe(ReservePath());
        // An empty saved file counts as missing, so the shipped copy is used.
        if (!text || text->empty())
            text = Utils::LoadTextFromStreamingAssets(
                (std::filesystem::path(Paths::StreamingAssetsPath()) / ReserveFileName).string());
        if (!text || text->empty()) {
            Engine::Debug::LogError("ConfigDataProvider.GetReserveData(): Can't load reserve_apps!");
            return std::nullopt;
        }
        auto parsed = Engine::JsonReader::ParseOrDiscarded<Json>(*text, ReserveFileName);
        if (parsed.is_discarded()) {
            Engine::Debug::LogError("ConfigDataProvider.GetReserveData(): Can't parse reserve_apps!");
            return std::nullopt;
        }
        return parsed;
    }
    // These tags have no reserve copy, so there is nothing to return before the first successful
    // fetch.
    if (!_responseJson || !_responseJson->is_object()) return std::nullopt;
    auto it = _responseJson->find(tag);
    if (it == _responseJson->end()) return std::nullopt;
    // A tag the server sent as null comes back as a JSON null, not as an empty optional, so
    // callers have to check the type.
    return *it;
}

} // namespace Morvane::Service::Configs
