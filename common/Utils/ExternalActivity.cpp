#include "common/Utils/ExternalActivity.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/Identifiers/AppIdentifier.h"
#include "common/Localization/Localization.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/NativeLibrary.h"
#include "platform/Core/Debug.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;
using Engine::Android::NativeLibrary;

namespace {
const char* kPluginClass = "com.morvanetechnology.applicationactivity.ApplicationActivity";
const char* kLibrary = "ApplicationActivityJNI";

AndroidJavaObject PluginIstance() {
    return AndroidJavaClass(kPluginClass).CallStatic<AndroidJavaObject>("getInstance", JavaHelper::CurrentActivity());
}

void Post(void (ExternalActivity::*accept)(const std::string&), const std::string& userInfo) {
    if (!ExternalActivity::HasInstance()) return;
    Dispatcher::Add([accept, userInfo] {
        if (!ExternalActivity::HasInstance()) return;
        if (auto* a = ExternalActivity::Instance()) (a->*accept)(userInfo);
    });
}
} // namespace

Event<std::string>& ExternalActivity::EventOf(Type type) {
    switch (type) {
    case Type::Shortcut: return OnShortcut;
    case Type::Spotlight: return OnSpotlight;
    case Type::UserActivity: return OnUserActivity;
    case Type::TakeScreenshot: return OnTakeScreenshotActivity;
    case Type::CameraControl: break;
    }
    return OnCameraControlActivity;
}

void ExternalActivity::SubscribePlugin() {
    if (_isPluginSubscribed) return;
    _isPluginSubscribed = true;
    PluginIstance().Call("register");
}

int ExternalActivity::Subscribe(Type type, OnActivityApplicationHandler handler) {
    if (type == Type::TakeScreenshot || type == Type::CameraControl) SubscribePlugin();
    int id = EventOf(type).Subscribe(std::move(handler));
    if (type == Type::TakeScreenshot && ++screenshotHandlers_ == 1)
        NativeLibrary::Call(kLibrary, "__RegisterTakeScreenshotCallback", OnActivityApplicationHandler(&OnTakeScreenshotHandler));
    // The other native registrations do nothing on this platform.
    return id;
}

void ExternalActivity::Unsubscribe(Type type, int id) {
    EventOf(type).Unsubscribe(id);
    if (type == Type::TakeScreenshot && screenshotHandlers_ > 0 && --screenshotHandlers_ == 0)
        NativeLibrary::Call(kLibrary, "__UnregisterTakeScreenshotCallback");
}

void ExternalActivity::ShortcutCallAccepted(const std::string& userInfo) {
    Engine::Debug::Log("ExternalActivity.ShortcutCallAccepted: " + userInfo);
    try {
        std::string error;
        auto parsed = Engine::JsonReader::Parse(userInfo, "userInfo", &error);
        if (!parsed) {
            Engine::Debug::LogError("ExternalActivity.ShortcutCallAccepted: can't parse userInfo: " + error);
            return;
        }
        const auto& json = *parsed;
        if (!json.is_object()) {
            Engine::Debug::LogError("ExternalActivity.ShortcutCallAccepted: can't parse userInfo");
            return;
        }
        const auto& type = json.at("type");
        if (type.is_string() && !type.get<std::string>().empty()) OnShortcut.Raise(type.get<std::string>());
        else Engine::Debug::LogError("ExternalActivity.ShortcutCallAccepted: can't parse type");
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("ExternalActivity.ShortcutCallAccepted: exeption: ") + e.what());
    }
}

void ExternalActivity::OnShortcutHandler(const std::string& u) { Post(&ExternalActivity::ShortcutCallAccepted, u); }
void ExternalActivity::OnSpotlightHandler(const std::string& u) { Post(&ExternalActivity::SpotlightCallAccepted, u); }
void ExternalActivity::OnUserActivityHandler(const std::string& u) { Post(&ExternalActivity::UserActivityCallAccepted, u); }
void ExternalActivity::OnTakeScreenshotHandler(const std::string& u) { Post(&ExternalActivity::TakeScreenShotCallAccepted, u); }
void ExternalActivity::OnCameraControlHandler(const std::string& u) { Post(&ExternalActivity::CameraControlAccepted, u); }

void ExternalActivity::OnDestroy() {
    if (_isPluginSubscribed) {
        _isPluginSubscribed = false;
        PluginIstance().Call("unregister");
    }
    if (HasInstance()) NativeLibrary::Call(kLibrary, "__UnregisterTakeScreenshotCallback");
    Singleton<ExternalActivity>::OnDestroy();
}

bool AlternateIconsChanger::ChangeIcon(const std::string& iconName) {
    Engine::Debug::Log("AlternateIconsChanger.ChangeIcon: " + iconName + " (not available on this platform)");
    requested_ = iconName;
    return false;
}

AlternateIcons::AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon)
    : AlternateIcons(std::move(alternateIcons), std::move(defaultIcon), std::make_unique<AlternateIconsChanger>()) {}

AlternateIcons::AlternateIcons(std::vector<std::string> alternateIcons, std::string defaultIcon,
                               std::unique_ptr<IconChanger> changer)
    : _alternateIcons(std::move(alternateIcons)),
      _iconChanger(changer ? std::move(changer) : std::make_unique<AlternateIconsChanger>()),
      _currentIcon(std::move(defaultIcon)) {}

bool AlternateIcons::IsAvaliable(const std::string& iconName) {
    if (std::find(_alternateIcons.begin(), _alternateIcons.end(), iconName) == _alternateIcons.end()) return false;
    if (iconName == _currentIcon) return false;
    bool answer = true;
    for (auto& h : AvaliableIconEvent) answer = h(iconName);
    return answer;
}

bool AlternateIcons::SetIcon(const std::string& iconName) {
    if (!IsAvaliable(iconName) || !_iconChanger->ChangeIcon(iconName)) return false;
    _currentIcon = iconName;
    return true;
}

std::map<std::string, std::string> Spotlight::LocalizedAttribute::Texts() const {
    if (!Names.empty()) return Names;
    if (Name.empty()) return {};
    return {{Localization::activeLanguage(), Localization::Localize(Name)}};
}

Spotlight::Item::Item() : Domain(AppIdentifier::ApplicationIdentifier() + ".searchobjects") {}

size_t Spotlight::AddItem(const Item& item) {
    size_t prepared = item.name.Texts().size() + item.description.Texts().size();
    for (const auto* list : {&item.alternateNames, &item.keywords})
        for (const auto& attribute : *list) prepared += attribute.Texts().size();
    return prepared;
}

void Spotlight::IndexItems(const std::vector<Item>&, OnIndexActionComplete completion) {
    if (completion) completion(0);
}
void Spotlight::DeleteAllItems(OnIndexActionComplete completion) {
    if (completion) completion(0);
}
void Spotlight::DeleteItems(const std::vector<std::string>&, OnIndexActionComplete completion) {
    if (completion) completion(0);
}
bool Spotlight::CheckAvailability(OnIndexActionComplete completion) {
    if (completion) completion(0);
    return false;
}
void Spotlight::OnActionComplete(int status) {
    auto* s = Instance();
    if (!s) return;
    s->IsBusy = false;
    if (auto c = std::move(s->currentCompletion)) {
        s->currentCompletion = nullptr;
        c(status);
    }
}

namespace {
AppTracking::AuthorizationCompletionHandler& TrackingCompletion() {
    static AppTracking::AuthorizationCompletionHandler c;
    return c;
}
} // namespace

void AppTracking::RequestStatus(AuthorizationCompletionHandler completion) {
    TrackingCompletion() = std::move(completion);
    Dispatcher::Add([] {
        auto c = std::move(TrackingCompletion());
        TrackingCompletion() = nullptr;
        if (c) c(AuthorizationStatus::NotDetermined);
    });
}

} // namespace Morvane
