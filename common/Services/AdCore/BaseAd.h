#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Services/AdCore/IAd.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::AdCore {

// The fields every house ad has, checked in a fixed order so that the first
// broken rule names itself (AdFormatException). Read-only once built.
class BaseAd : public IAd {
public:
    // Throws AdFormatException with the message of the first failed rule.
    explicit BaseAd(const Json& node);

    const std::string& Id() const override { return id_; }
    const std::string& CampaignId() const override { return campaignId_; }
    const std::string& AdId() const override { return adId_; }
    const std::string& Title() const override { return title_; }
    const std::string& Text() const override { return text_; }
    const std::vector<AdAction>& Actions() const override { return actions_; }
    int64_t ExpiresAt() const override { return expiresAt_; }
    int TriggerCountDelay() const override { return triggerCountDelay_; }
    int SessionStartDelay() const override { return sessionStartDelay_; }
    int InitialSessionsCountDelay() const override { return initialSessionsCountDelay_; }
    bool IsExpired() const override;
    bool IsReady() const override { return true; }
    void Prepare(IInterfaceProvider*) override {}
    std::string ToString() const override;

    static std::vector<AdAction> ParseActions(const Json& node);

private:
    std::string id_;
    std::string campaignId_;
    std::string adId_;
    std::string title_;
    std::string text_;
    std::vector<AdAction> actions_;
    int64_t expiresAt_ = 0;
    int triggerCountDelay_ = 0;
    int sessionStartDelay_ = 0;
    int initialSessionsCountDelay_ = 0;
};

} // namespace Morvane::Service::AdCore
