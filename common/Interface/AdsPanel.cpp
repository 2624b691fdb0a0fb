/*
 * Runs a panel that offers an interstitial ad for a limited time. WillOpen resets the state for
 * each opening, and Update counts down and closes the panel if nobody presses the button. A press
 * stops the countdown, subscribes to the controller and asks for the ad; from then on the panel
 * closes when the ad closes, or after a timeout if it never opens. Init must have supplied the ad
 * unit and controller before the press.
 */
#include "common/Interface/AdsPanel.h"

#include <cmath>

#include "common/Analytics/Analytics.h"
#include "common/Initializer/Contracts/IRemoteConfig.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Localization/Localization.h"
#include "common/Services/Ads/InterstitialsController.h"
#include "common/Utils/IAudio.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Time.h"

namespace Morvane::Interface {
namespace {

// Shared by all panels and copied when one opens, so a changed value does not alter a countdown
// already running.
float gShowTime = AdsPanel::kDefaultShowTime;

// Replaces the first occurrence only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

} // namespace

float AdsPanel::ShowTime() { return gShowTime; }
void AdsPanel::ResetShowTimeForTests() { gShowTime = kDefaultShowTime; }

// In the default rounding mode halves go to the even number: 2.5 shows 2 and 3.5 shows 4.
int AdsPanel::DisplaySeconds(float seconds) { return static_cast<int>(std::nearbyint(seconds)); }

void AdsPanel::Init(const std::string& adId, const Service::Ads::AdUnitInfo& unit,
                    Service::Ads::InterstitialsController* controller) {
    // Has to run while controller_ still names the old controller, as the subscription ids belong
    // to that one.
    Unsubscribe();
    adId_ = adId;
    unit_ = unit;
    controller_ = controller;
    controllerAlive_ = controller ? controller->Alive() : std::weak_ptr<const void>();
}

void AdsPanel::FirstOpen() {
    Engine::Debug::Log("AdsPanel.Start");
    if (_showAdButton) {
        _showAdButton->OnButtonClick.Subscribe([this](Button*) { OnShowAdPressed(); });
        // Room around the label whatever its language's length.
        if (auto* label = _showAdButton->GetComponentInChildren<SpriteText>())
            _showAdButton->DesignSize.x = label->RealTextWidth() + 40;
    }
    if (auto* remote = Initializer::RemoteConfigLocator::Instance())
        fetchSubscription_ = remote->SubscribeFetchComplete([this] { UpdateParameters(); });
    // A value may be there already, so the first opening does not wait for the next completed
    // fetch.
    UpdateParameters();
}

void AdsPanel::UpdateParameters() {
    Engine::Debug::Log("AdsPanel.UpdateParameters");
    auto* remote = Initializer::RemoteConfigLocator::Existing();
    auto value = remote ? remote->GetValue(kShowTimeKey) : std::nullopt;
    int seconds = 0;
    // The setting may be a number or text: 4.6 becomes 5 and "12" becomes 12. Text that does not
    // start with a number throws in stoi and leaves seconds at 0.
    if (value && value->is_number()) seconds = static_cast<int>(std::nearbyint(value->get<double>()));
    else if (value && value->is_string()) {
        try {
            seconds = std::stoi(value->get<std::string>());
        } catch (const std::exception&) {
            Engine::Debug::LogError("AdsPanel.UpdateParameters: \"ads_panel_show_time\" is no number");
        }
    }
    // A missing, unreadable, zero or negative setting keeps the show time used so far.
    if (seconds > 0) gShowTime = static_cast<float>(seconds);
}

void AdsPanel::WillOpen() {
    Engine::Debug::Log("AdsPanel.WillOpen");
    Panel::WillOpen();
    if (!isInit_) {
        // The one-time setup subscribes handlers, so repeating it would double them. It runs
        // before the countdown is set below, which lets a configured time apply to the very first
        // opening.
        isInit_ = true;
        FirstOpen();
    }
    isPressed_ = false;
    adOpened_ = false;
    sincePress_ = 0.0f;
    timeRemaining_ = gShowTime;
    // A press hides the button, so a reopened panel has to show it again.
    if (_showAdButton) _showAdButton->SetActive(true);
}

void AdsPanel::SetCaption(const std::string& text) {
    if (_caption) _caption->Text(text);
}

void AdsPanel::Update() {
    Panel::Update();
    // Stops both timers once closing has begun, so the panel is not closed and logged a second
    // time.
    if (IsClosed() || IsClosing()) return;
    if (timeRemaining_ > 0.0f && !isPressed_) {
        timeRemaining_ -= Engine::Time::deltaTime();
        SetCaption(Replace(Localization::Localize("COMMON_SHOW_AD_TIMEOUT", "common"), "%{RT_seconds}",
                           std::to_string(DisplaySeconds(timeRemaining_))));
        if (timeRemaining_ <= 0.0f) {
            timeRemaining_ = 0.0f;
            Close();
            Metrics::Analytics::LogEvent("AdsPanel", "Close", {{"Reason", "Auto"}});
        }
    } else if (isPressed_ && !adOpened_) {
        // Time counts here only between the press and the ad's opening. Once adOpened_ is set,
        // neither timer runs and the panel waits for OnAdClosed.
        sincePress_ += Engine::Time::deltaTime();
        if (sincePress_ >= kOpenTimeoutSeconds) {
            Engine::Debug::LogWarning("AdsPanel.Update: the ad did not open; the offer closes");
            // Drops the handlers first, so an ad that closes late cannot close a later opening of
            // this panel.
            Unsubscribe();
            Close();
        }
    }
    if (_caption && _showAdButton) _showAdButton->BorderMax.y = _caption->DesignSize.y + _showAdButton->DesignSize.y;
}

void AdsPanel::OnShowAdPressed() {
    auto* controller = Controller();
    // A second press is ignored, which also prevents a second pair of subscriptions from
    // overwriting the stored ids.
    if (!controller || isPressed_) return;
    if (auto* audio = ServiceInitializer::Instance<IAudio>()) audio->PlayClick();
    isPressed_ = true;
    sincePress_ = 0.0f;
    // Both handlers are in place before the ad is requested, so an event raised during that call
    // is not missed.
    closedSubscription_ = controller->OnAdClosed.Subscribe([this] { OnAdClosed(); });
    openingSubscription_ = controller->OnAdOpening.Subscribe([this] { adOpened_ = true; });
    Engine::Debug::Log("AdsPanel: ad unit " + Service::Ads::AdUnitTypeName(unit_->Type) + " " + unit_->Id + " passed");
    controller->ShowInterstitialForced(adId_, unit_);
    if (_showAdButton) _showAdButton->SetActive(false);
    SetCaption(Localization::Localize("COMMON_AD_OPENING", "common"));
    // The duration logged is the time left, not the time waited: a press 2 seconds into a 5-second
    // offer logs "3".
    Metrics::Analytics::LogEvent("AdsPanel", "ShowAd", {{"Duration", std::to_string(DisplaySeconds(timeRemaining_))}});
}

void AdsPanel::OnAdClosed() {
    Unsubscribe();
    Close();
}

void AdsPanel::Unsubscribe() {
    if (auto* controller = Controller()) {
        if (closedSubscription_) controller->OnAdClosed.Unsubscribe(closedSubscription_);
        if (openingSubscription_) controller->OnAdOpening.Unsubscribe(openingSubscription_);
    }
    // Zero marks "not subscribed", so repeated calls do nothing. The ids are cleared even when the
    // controller is gone, as they mean nothing without it.
    closedSubscription_ = openingSubscription_ = 0;
}

void AdsPanel::OnDestroy() {
    // The handlers capture this, so they are removed before the panel goes away.
    Unsubscribe();
    if (auto* remote = Initializer::RemoteConfigLocator::Existing(); remote && fetchSubscription_)
        remote->UnsubscribeFetchComplete(fetchSubscription_);
    fetchSubscription_ = 0;
    Panel::OnDestroy();
}

} // namespace Morvane::Interface
