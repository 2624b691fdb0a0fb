/*
 * Fills the common ad fields from JSON; the two Required helpers turn an empty optional from
 * AdJson into an exception with the given message. Nothing here catches it: it passes through the
 * derived ad and AdUnit up to AdParser, which leaves that unit out. Expiry is kept as UTC
 * milliseconds and compared with the clock at each call.
 */
#include "common/Services/AdCore/BaseAd.h"

#include "common/Services/AdCore/AdFormatException.h"
#include "common/Services/AdCore/Utils/AdDateTime.h"
#include "common/Services/AdCore/Utils/AdJson.h"
#include "platform/Time/Clock.h"

namespace Morvane::Service::AdCore {
namespace {

using Utils::AdJson;

std::string RequiredText(const Json& node, const char* key, const char* message) {
    auto text = AdJson::NonEmptyText(node, key);
    if (!text) throw AdFormatException(message);
    return *text;
}

int RequiredNumber(const Json& node, const char* key, const char* message) {
    auto number = AdJson::Number(node, key);
    if (!number) throw AdFormatException(message);
    return *number;
}

} // namespace

BaseAd::BaseAd(const Json& node) {
    id_ = RequiredText(node, "id", "Id is null");
    campaignId_ = RequiredText(node, "campaignId", "CampaignId is null");
    adId_ = RequiredText(node, "adId", "AdId is null");
    title_ = RequiredText(node, "title", "Title is null");
    text_ = RequiredText(node, "text", "Text is null");
    const std::string expires = RequiredText(node, "expiresAt", "ExpiresAt is null");
    std::string error;
    auto expiresAt = Utils::AdDateTime::Parse(expires, &error);
    // The date parser's own error text becomes the message, so a bad date has no fixed wording
    // here.
    if (!expiresAt) throw AdFormatException(error);
    expiresAt_ = *expiresAt;
    const Json* actions = AdJson::Member(node, "actions");
    // An empty array passes. The entries are parsed last, so a missing delay is reported before a
    // bad action.
    if (!actions || !actions->is_array()) throw AdFormatException("Actions is null");
    triggerCountDelay_ = RequiredNumber(node, "adUnitTriggerCountDelay", "TriggerCountDelay is null");
    sessionStartDelay_ = RequiredNumber(node, "sessionStartSecDelay", "SessionStartDelay is null");
    initialSessionsCountDelay_ = RequiredNumber(node, "initialSessionsCountDelay", "InitialSessionsCountDelay is null");
    actions_ = ParseActions(*actions);
}

std::vector<AdAction> BaseAd::ParseActions(const Json& node) {
    std::vector<AdAction> out;
    // Matters only to callers other than the constructor, which has already refused a non-array.
    if (!node.is_array()) return out;
    for (const Json& element : node) out.emplace_back(element);
    return out;
}

// Strictly later: with expiresAt_ at 1000 the ad is still valid at 1000 and expired at 1001.
bool BaseAd::IsExpired() const { return Engine::Clock::UtcNowMs() > expiresAt_; }

std::string BaseAd::ToString() const {
    std::string actions;
    for (const auto& action : actions_) actions += "\n" + action.ToString();
    return "Id: " + id_ + "\nTitle: " + title_ + "\nText: " + text_ +
           "\nExpiresAt: " + Utils::AdDateTime::LocalText(expiresAt_) + "\nActions: " + actions + "\n";
}

} // namespace Morvane::Service::AdCore
