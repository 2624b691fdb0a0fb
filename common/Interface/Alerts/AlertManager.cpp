#include "common/Interface/Alerts/AlertManager.h"

#include <algorithm>

#include "common/Analytics/Analytics.h"
#include "common/Interface/Alerts/ImageAlert.h"
#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"

namespace Morvane::Interface::Alerts {

namespace {

std::string Common(const char* tag) { return Localization::Localize(tag, "common"); }

bool IsIn(const std::vector<Engine::Ref<Alert>>& list, const Alert* alert) {
    return std::any_of(list.begin(), list.end(), [alert](const Engine::Ref<Alert>& a) { return a.get() == alert; });
}

} // namespace

void AlertManager::Refuse(const Reply& onAlert) {
    if (onAlert) onAlert(kRefused);
}

void AlertManager::Awake() {
    ok_ = LoadAlert(_okTemplate);
    okCancel_ = LoadAlert(_okCancelTemplate);
    rateView_ = LoadAlert(_rateTemplate);
    for (auto* a : {ok_.get(), okCancel_.get(), rateView_.get()})
        if (a) _panelList.emplace_back(a);
    ShowServerAlert("launch");
    if (auto* pm = _panelManager.get())
        panelClosedSubscription_ = pm->OnPanelDidClose.Subscribe([this](Panel* p) { ShowServerAlert(p->panelTag); });
}

void AlertManager::OnDestroy() {
    if (auto* pm = _panelManager.get()) pm->OnPanelDidClose.Unsubscribe(panelClosedSubscription_);
    _panelManager = nullptr;
}

Alert* AlertManager::LoadAlert(const std::shared_ptr<const Engine::Template>& original) {
    if (!original) return nullptr;
    Engine::SceneObject* node = Engine::Instantiate(original);
    Alert* alert = node ? node->GetComponent<Alert>() : nullptr;
    if (!alert) {
        if (node) Engine::Object::Destroy(node);
        return nullptr;
    }
    InitAlert(alert);
    return alert;
}

void AlertManager::InitAlert(Alert* alert) {
    auto* node = alert->sceneObject();
    if (auto* parent = _parentTransform.get()) node->transform()->SetParent(parent->transform(), false);
    alert->SetActive(false);
    auto& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        node, [&styles](const std::string& k) { return styles.ColorByKey(k); },
        [&styles](const std::string& k) { return styles.FontSizeByKey(k); });
    alert->OnWillOpen.Subscribe([this](Panel* p) { OnAlertWillOpen.Raise(p); });
    alert->OnDidClose.Subscribe([this](Panel* p) {
        OnAlertDidClose.Raise(p);
        auto* a = static_cast<Alert*>(p);
        if (!IsIn(_temporatyAlerts, a)) return;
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
        if (ref) CloseAlert(ref.get());
        if (onAlert) onAlert(reply);
    };
}

bool AlertManager::ShowAlert(const std::string& type, const std::string& title, const std::string& text,
                             const std::string& okTitle, std::optional<std::string> cancelTitle, bool backReport,
                             Reply onAlert) {
    Alert* alert = cancelTitle ? okCancel_.get() : ok_.get();
    if (isAlertOpened_ || !alert) {
        Refuse(onAlert);
        return false;
    }
    SetTexts(alert, type, title, text, okTitle);
    if (cancelTitle) alert->CancelTitle(*cancelTitle);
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
                a->CloseImmediately();
                break;
            }
        }
    }
    if (!CanOpenSettings || !CanOpenSettings()) return ShowAlertOk(type, title, text, std::move(onAlert));
    return ShowAlert(type, title, text, okTitle, cancelTitle, false, [this, onAlert](const std::string& reply) {
        if (onAlert) onAlert(reply);
        if (reply == Alert::kButtonOk && OpenSettings) OpenSettings();
    });
}

Alert* AlertManager::ShowCustomAlert(const std::string& type, const std::string& templatePath, Reply onAlert) {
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

Alert* AlertManager::ShowAlert(Alert* alert, Reply onAlert) {
    if (isAlertOpened_ || !alert) {
        Refuse(onAlert);
        return nullptr;
    }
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

bool AlertManager::ShowServerAlert(const std::string& id) {
    if (IgnoreAlert && IgnoreAlert(id)) return false;
    auto listeners = _tryToShow;
    for (auto& [key, listener] : listeners)
        if (listener && listener(id)) return true;
    return false;
}

int AlertManager::AddListener(TryToShowDelegate listener) {
    _tryToShow.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void AlertManager::RemoveListener(int id) {
    std::erase_if(_tryToShow, [id](const auto& e) { return e.first == id; });
}

bool AlertManager::OnBackButtonPressed() {
    bool any = false;
    auto list = _panelList;
    for (auto& a : list) {
        if (!a || !a->IsOpened()) continue;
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
    isAlertOpened_ = true;
    Metrics::Analytics::LogEvent("Alert", "Open", {{"Type", alert->type}});
    alert->Open();
}

void AlertManager::CloseAlert(Alert* alert) {
    isAlertOpened_ = false;
    Metrics::Analytics::LogEvent("Alert", "Close", {{"Type", alert->type}});
    alert->Close();
}

} // namespace Morvane::Interface::Alerts
