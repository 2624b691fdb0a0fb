/*
 * Connects the Java activity plugin and a native library to the events of ExternalActivity.
 * Subscribing switches the native side on when it is first needed, and Unsubscribe or OnDestroy
 * switches it off. In the other direction, the static handlers go through Post to the Dispatcher,
 * which later calls the accepting method on the instance.
 */
#include "common/Utils/ExternalActivity.h"
#include "platform/Core/JsonReader.h"

#include <nlohmann/json.hpp>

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

// The text is captured by value because the action runs after the native call has returned.
void Post(void (ExternalActivity::*accept)(const std::string&), const std::string& userInfo) {
    if (!ExternalActivity::HasInstance()) return;
    Dispatcher::Add([accept, userInfo] {
        // Checked a second time because the instance may have been destroyed while the action
        // waited in the queue.
        if (!ExternalActivity::HasInstance()) return;
        if (auto* a = ExternalActivity::Instance()) (a->*accept)(userInfo);
    });
}
} // namespace

// Both Subscribe and Unsubscribe choose their event here, so an id goes back to the list that
// issued it as long as the type is the same.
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
    // The plugin is registered once, however many screenshot and camera subscriptions follow;
    // OnDestroy clears the flag and unregisters it.
    if (_isPluginSubscribed) return;
    _isPluginSubscribed = true;
    PluginIstance().Call("register");
}

int ExternalActivity::Subscribe(Type type, OnActivityApplicationHandler handler) {
    if (type == Type::TakeScreenshot || type == Type::CameraControl) SubscribePlugin();
    int id = EventOf(type).Subscribe(std::move(handler));
    // Just the step from 0 to 1 registers the native callback; a second screenshot handler shares
    // it through the event.
    if (type == Type::TakeScreenshot && ++screenshotHandlers_ == 1)
        NativeLibrary::Call(kLibrary, "__RegisterTakeScreenshotCallback",
                            OnActivityApplicationHandler(&OnTakeScreenshotHandler));
    // The other native registrations do nothing on this platform.
    return id;
}

void ExternalActivity::Unsubscribe(Type type, int id) {
    EventOf(type).Unsubscribe(id);
    // The callback goes with the last screenshot handler: from 2 to 1 it stays, from 1 to 0 it is
    // removed. The check for more than 0 keeps the count from turning negative.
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
        // at() throws when "type" is absent, which ends in the catch below, while a type that is
        // empty or not a string is logged in the else branch.
        const auto& type = json.at("type");
        if (type.is_string() && !type.get<std::string>().empty()) OnShortcut.Raise(type.get<std::string>());
        else Engine::Debug::LogError("ExternalActivity.ShortcutCallAccepted: can't parse type");
    } catch (const std::exception& e) {
        // Raise runs inside the try as well, so a std::exception from a subscriber is logged here
        // instead of reaching the Dispatcher.
        Engine::Debug::LogError(std::string("ExternalActivity.ShortcutCallAccepted: exeption: ") + e.what());
    }
}

void ExternalActivity::OnShortcutHandler(const std::string& u) { Post(&ExternalActivity::ShortcutCallAccepted, u); }
void ExternalActivity::OnSpotlightHandler(const std::string& u) { Post(&ExternalActivity::SpotlightCallAccepted, u); }
void ExternalActivity::OnUserActivityHandler(const std::string& u) {
    Post(&ExternalActivity::UserActivityCallAccepted, u);
}
void ExternalActivity::OnTakeScreenshotHandler(const std::string& u) {
    Post(&ExternalActivity::TakeScreenShotCallAccepted, u);
}
void ExternalActivity::OnCameraControlHandler(const std::string& u) {
    Post(&ExternalActivity::CameraControlAccepted, u);
}

void ExternalActivity::OnDestroy() {
    // Skipped when no screenshot or camera handler was ever subscribed, since the plugin was then
    // never registered.
    if (_isPluginSubscribed) {
        _isPluginSubscribed = false;
        PluginIstance().Call("unregister");
    }
    if (HasInstance()) NativeLibrary::Call(kLibrary, "__UnregisterTakeScreenshotCallback");
    Singleton<ExternalActivity>::OnDestroy();
}

} // namespace Morvane
