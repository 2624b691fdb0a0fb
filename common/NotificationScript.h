#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Notification/IPushNotificationService.h"
#include "common/Notification/LocalNotification.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/Singleton.h"
#include "platform/Scene/Routine.h"
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Sdk/Push.h"

namespace Morvane {

// One tapped local notification or accepted push, as its payload: `dict` is
// the parsed object (none when the text is not a JSON object), `Json` its text.
struct NotificationEventArgs {
    std::optional<Morvane::Json> dict;
    std::string Json;
    static NotificationEventArgs FromJson(const std::string& text);
    static NotificationEventArgs FromDictionary(const Morvane::Json& dictionary);
};

// The app's one notification component, alive for the whole run: asks for the
// posting permission, schedules and cancels the local notifications (the
// calendar reminders) under ids of a persisted sequence, skipping what is
// already scheduled with the same content, and keeps its own record of them in
// "local_notifications.json". Tapped notifications and pushes wait in pools
// until a subscriber takes them. Main thread, except the static Accepted entry
// points, which any thread may call.
class NotificationScript : public Singleton<NotificationScript> {
public:
    using LocalNotification = Notification::LocalNotification;
    using Channel = Engine::Sdk::LocalNotifications::Channel;
    using Handler = std::function<void(NotificationScript* sender, const NotificationEventArgs& args)>;
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* LocalNotificationIdKey = "NotificationScript.LocalNotificationId";
    static constexpr const char* IsAskedForRegistrationKey = "IsAskedForRegistration";
    static constexpr const char* IsAskedExactSchedulingKey = "IsAskedExactSchedulingKey";
    static constexpr const char* MainChannelId = "main_channel";
    static constexpr const char* FileName = "local_notifications.json";
    // Ids run 1 .. kLastId, then start at 1 again: 0 means unassigned.
    static constexpr int kLastId = 999'999'999;
    static constexpr const char* HasSentTokenKey = "Morvane.Kestrel.Messaging.HasSentToken";
    static constexpr const char* IdentifierTemplate = R"(^([a-z\d]+)_[a-z\d]+_[a-z\d]+:([a-z\d-]+)$)";
    static constexpr const char* NotificationOpenedKey = "NotificationOpened";
    static constexpr const char* IsRemoteKey = "IsRemote";
    // Launch links of pushes may only use these.
    static constexpr const char* AppScheme = "noctilo2";
    // Push payloads are outside input: logs get at most this much of one.
    static constexpr std::size_t kLoggedPayloadChars = 200;

    NotificationScript();

    ~NotificationScript() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // --- permission and registration
    bool IsRegisteredNotifications();
    bool IsAskedForRegistration() const;
    // Stores the value and raises the state event.
    void IsAskedForRegistration(bool value);
    void RegisterForNotifications();
    Event<> OnRegisterNotificationStateChanged;
    bool HasExactTimePermission() const;
    void RequestExactTimePermission();
    void UpdateRegisterNotifications(bool isPaused);

    // --- local notifications
    const std::vector<LocalNotification>& ScheduledLocalNotifications();
    std::optional<LocalNotification> GetScheduledLocalNotification(int id);
    // Either list may be missing. The schedule list's records receive their ids:
    // a new one, or the id of the known notification with the same content.
    void CancelAndScheduleLocalNotifications(const std::vector<LocalNotification>* notificationsToCancel,
                                             std::vector<LocalNotification>* notificationsToSchedule, bool force);
    void ScheduleLocalNotifications(std::vector<LocalNotification>& notifications);
    void CancelLocalNotifications(const std::vector<LocalNotification>& notifications);
    Channel GetOrCreateNotificationChannel(const LocalNotification::UserInfoMap* userInfo);
    static std::string CombineLocalNotificationsPath();
    // "LocalNotification: <id>\nDate: ..." for logs only.
    static std::string ToString(const LocalNotification& notification);

    // Julian date (UTC) to universal time; installed at start-up.
    static inline std::function<TimePoint(double jdUtc)> ConvertJDToUTC;
    // None, with an error line, while no conversion is installed.
    static std::optional<TimePoint> FireDateFromJd(double jdUtc);
    // One element of the file; none when it breaks the reading rules.
    static std::optional<LocalNotification> FromJson(const Morvane::Json& element);
    static Morvane::Json ToJson(const LocalNotification& notification);

    // --- receiving
    int OnLocalNotificationReceived(Handler handler);
    void RemoveLocalNotificationReceived(int id) { localReceived_.Unsubscribe(id); }
    int OnRemoteNotificationReceived(Handler handler);
    void RemoveRemoteNotificationReceived(int id) { remoteReceived_.Unsubscribe(id); }
    static void OnLocalPushAccepted(const std::string& json);
    static void OnRemotePushAccepted(const Morvane::Json& dictionary);
    bool CheckLastRespondedLocalNotification();

    // --- push
    // Once per run, when registration has run and the analytics SDK is ready.
    void InitKestrelNotification();
    void KestrelMessaging_TokenReceived(const std::string& token);
    void KestrelMessagingTokenReceived(const std::string& token);
    void KestrelMessaging_DeviceTokenReceived(const std::string& token) { KestrelMessagingTokenReceived(token); }
    // A non-empty token is handled as a received one; nothing sets it on the desktop.
    void IOSDeviceToken(const std::string& token);
    static void SubscribeKestrelTopic(const std::string& topic);
    static void UnsubscribeKestrelTopic(const std::string& topic);
    void SendPushToken(const std::string& token);
    void CheckKestrelPermissions(bool isPause);
    void KestrelMessaging_MessageReceived(const Engine::Sdk::Push::Message& message);
    static Morvane::Json FlatUserInfo(const std::map<std::string, std::string>& data);
    using TextInfo = std::map<std::string, std::string>;
    // Text-only flattening of a tapped notification's texts: non-text values
    // leave an empty entry. A malformed "mtData" is logged and ends the copy.
    static void ParseCustomUserInfo(const TextInfo& source, TextInfo& target);
    // A remote notification's texts ("IsRemote") are taken as they are.
    static void ParseRespondUserInfo(const TextInfo& source, TextInfo& target);
    // No tap callbacks on this platform: taps arrive as intents.
    static void RegisterLocalNotificationCallback() {}
    static void UnregisterLocalNotificationCallback() {}
    bool ProcessKestrelRemotePush(const NotificationEventArgs& args);
    // The app's own links and https only.
    static bool IsAllowedLaunchURL(const std::string& url);
    // Cut and with control characters escaped, for a log line.
    static std::string ForLog(const std::string& payload);
    const std::string& DeviceToken() const { return deviceToken_; }
    static bool HasSentToken();
    static void HasSentToken(bool value);
    using PushServiceFactory = std::function<std::unique_ptr<Service::Notification::IPushNotificationService>()>;
    // How push set-up makes the subscription client; installed at start-up.
    // Without one the component works without the server.
    static inline PushServiceFactory CreatePushService;

    static void ResetForTests();

private:
    void InitLocalNotificationsData();
    void LoadLocalNotifications();
    void SaveLocalNotifications();
    void RegisterChannels();
    int NextLocalNotificationId();
    bool ScheduleLocalNotificationImplementation(const LocalNotification& notification);
    void CancelLocalNotificationImplementation(int id);
    void CheckPermissions(bool isPaused);
    void OnNotificationArrived(int id);
    Engine::Routine WaitForResponse(bool isPaused);
    Engine::Routine WaitResponseInForeground();
    void ResendLocalNotifications();
    void ResendRemoteNotifications();
    LocalNotification* Known(int id);
    static void FlatTextUserInfo(const TextInfo& source, TextInfo& target, const char* logPrefix);

    bool isRegisterFunctionCalled_ = false;
    std::optional<bool> isRegisteredNotifications_;
    std::optional<bool> isAskedForRegistration_;
    // Insertion order, which is the file's order.
    std::optional<std::vector<LocalNotification>> idToLocalNotification_;
    std::vector<LocalNotification> localNotifications_;
    bool localNotificationsListNeedsUpdate_ = true;
    std::map<std::string, Channel> androidChannels_;
    bool isChannelsRegistered_ = false;
    int lastRespondedIdentifier_ = INT32_MIN;
    int arrivedSubscription_ = 0;
    std::optional<Engine::RoutineHandle> foregroundWait_;
    Event<NotificationScript*, const NotificationEventArgs&> localReceived_, remoteReceived_;
    std::string deviceToken_;
    bool sendingServerRequest_ = false;
    std::unique_ptr<Service::Notification::IPushNotificationService> pushNotificationService_;
    bool pushInitialized_ = false;
    int tokenSubscription_ = 0, messageSubscription_ = 0, resolvedSubscription_ = 0;
    void* resolvedSource_ = nullptr;

    static inline std::optional<int> localNotificationId_;
};

} // namespace Morvane
