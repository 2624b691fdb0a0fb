#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/PanelManager.h"
#include "common/Services/Rate/RateNotificationCenter.h"
#include "common/Services/ServerNotification/ServerNotificationCenter.h"
#include "common/Utils/Event.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"

namespace Morvane::Interface::Alerts {

using RateNotificationCenter = Service::RateNotificationCenter;

// Takes a trigger tag; true when it showed something.
using TryToShowDelegate = std::function<bool(const std::string& tag)>;

// The one road to the screen for alerts: at most one is open; a request made
// while one is open is refused, not queued, and its reply handler hears
// kRefused at once. Replies reach the caller after the alert's close has been
// logged and the one-alert flag cleared, so a handler may show the next alert.
// Main thread.
class AlertManager : public Engine::Component {
public:
    using Reply = std::function<void(const std::string& reply)>;
    static constexpr const char* kRefused = "Refused";
    static constexpr const char* kTemplateFolder = "Templates/Interface/Alert/";

    Event<Panel*> OnAlertDidClose, OnAlertWillOpen;
    Engine::Ref<PanelManager> _panelManager;
    std::shared_ptr<const Engine::Template> _okTemplate, _okCancelTemplate, _rateTemplate, imageTemplate;
    Engine::Ref<Engine::SceneObject> _parentTransform;
    std::function<bool(const std::string& tag)> IgnoreAlert;
    std::function<bool(const std::string& id)> ShouldShowServerAlert;
    // The system-settings opener, as hooks so that alerts need not know the link service.
    std::function<bool()> CanOpenSettings;
    std::function<void()> OpenSettings;

    Alert* Ok() const { return ok_.get(); }
    Alert* OkCancel() const { return okCancel_.get(); }
    Alert* RateView() const { return rateView_.get(); }

    bool ShowAlert(const std::string& type, const std::string& title, const std::string& text,
                   const std::string& okTitle, std::optional<std::string> cancelTitle, bool backReport, Reply onAlert);
    bool ShowAlert(const std::string& type, const std::string& title, const std::string& text,
                   const std::string& okTitle, std::optional<std::string> cancelTitle, Reply onAlert) {
        return ShowAlert(type, title, text, okTitle, std::move(cancelTitle), false, std::move(onAlert));
    }
    bool ShowAlertOk(const std::string& type, const std::string& title, const std::string& text, Reply onAlert);
    bool ShowAlertOkCancel(const std::string& type, const std::string& title, const std::string& text, Reply onAlert);
    bool ShowSettingsAlert(const std::string& type, const std::string& title, const std::string& text, Reply onAlert);
    bool ShowSettingsAlert(const std::string& type, const std::string& title, const std::string& text,
                           const std::string& okTitle, const std::string& cancelTitle, Reply onAlert);
    // A new instance of a named template under kTemplateFolder, destroyed once closed.
    Alert* ShowCustomAlert(const std::string& type, const std::string& templatePath, Reply onAlert);
    Alert* ShowCustomAlert(const std::string& type, const std::string& templatePath, const std::string& title,
                           const std::string& text, const std::string& okTitle, const std::string& cancelTitle,
                           Reply onAlert);
    Alert* ShowAlert(Alert* alert, Reply onAlert);
    // Stand-in until the toolkit's image alerts land: a new alert with a
    // picture from imageTemplate, destroyed once closed;
    // refused while another alert is open or when there is no such template.
    // The texture stays the caller's.
    bool ShowImageAlert(const std::string& type, const std::string& title, const std::string& text,
                        const std::string& okTitle, std::optional<std::string> cancelTitle, bool backReport,
                        std::shared_ptr<Engine::Texture2D> picture, Reply onAlert);
    bool IsImageAlertSupported() const { return imageTemplate != nullptr; }

    // The rating flow: the app's question, the star alert in its two forms,
    // and the routing of an answer to the store, the feedback mail or the rules.
    using UserActionType = RateNotificationCenter::UserActionType;
    void ShowRate();
    bool ShowRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                  const std::string& cancelTitle, std::function<void(UserActionType)> onSubmit);
    bool ShowRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                  const std::string& cancelTitle, std::function<void(int stars)> onSubmit);
    void RateResult();
    void RateResultWithValue(int rating) { RateResultWithValue(rating, true); }
    void RateResultWithValue(int rating, bool filtering);
    // The store's own review flow; the desktop has none, so the request fails and is logged.
    void ShowNativeRate(const std::string& identifier);
    RateNotificationCenter* RateCenter() const { return _rateCenter.get(); }
    // Replaces the rules before Awake; for tests and the rules service.
    void RateCenter(std::shared_ptr<RateNotificationCenter> center) { _rateCenter = std::move(center); }
    bool WaitRateFeedback() const { return waitRateFeedback; }

    bool ShowServerAlert(const std::string& id);
    // A server message as an OK/Cancel alert of type "ServerNotification", unless ShouldShowServerAlert says no.
    void TryShowServerAlertHandler(const std::string& identifier, const std::string& title, const std::string& text,
                                   const std::string& okTitle, const std::string& cancelTitle, Reply who);
    Service::ServerNotificationCenter* ServerNotifications() const { return serverNotifications_.get(); }
    // Replaces the server messages before Awake; by default there are some only
    // when the document server's address is set.
    void ServerNotifications(std::shared_ptr<Service::ServerNotificationCenter> center) {
        serverNotifications_ = std::move(center);
    }
    int AddListener(TryToShowDelegate listener);
    void RemoveListener(int id);
    bool OnBackButtonPressed();
    bool IsAnyOpened() const;
    bool IsAnyAnimating() const;
    bool IsAlertOpened() const { return isAlertOpened_; }
    void IsAlertOpened(bool value) { isAlertOpened_ = value; }
    void OpenAlert(Alert* alert);
    void CloseAlert(Alert* alert);

    void Awake() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<Service::Configs::IConfigDataProvider> ConfigDataProvider();
    Alert* LoadAlert(const std::shared_ptr<const Engine::Template>& original);
    void InitAlert(Alert* alert);
    void SetReplyHandler(Alert* alert, Reply onAlert);
    static void SetTexts(Alert* alert, const std::string& type, const std::string& title, const std::string& text,
                         const std::string& okTitle);
    static void Refuse(const Reply& onAlert);
    bool PrepareRate(const std::string& title, const std::string& text, const std::string& submitTitle,
                     const std::string& cancelTitle);
    void ReportRate(UserActionType action);
    void ListenToSharing();
    void OnSharingFinished(int mode, int result);

    Engine::Ref<Alert> ok_, okCancel_, rateView_;
    std::vector<Engine::Ref<Alert>> _panelList;
    std::vector<Engine::Ref<Alert>> _temporatyAlerts;
    std::vector<std::pair<int, TryToShowDelegate>> _tryToShow;
    int lastListener_ = 0;
    int panelClosedSubscription_ = 0;
    int sharingSubscription_ = 0;
    const void* sharing_ = nullptr;
    bool isAlertOpened_ = false;
    std::shared_ptr<RateNotificationCenter> _rateCenter;
    std::shared_ptr<Service::ServerNotificationCenter> serverNotifications_;
    bool waitRateFeedback = false;
};

} // namespace Morvane::Interface::Alerts
