#include "common/Services/Ads/AdCenter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Core/Random.h"
#include "platform/Time/Time.h"

namespace Morvane::Service::Ads {
namespace {

// Shared by every AdCenter; empty means the engine's generator.
std::function<float()> gRandom;
// When set, it wins over the remote configuration from the next LoadRules on.
std::optional<nlohmann::json> gStandInRules;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float ToFloat(const nlohmann::json& value, const char* key) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        std::size_t used = 0;
        try {
            const float parsed = std::stof(text, &used);
            // The whole text must be the number: "0.5" passes, while "0.5x" falls through to the
            // throw.
            if (used == text.size()) return parsed;
        } catch (const std::exception&) {
        }
    }
    throw std::runtime_error(std::string("\"") + key + "\" is not a number: " + Engine::JsonReader::Kind(value));
}

// The rules value as a JSON array: the configuration may hold it as the array
// itself or as its JSON text.
std::optional<nlohmann::json> AsList(std::optional<nlohmann::json> value) {
    // Absent rules are an ordinary case and give none without an error; a wrong shape is logged.
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) {
        auto parsed = Engine::JsonReader::Parse(value->get<std::string>(), "the ad rules");
        if (!parsed) {
            Engine::Debug::LogError("AdCenter.LoadAds: the rules are no JSON text");
            return std::nullopt;
        }
        value = std::move(*parsed);
    }
    if (!value->is_array()) {
        Engine::Debug::LogError("AdCenter.LoadAds: the rules are no list");
        return std::nullopt;
    }
    return value;
}

} // namespace

void AdCenter::SetStandInRules(std::optional<nlohmann::json> rules) { gStandInRules = std::move(rules); }

void AdCenter::SetRandomSource(std::function<float()> source) { gRandom = std::move(source); }

float AdCenter::Draw() { return gRandom ? gRandom() : Engine::Random::value(); }

AdCenter::AdCenter(float mediumSessionLength, Initializer::IRemoteConfig* remote)
    : mediumSessionLength_(mediumSessionLength),
      remote_(remote ? remote : Initializer::RemoteConfigLocator::Instance()), remoteFromLocator_(!remote) {
    Engine::Debug::Log("Create AdCenter");
    LoadRules();
    // The callback holds this, so Destroy must unsubscribe before the object goes.
    if (remote_) fetchSubscription_ = remote_->SubscribeFetchComplete([this] { LoadRules(); });
    ReadAdsDelay();
}

AdCenter::~AdCenter() { Destroy(); }

void AdCenter::ReadAdsDelay() {
    std::optional<nlohmann::json> value = remote_ ? remote_->GetValue(kDelayKey) : std::nullopt;
    double seconds = 0.0;
    if (value && value->is_number()) seconds = value->get<double>();
    else if (value && value->is_string()) {
        try {
            // Reads a leading number, so "30s" counts as 30; a text without one logs an error and
            // leaves 0.
            seconds = std::stod(value->get<std::string>());
        } catch (const std::exception&) {
            Engine::Debug::LogError("AdCenter.ReadAdsDelay: \"ads_delay\" is no number");
        }
    }
    // "nan" and "inf" are accepted by stod, and neither could be clamped or cast sensibly.
    if (!std::isfinite(seconds)) seconds = 0.0;
    seconds = std::nearbyint(seconds);
    // Out of range the wait could never end, which would hold every ad for the run.
    if (seconds < 0.0 || seconds > kMaxAdsDelaySeconds) {
        Engine::Debug::LogWarning("AdCenter.ReadAdsDelay: \"ads_delay\" " + std::to_string(seconds) +
                                  " is clamped to 0.." + std::to_string(kMaxAdsDelaySeconds));
        seconds = std::clamp(seconds, 0.0, static_cast<double>(kMaxAdsDelaySeconds));
    }
    adsDelay_ = static_cast<int32_t>(seconds);
}

void AdCenter::SetRules(std::optional<nlohmann::json> rules) {
    rules_ = std::move(rules);
    // Listeners run at once, before LoadRules has rebuilt the blocks, so Block() still shows the
    // earlier ones to them.
    if (rules_) OnRulesUpdated.Raise();
}

void AdCenter::LoadRules() {
    Engine::Debug::Log("Getting rules");
    SetRules(AsList(gStandInRules ? gStandInRules : remote_ ? remote_->GetValue(kRulesKey) : std::nullopt));
    if (!rules_) {
        Engine::Debug::Log("AdCenter.LoadAds: No ad rules found");
        // Without rules the blocks of an earlier load stay in force.
        return;
    }
    blocks_.clear();
    try {
        for (const auto& rule : *rules_) {
            if (!rule.is_object()) throw std::runtime_error("a rule is not an object");
            AdBlock block;
            auto id = rule.find("adID");
            if (id == rule.end()) throw std::runtime_error("a rule has no \"adID\"");
            if (!id->is_string()) throw std::runtime_error("a rule's \"adID\" is not a text");
            block.adId = id->get<std::string>();
            if (auto it = rule.find("adProbability"); it != rule.end())
                block.adProbability = Clamp01(ToFloat(*it, "adProbability"));
            if (auto it = rule.find("adDelayInSeconds"); it != rule.end())
                block.adDelayInSeconds = ToFloat(*it, "adDelayInSeconds");
            if (auto it = rule.find("adDelayInPercents"); it != rule.end())
                block.adDelayInPercents = ToFloat(*it, "adDelayInPercents");
            if (auto it = rule.find("coef"); it != rule.end()) {
                block.coef = ToFloat(*it, "coef");
                // Giving a "coef", even 1, switches this ad point from independent draws to the
                // counted window in ShouldIgnoreAd.
                block.simpleIgnore = false;
            }
            if (blocks_.count(block.adId)) throw std::runtime_error("ad id " + block.adId + " is repeated");
            blocks_.emplace(block.adId, block);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("AdCenter.LoadAds: ") + e.what());
        // Blocks read before the faulty rule stay; that rule and those after it are not added.
        return;
    }
    Engine::Debug::Log("AdCenter: Rules loaded. " + std::to_string(blocks_.size()) + " adBlocks found.");
}

const AdCenter::AdBlock* AdCenter::Block(const std::string& adId) const {
    auto it = blocks_.find(adId);
    return it == blocks_.end() ? nullptr : &it->second;
}

bool AdCenter::ShouldDelayAd(const std::string& adId) const {
    const AdBlock* block = Block(adId);
    // An ad point without a block is neither delayed nor skipped.
    if (!block) return false;
    const float sinceStart = Engine::Time::realtimeSinceStartup();
    if (block->adDelayInSeconds != -1.0f && sinceStart < block->adDelayInSeconds) return true;
    if (block->adDelayInPercents != -1.0f) {
        // The value is used as a factor, not divided by 100: 0.5 with an average launch of 600 s
        // holds the ad for the first 300 s.
        const float limit = block->adDelayInPercents * mediumSessionLength_;
        if (sinceStart < limit) return true;
    }
    return false;
}

bool AdCenter::ShouldIgnoreAd(const std::string& adId) {
    auto it = blocks_.find(adId);
    if (it == blocks_.end()) return false;
    AdBlock& block = it->second;
    // Independent draws: at probability 0.7 about three tries in ten are skipped, and at 1 none
    // is, since no draw exceeds 1.
    if (block.simpleIgnore) return Draw() > block.adProbability;

    // In 32-bit floats, one operation a statement, so that 0.85 allows one skip, not two.
    const float share = Clamp01(1.0f - block.adProbability);
    const float scaled = share * static_cast<float>(length_);
    const float rounded = scaled + 0.5f;
    const auto allowed = static_cast<int32_t>(rounded);
    // Skips are spread over windows of length_ tries. With probability 0.7 and length_ 10, three
    // skips are allowed, so the first try has the chance 3/10.
    const int32_t remainingSkips = allowed - block.blocks;
    // At least 1, because tries goes back to 0 on reaching length_; the division below relies on
    // it.
    const int32_t remainingTries = length_ - block.tries;
    float chance = static_cast<float>(remainingSkips) / static_cast<float>(remainingTries);
    // A coef below 1 pushes skips toward the window's end: 0.5 turns the 0.3 above into 0.3 *
    // 0.125 = 0.0375. Once the skips left equal the tries left, the chance is 1 and is not
    // weakened, so the quota can still be met.
    if (chance < 1.0f) chance *= std::pow(block.coef, static_cast<float>(remainingSkips));
    block.tries += 1;
    const bool skip = Draw() < Clamp01(chance);
    if (skip) block.blocks += 1;
    if (block.tries == length_) {
        block.tries = 0;
        block.blocks = 0;
    }
    return skip;
}

std::shared_ptr<Engine::AsyncOperation> AdCenter::StartCalcDelayBtwAds() {
    auto done = std::make_shared<Engine::AsyncOperation>();
    if (adsDelay_ == 0 || destroyed_) {
        done->Complete();
        return done;
    }
    needTimeDelayBtwAds_ = true;
    delayWaiters_.push_back(done);
    const double deadline = Engine::Time::realtimeSinceStartupAsDouble() + adsDelay_;
    // A shorter wait started later must not end a longer one started before it.
    if (deadline > delayDeadline_ || !delayWait_) {
        // All waiters share one timer, which is moved to the later deadline; earlier waiters then
        // finish with the last.
        delayDeadline_ = std::max(deadline, delayDeadline_);
        if (delayWait_) Engine::Delay::Cancel(delayWait_);
        delayWait_ = Engine::Delay::At(delayDeadline_, [this] {
            // Cleared first, so that a waiter starting a new wait from its completion sees no
            // timer running.
            delayWait_ = 0;
            EndDelayBtwAds();
        });
    }
    return done;
}

void AdCenter::EndDelayBtwAds() {
    needTimeDelayBtwAds_ = false;
    // The list is taken out before completing anyone: a completion may call StartCalcDelayBtwAds,
    // which adds to delayWaiters_.
    auto waiters = std::move(delayWaiters_);
    delayWaiters_.clear();
    for (auto& w : waiters) w->Complete();
}

void AdCenter::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Engine::Debug::Log("ads : Destroy adcenter");
    if (delayWait_) Engine::Delay::Cancel(delayWait_);
    delayWait_ = 0;
    // The app's configuration may have gone first at the end of the run.
    const bool alive = !remoteFromLocator_ || Initializer::RemoteConfigLocator::Existing() == remote_;
    if (remote_ && alive) remote_->UnsubscribeFetchComplete(fetchSubscription_);
    remote_ = nullptr;
}

} // namespace Morvane::Service::Ads
