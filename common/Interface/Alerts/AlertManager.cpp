/*
 * Shows one alert at a time and routes its reply back to the caller. The show methods fill either
 * a shared alert loaded in Awake or a temporary one made for a single showing, and OpenAlert and
 * CloseAlert keep isAlertOpened_ in step with it. A request made while that flag is set is
 * refused, except that the settings alert first closes the one on screen. Launch and every panel
 * closing also pass an id to ShowServerAlert, which may answer with a rating request, a server
 * message or a listener's own alert. Rating answers end in ReportRate, for low ratings only after
 * the feedback mail's sharing result.
 */
#include "common/Interface/Alerts/AlertManager.h"

#include <algorithm>

#include "common/Analytics/Analytics.h"
#include "common/Device.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Identifiers/ProductNameIdentifier.h"
#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/AlertCamera.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Alerts/Rate.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Market.h"
#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Sharing.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Alerts {

namespace {

std::string Common(const char* tag) { return Localization::Localize(tag, "common"); }

bool IsIn(const std::vector<Engine::Ref<Alert>>& list, const Alert* alert) {
    return std::any_of(list.begin(), list.end(), [alert](const Engine::Ref<Alert>& a) { return a.get() == alert; });
}

} // namespace

// A refused request is still answered, at once and before the show method returns, so a caller
// waiting for a reply is not left hanging.
void AlertManager::Refuse(const Reply& onAlert) {
    if (onAlert) onAlert(kRefused);
}

std::shared_ptr<Service::Configs::IConfigDataProvider> AlertManager::ConfigDataProvider() {
    // The result is null without an initializer, and also when its provider does not implement
    // IConfigDataProvider.
    auto* initializer = ServiceInitializer::Instance<Initializer::ConfigInitializer>();
    if (!initializer) return nullptr;
    return std::dynamic_pointer_cast<Service::Configs::IConfigDataProvider>(initializer->ConfigDataProvider());
}

void AlertManager::Awake() {
    // The registration carries a check on a Ref to this object, which tells whether the manager
    // still exists.
    ServiceInitializer::RegisterInstance<AlertManager>(this,
                                                       [self = Engine::Ref<AlertManager>(this)] { return bool(self); });
    Engine::SceneObject* parent = _parentTransform.get();
    AlertCamera::Create(parent ? parent : sceneObject());
    ok_ = LoadAlert(_okTemplate);
    okCancel_ = LoadAlert(_okCancelTemplate);
    rateView_ = LoadAlert(_rateTemplate);
    // Only templates that loaded enter the list. These shared alerts stay in it between showings,
    // unlike temporary ones, which leave it on closing.
    for (auto* a : {ok_.get(), okCancel_.get(), rateView_.get()})
        if (a) _panelList.emplace_back(a);
    // A rate center or message center that was set beforehand is kept; the message center is made
    // only when a server address is configured.
    if (!_rateCenter) _rateCenter = std::make_shared<RateNotificationCenter>(ConfigDataProvider());
    if (!serverNotifications_ && !Paths::CouchServerURL().empty())
        serverNotifications_ = std::make_shared<Service::ServerNotificationCenter>(
            AppIdentifier::ApplicationIdentifier(), Paths::CouchServerURL());
    // Comes after the alerts and both centers are ready, because this call may open one of the
    // alerts straight away.
    ShowServerAlert("launch");
    if (auto* pm = _panelManager.get())
        panelClosedSubscription_ = pm->OnPanelDidClose.Subscribe([this](Panel* p) { ShowServerAlert(p->panelTag); });
}

void AlertManager::OnDestroy() {
    if (auto* pm = _panelManager.get()) pm->OnPanelDidClose.Unsubscribe(panelClosedSubscription_);
    _panelManager = nullptr;
    // The subscription id is valid only for the Sharing instance it came from, so it is given back
    // only if that same instance still exists.
    if (sharingSubscription_ && Sharing::HasInstance() && &Sharing::Instance() == sharing_)
        Sharing::Instance().SharingFinished.Unsubscribe(sharingSubscription_);
    sharingSubscription_ = 0;
    sharing_ = nullptr;
    ServiceInitializer::UnregisterInstance<AlertManager>(this);
}

Alert* AlertManager::LoadAlert(const std::shared_ptr<const Engine::Template>& original) {
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original);
    Alert* alert = node ? node->GetComponent<Alert>() : nullptr;
    if (!alert) {
        // A template without an Alert component still left a node in the scene, which has to be
        // removed before reporting failure.
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    InitAlert(alert);
    return alert;
}

void AlertManager::InitAlert(Alert* alert) {
    auto* node = alert->sceneObject();
    if (auto* parent = _parentTransform.get()) node->transform()->SetParent(parent->transform(), false);
    AlertCamera::MoveToAlertLayer(node);
    alert->SetActive(false);
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    // Both subscriptions last as long as the alert itself, so each alert must pass through here
    // exactly once; a second pass would raise the manager's events twice per showing.
    alert->OnWillOpen.Subscribe([this](Panel* p) { OnAlertWillOpen.Raise(p); });
    alert->OnDidClose.Subscribe([this](Panel* p) {
        OnAlertDidClose.Raise(p);
        auto* a = static_cast<Alert*>(p);
        // Shared alerts stop here and live on for the next showing; only temporary ones are
        // removed and destroyed.
        if (!IsIn(_temporatyAlerts, a)) return;
        // Matches the closed alert and also any reference whose alert is already gone, so dead
        // entries are swept out along the way.
        auto same = [a](const Engine::Ref<Alert>& r) { return r.get() == a || !r; };
        std::erase_if(_temporatyAlerts, same);
        std::erase_if(_panelList, same);
        Engine::Object::Destroy(a->sceneObject());
    });
}

void AlertManager::SetTexts(Alert* alert, const std::string& type, const std::string& title, const std::string& text,
                            const std::string& okTitle) {
    alert->type = type;
    alert->Title(title);
    alert->Text(text);
    alert->OkTitle(okTitle);
}

void AlertManager::SetReplyHandler(Alert* alert, Reply onAlert) {
    Engine::Ref<Alert> ref(alert);
    alert->OnAlert = [this, ref, onAlert](const std::string& reply) {
        // Closing comes first, so isAlertOpened_ is already false when the caller hears the reply.
        // The Ref skips the closing if the alert was destroyed in the meantime.
        if (ref) CloseAlert(ref.get());
        if (onAlert) onAlert(reply);
    };
}

bool AlertManager::ShowAlert(const std::string& type, const std::string& title, const std::string& text,
                             const std::string& okTitle, std::optional<std::string> cancelTitle, bool backReport,
                             Reply onAlert) {
    // The presence of a cancel title picks the alert, not its content: an empty string still
    // selects the two-button one, and only nullopt selects the one with OK alone.
    Alert* alert = cancelTitle ? okCancel_.get() : ok_.get();
    if (isAlertOpened_ || !alert) {
        Refuse(onAlert);
        return false;
    }
    SetTexts(alert, type, title, text, okTitle);
    if (cancelTitle) alert->CancelTitle(*cancelTitle);
    // The alert is shared, so this is set on each showing; otherwise the previous caller's choice
    // would remain.
    alert->ReportBack = backReport;
    SetReplyHandler(alert, std::move(onAlert));
    OpenAlert(alert);
    return true;
}

bool AlertManager::ShowAlertOk(const std::string& type, const std::string& title, const std::string& text,
                               Reply onAlert) {
    return ShowAlert(type, title, text, Common("COMMON_OK"), std::nullopt, std::move(onAlert));
}

bool AlertManager::ShowAlertOkCancel(const std::string& type, const std::string& title, const std::string& text,
                                     Reply onAlert) {
    return ShowAlert(type, title, text, Common("COMMON_OK"), Common("COMMON_NO_THANKS"), std::move(onAlert));
}

bool AlertManager::ShowSettingsAlert(const std::string& type, const std::string& title, const std::string& text,
                                     Reply onAlert) {
    return ShowSettingsAlert(type, title, text, Common("COMMON_OK"), Common("COMMON_CANCEL"), std::move(onAlert));
}

bool AlertManager::ShowSettingsAlert(const std::string& type, const std::string& title, const std::string& text,
                                     const std::string& okTitle, const std::string& cancelTitle, Reply onAlert) {
    if (isAlertOpened_) {
        for (auto& a : _panelList) {
            if (a && (a->IsOpened() || a->IsOpening())) {
                // Closing by the back-key path sends the open alert's own caller a reply and
                // clears isAlertOpened_, so the request below is not refused on its account. The
                // loop must end here, since closing may remove a temporary alert from the list
                // being walked.
                a->CloseImmediately();
                break;
            }
        }
    }
    // When the settings cannot be opened from here, the user gets a plain message with one OK
    // button instead of an offer that leads nowhere.
    if (!CanOpenSettings || !CanOpenSettings()) return ShowAlertOk(type, title, text, std::move(onAlert));
    return ShowAlert(type, title, text, okTitle, cancelTitle, false, [this, onAlert](const std::string& reply) {
        // The caller hears the reply before the settings open, so it can finish its own work
        // first. Any reply other than OK leaves the settings closed.
        if (onAlert) onAlert(reply);
        if (reply == Alert::kButtonOk && OpenSettings) OpenSettings();
    });
}

Alert* AlertManager::ShowCustomAlert(const std::string& type, const std::string& templatePath, Reply onAlert) {
    // Checked before loading, so a refused request creates no node that would then need
    // destroying.
    if (isAlertOpened_ || templatePath.empty()) {
        Refuse(onAlert);
        return nullptr;
    }
    Alert* alert = LoadAlert(Engine::Template::Load(kTemplateFolder + templatePath));
    if (!alert) {
        Refuse(onAlert);
        return nullptr;
    }
    alert->type = type;
    return ShowAlert(alert, std::move(onAlert));
}

Alert* AlertManager::ShowCustomAlert(const std::string& type, const std::string& templatePath, const std::string& title,
                                     const std::string& text, const std::string& okTitle,
                                     const std::string& cancelTitle, Reply onAlert) {
    if (isAlertOpened_ || templatePath.empty()) {
        Refuse(onAlert);
        return nullptr;
    }
    Alert* alert = LoadAlert(Engine::Template::Load(kTemplateFolder + templatePath));
    if (!alert) {
        Refuse(onAlert);
        return nullptr;
    }
    alert->type = type;
    alert->Title(title);
    alert->Text(text);
    alert->OkTitle(okTitle);
    alert->CancelTitle(cancelTitle);
    return ShowAlert(alert, std::move(onAlert));
}

// Takes over an alert for one showing: it is destroyed once closed, so the shared alerts must not
// be passed in. The alert must have gone through InitAlert, whose close subscription does the
// destroying.
Alert* AlertManager::ShowAlert(Alert* alert, Reply onAlert) {
    if (isAlertOpened_ || !alert) {
        Refuse(onAlert);
        return nullptr;
    }
    // The panel list lets the back key and the opened and animating checks reach the alert, while
    // the temporary list marks it for destruction. The lookups keep a repeated alert from being
    // entered twice.
    if (!IsIn(_panelList, alert)) _panelList.emplace_back(alert);
    if (!IsIn(_temporatyAlerts, alert)) _temporatyAlerts.emplace_back(alert);
    SetReplyHandler(alert, std::move(onAlert));
    OpenAlert(alert);
    return alert;
}

bool AlertManager::ShowImageAlert(const std::string& type, const std::string& title, const std::string& text,
                                  const std::string& okTitle, std::optional<std::string> cancelTitle, bool backReport,
                                  std::shared_ptr<Engine::Texture2D> picture, Reply onAlert) {
    if (isAlertOpened_ || !imageTemplate) {
        Refuse(onAlert);
        return false;
    }
    // A new alert per picture, laid out for its own texts and destroyed once closed.
    Alert* loaded = LoadAlert(imageTemplate);
    auto* alert = dynamic_cast<ImageAlert*>(loaded);
    if (!alert) {
        // LoadAlert accepts any Alert, so a template of another kind is thrown away here before
        // the request is refused.
        if (loaded) Engine::Object::Destroy(loaded->sceneObject());
        Refuse(onAlert);
        return false;
    }
    SetTexts(alert, type, title, text, okTitle);
    // The image alert hides a cancel button without a caption.
    alert->CancelTitle(cancelTitle.value_or(std::string()));
    alert->ImageTexture(std::move(picture));
    alert->ReportBack = backReport;
    return ShowAlert(alert, std::move(onAlert)) != nullptr;
}

// Offers the id to each source in turn and stops at the first that takes it: the native rating,
// the rating alert where native rating is not supported, a server message, then the listeners.
// IgnoreAlert can veto an id before any of them is asked. True means that something took the id.
bool AlertManager::ShowServerAlert(const std::string& id) {
    if (IgnoreAlert && IgnoreAlert(id)) return false;
    if (auto* center = _rateCenter.get()) {
        if (center->TryShowNativeRate(id, [this, id] { ShowNativeRate(id); })) return true;
        if (!center->IsNativeRateSupported() && center->TryShow(id, [this] { ShowRate(); })) return true;
    }
    // With an alert open the message would be refused and lost, so it is not asked.
    if (auto* messages = serverNotifications_.get(); messages && !isAlertOpened_) {
        const bool shown = messages->TryShowAlert(id, [this](const std::string& identifier, const std::string& title,
                                                             const std::string& text, const std::string& okTitle,
                                                             const std::string& cancelTitle,
                                                             Service::ServerNotificationCenter::Answer answer) {
            TryShowServerAlertHandler(identifier, title, text, okTitle, cancelTitle, std::move(answer));
        });
        if (shown) return true;
    }
    // Walks a copy, so a listener may add or remove listeners while it is being called without
    // upsetting the loop. One removed during the walk may still be called this time.
    auto listeners = _tryToShow;
    for (auto& [key, listener] : listeners)
        if (listener && listener(id)) return true;
    return false;
}

void AlertManager::TryShowServerAlertHandler(const std::string& identifier, const std::string& title,
                                             const std::string& text, const std::string& okTitle,
                                             const std::string& cancelTitle, Reply who) {
    // On a veto no alert is opened and the answer callback is not called.
    if (ShouldShowServerAlert && !ShouldShowServerAlert(identifier)) return;
    ShowAlert("ServerNotification", title, text, okTitle, cancelTitle, false, std::move(who));
}

int AlertManager::AddListener(TryToShowDelegate listener) {
    // Ids count upwards and are not given out again, so removing a listener twice does nothing the
    // second time.
    _tryToShow.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void AlertManager::RemoveListener(int id) {
    std::erase_if(_tryToShow, [id](const auto& e) { return e.first == id; });
}

bool AlertManager::OnBackButtonPressed() {
    bool any = false;
    // A copy is needed because the press may close a temporary alert, whose removal would change
    // _panelList under the loop.
    auto list = _panelList;
    for (auto& a : list) {
        if (!a || !a->IsOpened()) continue;
        // True means an open alert received the key, whatever it did with it. An alert that is
        // still opening does not count.
        any = true;
        a->OnBackButtonPressed();
    }
    return any;
}

bool AlertManager::IsAnyOpened() const {
    return std::any_of(_panelList.begin(), _panelList.end(), [](const auto& a) { return a && a->IsOpened(); });
}

bool AlertManager::IsAnyAnimating() const {
    return std::any_of(_panelList.begin(), _panelList.end(), [](const auto& a) { return a && a->IsAnimating(); });
}

void AlertManager::OpenAlert(Alert* alert) {
    // Set before Open, so whatever reacts to the opening already finds an alert showing and has
    // its own request refused.
    isAlertOpened_ = true;
    Metrics::Analytics::LogEvent("Alert", "Open", {{"Type", alert->type}});
    alert->Open();
}

void AlertManager::CloseAlert(Alert* alert) {
    isAlertOpened_ = false;
    // The type is read before Close, as a temporary alert is destroyed once it has closed.
    Metrics::Analytics::LogEvent("Alert", "Close", {{"Type", alert->type}});
    alert->Close();
}

void AlertManager::ShowRate() {
    ShowAlert("Rate", ProductNameIdentifier::ReplaceAppName(Common("COMMON_RATE_TITLE")),
              ProductNameIdentifier::ReplaceAppName(Common("COMMON_RATE_MESSAGE")), Common("COMMON_OK"),
              Common("COMMON_NO_THANKS"), false, [this](const std::string& reply) {
                  // OK leads to the store and Cancel is recorded as a rating of 0. Any other
                  // reply, such as a refusal, reports nothing, so the rate center's state stays as
                  // it was.
                  if (reply == Alert::kButtonOk) RateResult();
                  else if (reply == Alert::kButtonCancel) RateResultWithValue(0, true);
              });
}

// Fills the shared rating view and returns false if an alert is open or the view is not a Rate.
// The callers' static_cast relies on this check, so they must not go on after false.
bool AlertManager::PrepareRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                               const std::string& cancelTitle) {
    if (isAlertOpened_) return false;
    auto* rate = dynamic_cast<Rate*>(rateView_.get());
    if (!rate) {
        Engine::Debug::Log("Can't show rate");
        return false;
    }
    rate->type = "Rate";
    rate->Title(title);
    rate->Text(text);
    rate->CancelTitle(cancelTitle);
    rate->OkTitle(submitTitle);
    // Only this showing's caller hears the answer.
    rate->OnSubmit = nullptr;
    rate->OnSubmitWithValue = nullptr;
    return true;
}

bool AlertManager::ShowRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                            const std::string& cancelTitle, std::function<void(UserActionType)> onSubmit) {
    if (!PrepareRate(title, text, submitTitle, cancelTitle)) return false;
    auto* rate = static_cast<Rate*>(rateView_.get());
    // Closes the view before passing the action on, in the same order as the other alerts'
    // replies. The handler is set before opening so that no answer can be missed.
    rate->OnSubmit = [this, rate, onSubmit](UserActionType action) {
        CloseAlert(rate);
        if (onSubmit) onSubmit(action);
    };
    OpenAlert(rate);
    return true;
}

bool AlertManager::ShowRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                            const std::string& cancelTitle, std::function<void(int stars)> onSubmit) {
    if (!PrepareRate(title, text, submitTitle, cancelTitle)) return false;
    auto* rate = static_cast<Rate*>(rateView_.get());
    rate->OnSubmitWithValue = [this, rate, onSubmit](int stars) {
        CloseAlert(rate);
        if (onSubmit) onSubmit(stars);
    };
    OpenAlert(rate);
    return true;
}

void AlertManager::ReportRate(UserActionType action) {
    // Without a rate center the answer is simply dropped.
    if (_rateCenter) _rateCenter->ChangeState(action);
}

void AlertManager::RateResult() {
    Engine::Debug::Log("RateResult");
    Metrics::Analytics::LogEvent("Rate", "Click", {{"Source", "Ok"}});
    Market::OpenMarketToRate(Versions::BundleId(), true, "", "");
    ReportRate(UserActionType::Like);
}

// Ratings of 1 to 3 lead to a feedback mail when filtering is on, and otherwise to the app's store
// page, reported as NoFeedback. Ratings of 4 and 5 open the store to rate and report Like.
// Anything else, such as the 0 of a cancelled request, reports Ignore.
void AlertManager::RateResultWithValue(int rating, bool filtering) {
    Engine::Debug::Log("RateResultWithValue: " + std::to_string(rating));
    if (_rateCenter)
        if (auto rules = _rateCenter->filteringEnabled()) filtering = *rules;
    Metrics::Analytics::LogEvent("Rate", "Click", {{"Source", rating != 0 ? "Ok" : "Cancel"}});
    if (rating >= 1 && rating <= 3 && filtering) {
        // Raised before the mail is started, so a result delivered during the ShareEmail call is
        // still accepted by OnSharingFinished.
        waitRateFeedback = true;
        auto fill = [rating](std::string text) {
            text = ProductNameIdentifier::ReplaceAppName(text);
            const std::string value = std::to_string(rating) + "/5";
            const std::string tag = "%{RT_VALUE}";
            // Replaces each tag, so a rating of 2 turns "Rated %{RT_VALUE}" into "Rated 2/5". The
            // search resumes behind the inserted value and never scans it again.
            for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
                text.replace(at, tag.size(), value);
            return text;
        };
        const std::string subject = fill(Common("COMMON_RATE_MAIL_SUBJECT"));
        const std::string body = fill(Common("COMMON_RATE_MAIL_BODY")) + "\n\n\n" + Device::GetDeviceDescription();
        // The answer waits for the mail's sharing result, which may come at once.
        ListenToSharing();
        Sharing::Instance().ShareEmail(body, "", subject, Sharing::supportAddress);
    } else if (rating >= 1 && rating <= 3) {
        Market::OpenMarket(Versions::BundleId(), true, "", "", false);
        ReportRate(UserActionType::NoFeedback);
    } else if (rating == 4 || rating == 5) {
        Market::OpenMarketToRate(Versions::BundleId(), true, "", "");
        ReportRate(UserActionType::Like);
    } else {
        ReportRate(UserActionType::Ignore);
    }
}

// The sharing service is made on first use, so it is listened to from the first mail on.
void AlertManager::ListenToSharing() {
    auto& sharing = Sharing::Instance();
    // One subscription per instance: a second mail would otherwise have its result handled twice.
    // The comparison by address also subscribes anew if the instance has been replaced.
    if (sharing_ == &sharing) return;
    sharing_ = &sharing;
    sharingSubscription_ =
        sharing.SharingFinished.Subscribe([this](Sharing::SharingMode mode, Sharing::SharingResult result) {
            OnSharingFinished(int(mode), int(result));
        });
}

void AlertManager::OnSharingFinished(int mode, int result) {
    // Sharing results arrive for every mode and sender, so only an email result that follows a low
    // rating counts.
    if (mode != int(Sharing::SharingMode::Email) || !waitRateFeedback) return;
    // Lowered before reporting, so each feedback mail gives one report and later emails are
    // ignored. A cancelled or failed mail counts as NoFeedback.
    waitRateFeedback = false;
    ReportRate(result == int(Sharing::SharingResult::Success) ? UserActionType::Feedback : UserActionType::NoFeedback);
}

// Only logs the event and queues the failure message; no answer goes to the rate center from here.
void AlertManager::ShowNativeRate(const std::string& identifier) {
    Metrics::Analytics::LogEvent("Rate", "Native", {{"Id", identifier}});
    // No store review client on the desktop: the request fails as a client would without one.
    Dispatcher::Add([] { Engine::Debug::Log("RequestNativeGoogleReview.RequestError: -1"); });
}

} // namespace Morvane::Interface::Alerts
