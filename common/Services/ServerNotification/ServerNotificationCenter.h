#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/JsonHelper.h"

namespace Morvane::Apps {
class AppIds;
}

namespace Morvane::Service {

// In-app messages published on the document server: the list of the app's
// active messages is fetched once per run, each new message document is
// downloaded (with its ETag) and kept with its hit counters in the cache
// folder, and at a named trigger the first message whose hits are complete
// goes to the caller's alert. A message is shown once (its id joins the seen
// list) and at most one is answered per run; OK opens its link through the
// link manager's allow-list, or the store page of an app of the maker that the
// link advertises. A message whose link is a store link of an installed app of
// the maker is dropped. Server ids become file names only percent-encoded and
// address parts only escaped. Main thread.
class ServerNotificationCenter {
public:
    struct ClientAction {
        std::string name;
        int currentAttemptCount = 0;
        int attemptCount = 0;
    };
    struct Notification {
        std::string identifier, okTitle, okAction, cancelTitle;
        std::optional<std::string> appTitle;
        std::string title, text;
        std::vector<ClientAction> actions;
        std::string Description() const;
    };
    // The pressed button's id, "ButtonOk" for OK.
    using Answer = std::function<void(const std::string& button)>;
    using NotificationAction =
        std::function<void(const std::string& identifier, const std::string& title, const std::string& text,
                           const std::string& okTitle, const std::string& cancelTitle, Answer answer)>;
    // A message, none for one not to show, or a parse error for a broken document.
    struct Parsed {
        std::optional<Notification> notification;
        std::optional<std::string> error;
    };

    static constexpr const char* alreadySeenNotificationsFileName = "notifications_already_seen.json";
    static constexpr const char* notificationsFileName = "notifications.json";
    static constexpr const char* ButtonOk = "ButtonOk";

    ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL);
    ~ServerNotificationCenter();
    ServerNotificationCenter(const ServerNotificationCenter&) = delete;
    ServerNotificationCenter& operator=(const ServerNotificationCenter&) = delete;

    // Counts a hit of the trigger; true when a message went to the handler.
    bool TryShowAlert(const std::string& identifier, const NotificationAction& handler);

    const std::vector<Notification>& Notifications() const { return notifications_; }
    const std::vector<std::string>& AlreadySeenNotifications() const { return alreadySeenNotifications_; }
    bool AlreadyShow() const { return alreadyShow_; }

    // "action-" + the id with only [A-Za-z0-9._-] kept and the rest
    // percent-encoded; none for an empty id, "." and "..".
    static std::optional<std::string> ActionFileName(const std::string& id);
    // Every byte outside [A-Za-z0-9._~-] percent-encoded, for one path segment.
    static std::string EscapePathSegment(const std::string& segment);
    static Parsed ParseNotification(const Json& node, const std::vector<std::string>& alreadySeen,
                                    const Apps::AppIds* apps);

private:
    static std::string CachePath(const std::string& fileName);
    bool IsSeen(const std::string& id) const;
    bool IsLoaded(const std::string& id) const;
    void LoadAlreadySeenNotifications();
    void SaveAlreadySeenNotifications();
    void UpdateAlreadySeenNotifications(const std::string& id);
    void LoadNotifications();
    void SaveNotifications();
    void RequestActiveNotifications();
    void OnActiveNotifications(const std::string& address, const std::string& path, int status);
    void DownloadNotification(const std::string& id);
    void LoadDownloadedNotification(const std::string& id, const std::string& path);
    void Answered(const std::string& id, const std::string& button);

    std::string applicationIdentifier_;
    std::string serverURL_;
    std::vector<std::string> alreadySeenNotifications_;
    bool alreadyShow_ = false;
    std::vector<Notification> notifications_;
    // Download answers and alert answers may come after the center is gone.
    std::shared_ptr<ServerNotificationCenter*> self_;
};

} // namespace Morvane::Service
