#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Sdk {

// Puts one notification on the desktop and takes it down again. Called on the
// firing thread or the main thread; implementations lock for themselves.
class NotificationDelivery {
public:
    virtual ~NotificationDelivery() = default;
    // False when nothing could show it; the caller then logs it instead.
    virtual bool Show(int id, const std::string& title, const std::string& text) = 0;
    virtual void Close(int id) = 0;
};

// Wakes a window-less run of the app at the pending notifications' instants,
// so they come while the app is closed. Called with every pending instant
// (UTC milliseconds, sorted; empty: nothing to wake for) whenever they change;
// calls are serialised.
class NotificationTimer {
public:
    virtual ~NotificationTimer() = default;
    // False when the timer could not follow; the next change tries again.
    virtual bool Arm(const std::vector<int64_t>& fireUtcMs) = 0;
};

// The device's local-notification service as this desktop has it. Pending
// notifications live in a schedule file in the persistent data folder with
// their UTC fire instants, so a change of zone or of daylight saving time never
// moves them. While the app runs, CheckDue, called once a second by the firing
// thread (Start), shows what is due through the delivery (or a log line
// without one) and raises the arrival event on the main thread; while it is
// closed, the timer starts a run that calls DeliverOnce. The running app holds
// the schedule's lock, so one of the two shows a notification, never both.
// What fell due while the app was closed or the machine slept is shown late
// once, its text saying when it was due, up to a day late; older, it is
// dropped with a log line. Any thread; listeners run on the main thread.
class LocalNotifications {
public:
    enum class PermissionStatus { NotRequested = 0, Allowed = 1, Denied = 2, DeniedPermanently = 3 };
    static constexpr const char* PermissionName = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* FileName = "platform_notifications.json";
    static constexpr const char* LockFileName = "platform_notifications.lock";
    // Shown later than this after its instant, the text says when it was due.
    static constexpr int64_t kOnTimeMs = 60 * 1000;
    // A due notification later than this is stale.
    static constexpr int64_t kLateLimitMs = 24 * 3600 * 1000;

    struct Channel {
        std::string Id, Name, Description, Group;
        int Importance = 3;
        bool CanBypassDnd = false, CanShowBadge = false, EnableLights = false, EnableVibration = false;
        std::vector<int64_t> VibrationPattern;
        int LockScreenVisibility = 0;
        std::optional<std::string> SoundName;
        bool operator==(const Channel&) const = default;
    };
    struct Notification {
        std::string Title, Text, SmallIcon, LargeIcon;
        int64_t FireTimeUtcMs = 0;
        bool AutoCancel = true;
        std::string IntentData;
    };
    struct Intent {
        int Id = 0;
        std::string IntentData;
    };

    // Not requested until asked; the answer comes from the permission
    // stand-in ($NOCTILO_PERMISSIONS) through a pause and resume of the app,
    // as the system dialog brings, and is kept in the schedule file.
    static PermissionStatus GetPermissionStatus();
    static void RequestPermission();
    // What the user switches in the system settings later; kept like an answer.
    static void SetPermissionStatus(PermissionStatus status);
    // Timers here fire at the instant asked: always in use.
    static bool UsesExactScheduling() { return true; }
    static void RequestExactScheduling();

    static std::vector<Channel> GetChannels();
    // Creates the channel, or updates the one with the same id.
    static void RegisterChannel(const Channel& channel);
    static void DeleteChannel(const std::string& id);

    // False (with a log line) when refused: no permission, an id below 1 or an
    // unknown channel. An id already pending is replaced.
    static bool Send(int id, const Notification& notification, const std::string& channelId);
    // Pending or shown.
    static void Cancel(int id);
    static std::optional<Intent> GetLastIntent();

    // Raised on the main thread with the id of a notification that was shown.
    static int AddArrivedListener(std::function<void(int id)> listener);
    static void RemoveArrivedListener(int id);

    // Shows what is due at Clock::UtcNowMs and drops what is stale; the number shown.
    static int CheckDue();
    // For a run while the app is closed: reads the schedule afresh, shows what
    // is due, sets the timer for what is left and returns the number shown; -1
    // (with a log line) when a running app holds the schedule and shows them itself.
    static int DeliverOnce();
    // The desktop reports a click on a shown notification: the intent is
    // recorded, the window raised and the app paused and resumed on the main
    // thread, as a tap brings the activity forward.
    static void Tapped(int id);
    // The desktop took a shown notification down.
    static void Dismissed(int id);

    static std::vector<int> PendingIds();
    static std::vector<int> ShownIds();

    // The delivery; none logs each due notification instead.
    static void SetDelivery(std::shared_ptr<NotificationDelivery> delivery);
    // What wakes a closed app; none: notifications come only while it runs.
    static void SetTimer(std::shared_ptr<NotificationTimer> timer);
    // Whether a closed app is woken for its notifications.
    static bool HasTimer();
    // Takes the schedule's lock (waiting for a run of DeliverOnce to end),
    // reads the schedule afresh, sets the timer and starts the firing thread:
    // CheckDue once a second until Stop, which lets the lock go.
    static void Start();
    static void Stop();

    static std::string filePath();
    // Every shown, sent and cancelled notification, one JSON line each.
    static std::string recordPath();
    // Forgets what is in memory, as a restart does; the files stay.
    static void ResetForTests();
};

} // namespace Engine::Sdk
