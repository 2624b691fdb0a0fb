/*
 * Carries tapped notifications from any thread to main-thread listeners, and asks for the
 * notification permission. The static entry points queue the JSON text on the dispatcher; Receive
 * then parses it and raises the local or remote event, or keeps it when nobody listens. Add hands
 * a kept notification to the next subscriber, so a tap may come before the listener does.
 */
#include "common/Services/Notifications/NotificationScript.h"

#include "common/AndroidPermissions.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Notifications {

int NotificationScript::AddLocalNotificationReceived(NotificationHandler handler) {
    return Add(true, std::move(handler));
}

int NotificationScript::AddRemoteNotificationReceived(NotificationHandler handler) {
    return Add(false, std::move(handler));
}

int NotificationScript::Add(bool local, NotificationHandler handler) {
    auto& event = local ? localReceived_ : remoteReceived_;
    auto& first = local ? firstLocal_ : firstRemote_;
    const int id = event.Subscribe(handler);
    if (first) {
        // The kept notification is taken out before the handler runs, so a handler that subscribes
        // again does not get it twice. The replay happens before the id is returned, so the
        // handler cannot rely on its caller knowing the id yet.
        Pending replay = std::move(*first);
        first.reset();
        handler(replay.userInfo, replay.json);
    }
    return id;
}

void NotificationScript::LocalNotificationReceived(const std::string& json) {
    Dispatcher::Add([json] {
        if (auto* self = Instance()) self->Receive(true, json);
    });
}

void NotificationScript::RemoteNotificationReceived(const std::string& json) {
    Dispatcher::Add([json] {
        if (auto* self = Instance()) self->Receive(false, json);
    });
}

void NotificationScript::Receive(bool local, const std::string& json) {
    Json userInfo;
    try {
        userInfo = Json::parse(json);
    } catch (const std::exception& e) {
        // A text that cannot be parsed is still delivered, with null user info and the raw text.
        Engine::Debug::LogError(std::string("NotificationScript.Receive: can't parse the notification: ") + e.what());
    }
    auto& event = local ? localReceived_ : remoteReceived_;
    if (event.HasListeners()) {
        event.Raise(userInfo, json);
        return;
    }
    auto& first = local ? firstLocal_ : firstRemote_;
    // Only the first one waits, as the device keeps only the launching tap.
    if (!first) first = Pending{userInfo, json};
}

bool NotificationScript::IsAskedForRegistration() const { return PlayerPrefsEx::GetBool(AskedKey, false); }

void NotificationScript::IsAskedForRegistration(bool value) {
    PlayerPrefsEx::SetBool(AskedKey, value);
    PlayerPrefsEx::Save();
}

void NotificationScript::RegisterForNotifications() {
    if (askedThisRun_) return;
    // Set before the request, so a listener that calls back from the event below cannot ask again.
    askedThisRun_ = true;
    IsAskedForRegistration(true);
    OnRegisterNotificationStateChanged.Raise();
    AndroidPermissions::RequestPermissions({PermissionName}, PermissionRequestCode, [](AndroidPermissions::Result r) {
        if (!HasInstance()) return;
        auto* self = Instance();
        if (!self) return;
        const bool allowed = r == AndroidPermissions::Result::Granted;
        // An empty registered_ differs from both answers, so the first answer raises the event
        // even when it is a denial.
        const bool changed = self->registered_ != allowed;
        self->registered_ = allowed;
        if (changed) self->OnRegisterNotificationStateChanged.Raise();
    });
}

std::optional<NotificationScript::TimePoint> NotificationScript::FireDateFromJd(double jd) {
    if (!ConvertJDToUTC) {
        Engine::Debug::LogError("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null");
        return std::nullopt;
    }
    return ConvertJDToUTC(jd);
}

} // namespace Morvane::Notifications
