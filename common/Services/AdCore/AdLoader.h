#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/AdCore/AdParser.h"
#include "common/Services/AdCore/AdType.h"
#include "common/Services/AdCore/IStatesProvider.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::AdCore {

// Builds the ad units request from the states and reports impressions. Every
// request is numbered, and its answer carries the number, so a holder of units
// can tell an answer that overtook a later one. The variables carry the
// installed apps and the zone: they are sent, never logged. Main thread.
class AdLoader {
public:
    // Parsed units (none for an answer whose units are no list) and the
    // number of the request they answer.
    Event<const std::optional<AdUnits>&, int> AdUnitsUpdated;

    AdLoader(IStatesProvider* statesProvider, std::vector<AdType> supportedAdTypes);
    ~AdLoader();
    AdLoader(const AdLoader&) = delete;
    AdLoader& operator=(const AdLoader&) = delete;

    void FillAdUnits();
    void StartAdImpression(const IAd& ad);
    // No action: the user backed out ("back").
    void FinishAdImpression(const IAd& ad, const std::optional<AdAction>& action);
    void OnStatesProviderUpdated() { FillAdUnits(); }

    // The query's variables as they would be sent now.
    Json Variables();
    std::vector<std::string> ExcludedTags();
    // The number of the last request sent; 0 before the first.
    int LastRequestNumber() const { return requestNumber_; }

private:
    bool HasServer();

    std::string channelId_;
    std::vector<std::string> adUnitIds_;
    AdParser parser_;
    IStatesProvider* statesProvider_;
    std::vector<AdType> supportedAdTypes_;
    int statesSubscription_ = 0;
    int requestNumber_ = 0;
    bool noServerLogged_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::AdCore
