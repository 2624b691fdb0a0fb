#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Notifications {

// Stand-in for the notification service until it lands: tapped local and
// remote notifications, the notification permission and the firing time of a
// stored notification. A tapped notification that arrives before anyone
// listens is kept, and the first listener gets it on subscribing. The
// permission is asked once per run through the permission bridge, whose
// desktop stand-in answers from $NOCTILO_PERMISSIONS. Main thread, except the
// two Received entry points.
class NotificationScript : public Singleton<NotificationScript> {
public:
    static constexpr const char* AskedKey = "NotificationPermissionAsked";
    static constexpr const char* PermissionName = "android.permission.POST_NOTIFICATIONS";
    static constexpr int PermissionRequestCode = 14;

    // (user info, its JSON text).
    using NotificationHandler = std::function<void(const Json& userInfo, const std::string& json)>;

    int AddLocalNotificationReceived(NotificationHandler handler);
    void RemoveLocalNotificationReceived(int id) { localReceived_.Unsubscribe(id); }
    int AddRemoteNotificationReceived(NotificationHandler handler);
    void RemoveRemoteNotificationReceived(int id) { remoteReceived_.Unsubscribe(id); }

    // A tapped notification; any thread.
    static void LocalNotificationReceived(const std::string& json);
    static void RemoteNotificationReceived(const std::string& json);

    bool IsAskedForRegistration() const;
    void IsAskedForRegistration(bool value);
    // False until asked; then the answer, kept for the run.
    bool IsRegisteredNotifications() const { return registered_.value_or(false); }
    void RegisterForNotifications();
    Event<> OnRegisterNotificationStateChanged;

    // Julian date (UTC) to universal time; installed by the app at start.
    using TimePoint = std::chrono::system_clock::time_point;
    static inline std::function<TimePoint(double jd)> ConvertJDToUTC;
    // The firing time of a stored notification's "jd"; none, with an error
    // line, while no conversion is installed.
    static std::optional<TimePoint> FireDateFromJd(double jd);

private:
    struct Pending {
        Json userInfo;
        std::string json;
    };
    void Receive(bool local, const std::string& json);
    int Add(bool local, NotificationHandler handler);

    Event<const Json&, const std::string&> localReceived_, remoteReceived_;
    std::optional<Pending> firstLocal_, firstRemote_;
    bool askedThisRun_ = false;
    std::optional<bool> registered_;
};

} // namespace Morvane::Notifications
