/*
 * Sends the ad server's three requests: fetch the units, report a start and report a finish.
 * FillAdUnits numbers each fetch and raises AdUnitsUpdated with the parsed units and that number,
 * by which the subscriber can tell old answers from new. A completed start report leads to another
 * fetch, so showing an ad also renews the units.
 */
#include "common/Services/AdCore/AdLoader.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/AdCore/AdLoaderService.h"
#include "common/Services/AdCore/QueryDetails.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/GraphQL/QueryRequestHelper.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::AdCore {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

AdLoader::AdLoader(IStatesProvider* statesProvider, std::vector<AdType> supportedAdTypes)
    : statesProvider_(statesProvider), supportedAdTypes_(std::move(supportedAdTypes)) {
    // Without a states provider the loader stays idle: HasServer answers false, and none of the
    // three requests is sent.
    if (!statesProvider_) return;
    channelId_ = statesProvider_->ChannelId();
    adUnitIds_ = statesProvider_->AdUnitIds();
    std::weak_ptr<bool> alive = alive_;
    statesSubscription_ = statesProvider_->StatesUpdated().Subscribe([this, alive] {
        if (!alive.expired()) OnStatesProviderUpdated();
    });
}

AdLoader::~AdLoader() {
    // The provider is called here, so it must outlive the loader.
    if (statesProvider_) statesProvider_->StatesUpdated().Unsubscribe(statesSubscription_);
}

std::vector<std::string> AdLoader::ExcludedTags() {
    return statesProvider_ ? statesProvider_->InstalledApps() : std::vector<std::string>{};
}

// Builds the variables of the units query. One language serves both texts and images.
Json AdLoader::Variables() {
    Json variables = Json::object();
    if (!statesProvider_) return variables;
    const std::string language = statesProvider_->Language();
    variables["langCode"] = language;
    variables["imageLangCode"] = language;
    variables["tzOffset"] = statesProvider_->TimeZoneOffset();
    Json ids = Json::array();
    for (const auto& id : adUnitIds_) ids.push_back(id);
    variables["adUnitIds"] = std::move(ids);
    Json tags = Core::GraphQL::QueryRequestHelper::InstalledApps(*statesProvider_);
    // Empty lists of tags and types are left out of the query rather than sent as empty arrays,
    // while adUnitIds is sent even when empty.
    if (!tags.empty()) variables["excludeTags"] = std::move(tags);
    if (!supportedAdTypes_.empty()) {
        Json types = Json::array();
        for (auto type : supportedAdTypes_) types.push_back(AdTypeName(type));
        variables["supportedAdTypes"] = std::move(types);
    }
    return variables;
}

// Each request asks this first. The address is read anew every time, so a server that the provider
// names later is picked up.
bool AdLoader::HasServer() {
    if (!statesProvider_) return false;
    if (!statesProvider_->ServerUrl(Core::RequestType::Ads).empty()) return true;
    // A build without an ad server shows no house ads; said once, not as a failure.
    if (!noServerLogged_) Engine::Debug::Log("AdLoader.FillAdUnits: no ad server in this build");
    noServerLogged_ = true;
    return false;
}

void AdLoader::FillAdUnits() {
    if (!HasServer()) return;
    auto* service = ServiceInitializer::Instance<AdLoaderService>();
    if (!service) return;
    // Numbers start at 1 and are fixed when the request is made; the callback keeps its own copy,
    // so a later fetch does not change the number an earlier answer carries.
    const int number = ++requestNumber_;
    std::weak_ptr<bool> alive = alive_;
    service->SendRequest(Variables(), statesProvider_,
                         [this, alive, number](const std::string&, QueryRequest::Status, const Json* node) {
                             if (alive.expired()) return;
                             // The status is not examined here; what subscribers receive depends
                             // on what the parser makes of the node.
                             auto units = parser_.ParseAdUnits(node);
                             AdUnitsUpdated.Raise(units, number);
                         });
}

void AdLoader::StartAdImpression(const IAd& ad) {
    if (!HasServer()) return;
    std::weak_ptr<bool> alive = alive_;
    auto request = std::make_shared<QueryRequest>(
        QueryDetails::StartImpressionName, Core::RequestType::Ads, QueryDetails::StartAdImpressionDetails(),
        [this, alive](const std::string&, QueryRequest::Status status, const Json*) {
            // A failed report is logged and starts no fetch, so the units stay as they are. This
            // branch touches no member and can run after the loader is gone.
            if (status != QueryRequest::Status::Complete) {
                Engine::Debug::LogError("AdLoader.StartAdImpression: " + Core::GraphQL::StatusName(status));
                return;
            }
            // Fetching needs the loader itself, hence the check before the call.
            if (!alive.expired()) FillAdUnits();
        });
    QueryPool::Post(request, Json{{"adId", ad.Id()}}, statesProvider_, false);
}

void AdLoader::FinishAdImpression(const IAd& ad, const std::optional<AdAction>& action) {
    if (!HasServer()) return;
    auto request = std::make_shared<QueryRequest>(
        QueryDetails::FinishImpressionName, Core::RequestType::Ads, QueryDetails::FinishAdImpressionDetails(),
        [](const std::string&, QueryRequest::Status status, const Json*) {
            if (status != QueryRequest::Status::Complete)
                Engine::Debug::LogError("AdLoader.FinishAdImpression: " + Core::GraphQL::StatusName(status));
        });
    // The server gets "back" when no action was chosen, the same word AdCoreCenter::FinishAd gives
    // analytics as the reason.
    QueryPool::Post(request, Json{{"adId", ad.Id()}, {"actionId", action ? action->Id : std::string("back")}},
                    statesProvider_, false);
}

} // namespace Morvane::Service::AdCore
