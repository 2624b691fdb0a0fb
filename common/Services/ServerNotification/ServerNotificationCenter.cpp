/*
 * Fetches messages that a server wants shown, keeps them in the cache folder with a hit count per
 * trigger, and hands one out when a trigger has been hit often enough. The constructor restores
 * the stored state and requests the list of active ids; ids not yet known are downloaded, parsed
 * and stored. TryShowAlert counts a trigger and passes a due message to the caller's handler; the
 * user's button comes back through Answered, which acts on it and removes the message. Callbacks
 * hold a weak pointer to the holder self_, so one that outlives the object does nothing.
 */
#include "common/Services/ServerNotification/ServerNotificationCenter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "common/Analytics/Analytics.h"
#include "common/Identifiers/AppIdentifier.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Market.h"
#include "common/Network/DownloadFile.h"
#include "common/OpenURLManager.h"
#include "common/Services/Apps/AppIds.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"

namespace Morvane::Service {

namespace {

using Status = Network::DownloadFile::DownloadStatus;
constexpr const char* kPrefix = "ServerNotificationCenter: ";

void Log(const std::string& message) { Engine::Debug::Log(kPrefix + message); }
void LogError(const std::string& message) { Engine::Debug::LogError(kPrefix + message); }

const char* StatusName(Status status) {
    switch (status) {
    case Status::Complete: return "Complete";
    case Status::NotModified: return "NotModified";
    case Status::LoadingError: return "LoadingError";
    case Status::WriteError: return "WriteError";
    }
    return "LoadingError";
}

// Works byte by byte and by ASCII ranges, so the result does not depend on the locale. With "._-"
// kept, "a b/c" becomes "a%20b%2Fc", and a two-byte UTF-8 letter becomes two escapes.
std::string PercentEncode(const std::string& text, const char* keep) {
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           (c != 0 && std::string_view(keep).find(static_cast<char>(c)) != std::string_view::npos);
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator.
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

// A member of the given kind, or none; a missing member is an error the caller reports.
const Json* Member(const Json& node, const char* name) {
    const auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

// Gives none for a missing value, a fraction or a number outside int, so callers can tell these
// from a real 0.
std::optional<int> Integer(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        // Range-checked first: a server's count may be anything.
        const auto wide = JsonHelper::GetLong(*value);
        if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(*wide);
    }
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        int out = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The end check refuses trailing characters: "12" gives 12, but "12a", "+3" and an empty
        // text give none, as does a number too large for int.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return out;
    }
    return std::nullopt;
}

// A document of the server or of our cache, read with the depth limit. The
// failure line names the reason or the kind found, never the text.
std::optional<Json> ReadDocument(const std::string& text, const std::string& path, bool object,
                                 const std::string& failure) {
    std::string error;
    auto root = Engine::JsonReader::Parse<Json>(text, path, &error);
    // The object flag chooses the required top level: true for an object, false for an array.
    if (root && (object ? root->is_object() : root->is_array())) return root;
    if (root) error = path + ": the top level is " + Engine::JsonReader::Kind(*root);
    LogError(failure + ": " + error);
    return std::nullopt;
}

// A stored or downloaded messages document as a JSON object; none, logged, otherwise.
std::optional<Json> ReadObject(const std::string& path) {
    // A missing file and an empty one are treated alike and logged as plain information, since a
    // first start has nothing stored.
    const std::string text = Utils::ReadAllTextSafe(path).value_or("");
    if (text.empty()) {
        Log("can't load notifications");
        return std::nullopt;
    }
    return ReadDocument(text, path, true, "can't parse notifications json");
}

// A value of another type reads as empty text, so callers that need to tell missing from wrong
// must test the pointer themselves.
std::string Text(const Json* value) { return value && value->is_string() ? value->get<std::string>() : std::string(); }

} // namespace

std::string ServerNotificationCenter::Notification::Description() const {
    std::string triggers;
    for (const auto& a : actions)
        triggers += (triggers.empty() ? "" : ", ") + a.name + " " + std::to_string(a.currentAttemptCount) + "/" +
                    std::to_string(a.attemptCount);
    return " id: " + identifier + " title: " + title + " triggers: " + triggers;
}

ServerNotificationCenter::ServerNotificationCenter(std::string applicationIdentifier, std::string serverURL)
    : applicationIdentifier_(std::move(applicationIdentifier)), serverURL_(std::move(serverURL)),
      self_(std::make_shared<ServerNotificationCenter*>(this)) {
    // The order matters: parsing stored messages drops the ids already seen, and the answer to the
    // request is compared with both lists. Requesting first could download messages that are
    // already here.
    LoadAlreadySeenNotifications();
    LoadNotifications();
    RequestActiveNotifications();
}

// The pointer inside the holder is cleared as well, so a callback that has already locked the
// holder finds null and not a dead object.
ServerNotificationCenter::~ServerNotificationCenter() { *self_ = nullptr; }

// ---- names

std::optional<std::string> ServerNotificationCenter::ActionFileName(const std::string& id) {
    // Dots are kept by the encoding, so "." and ".." would pass unchanged into the address and
    // could change the directory there. DownloadNotification relies on this refusal.
    if (id.empty() || id == "." || id == "..") return std::nullopt;
    // A slash is encoded, so an id always names one file directly in the cache folder: "a/b"
    // becomes "action-a%2Fb".
    return "action-" + PercentEncode(id, "._-");
}

std::string ServerNotificationCenter::EscapePathSegment(const std::string& segment) {
    return PercentEncode(segment, "._~-");
}

std::string ServerNotificationCenter::CachePath(const std::string& fileName) {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / fileName).string();
}

bool ServerNotificationCenter::IsSeen(const std::string& id) const {
    return std::find(alreadySeenNotifications_.begin(), alreadySeenNotifications_.end(), id) !=
           alreadySeenNotifications_.end();
}

bool ServerNotificationCenter::IsLoaded(const std::string& id) const {
    return std::any_of(notifications_.begin(), notifications_.end(),
                       [&id](const Notification& n) { return n.identifier == id; });
}

// ---- the seen list

void ServerNotificationCenter::LoadAlreadySeenNotifications() {
    const auto text = Utils::ReadAllTextSafe(CachePath(alreadySeenNotificationsFileName));
    if (!text) {
        Log("can't load already seen notifications");
        return;
    }
    const auto list = ReadDocument(*text, CachePath(alreadySeenNotificationsFileName), false,
                                   "can't parse already seen notifications");
    if (!list) return;
    for (const auto& id : *list) {
        if (!id.is_string()) {
            LogError("can't parse already seen notifications: an id is not a string");
            // The ids read before the bad entry stay in the list.
            return;
        }
        alreadySeenNotifications_.push_back(id.get<std::string>());
    }
}

void ServerNotificationCenter::SaveAlreadySeenNotifications() {
    const Json list = alreadySeenNotifications_;
    // The whole list is written each time, so it must be complete in memory before this call.
    if (!Utils::WriteAllTextReplacing(CachePath(alreadySeenNotificationsFileName), list.dump()))
        LogError("can't pack already seen notifications");
}

void ServerNotificationCenter::UpdateAlreadySeenNotifications(const std::string& id) {
    alreadySeenNotifications_.push_back(id);
    SaveAlreadySeenNotifications();
}

// ---- stored messages

ServerNotificationCenter::Parsed ServerNotificationCenter::ParseNotification(const Json& node,
                                                                             const std::vector<std::string>& seen,
                                                                             const Apps::AppIds* apps) {
    // Parsing has three outcomes: a notification, an error text for a malformed document, or
    // neither for a message that should be passed over quietly, such as one already seen. Callers
    // must test the error first and then whether a notification is there.
    auto fail = [](const std::string& what) { return Parsed{std::nullopt, "missing " + what}; };
    if (!node.is_object()) return Parsed{std::nullopt, std::string("not an object")};
    const Json* id = Member(node, "_id");
    if (!id || !id->is_string()) return fail("_id");
    Notification n;
    n.identifier = id->get<std::string>();
    // Tested before the other fields, so a message already seen is skipped without an error even
    // if the rest of it is malformed.
    if (std::find(seen.begin(), seen.end(), n.identifier) != seen.end()) return {};

    // Two forms of triggers are read. This one packs name and count into one text; "actions" below
    // is the form SaveNotifications writes and the only one that carries hits already counted. If
    // both are arrays, this one wins.
    if (const Json* after = Member(node, "appear_after"); after && after->is_array()) {
        for (const auto& trigger : *after) {
            if (!trigger.is_string()) continue;
            const std::string text = trigger.get<std::string>();
            ClientAction action{text, 0, 0};
            // Cut at the last underscore, and only if a number follows: "open_shop_3" means
            // open_shop after 3 hits. In "open_shop" the tail is no number, so the whole text is
            // the name with a count of 0, due at the first hit.
            const auto cut = text.rfind('_');
            if (cut != std::string::npos) {
                const Json count = text.substr(cut + 1);
                if (const auto hits = Integer(&count)) {
                    action.name = text.substr(0, cut);
                    action.attemptCount = *hits;
                }
            }
            n.actions.push_back(std::move(action));
        }
    } else if (const Json* actions = Member(node, "actions"); actions && actions->is_array()) {
        for (const auto& a : *actions) {
            if (!a.is_object()) continue;
            const Json* name = Member(a, "name");
            if (!name || !name->is_string()) return fail("action name");
            ClientAction action{name->get<std::string>(), 0, 0};
            // Without a readable launchCount both counts stay 0 and currentLaunchCount is ignored.
            if (const auto count = Integer(Member(a, "launchCount"))) {
                action.attemptCount = *count;
                action.currentAttemptCount = Integer(Member(a, "currentLaunchCount")).value_or(0);
            }
            n.actions.push_back(std::move(action));
        }
    }
    // A message without triggers could never be matched by TryShowAlert, so it is not kept.
    if (n.actions.empty()) return {};

    const Json* ok = Member(node, "ok_button");
    if (!ok || !ok->is_object()) return fail("ok_button");
    n.okTitle = Text(Member(*ok, "title"));
    n.okAction = Text(Member(*ok, "action"));
    // A missing button object is an error, but a button with an empty title only makes the message
    // be passed over.
    if (n.okTitle.empty()) return {};
    const Json* cancel = Member(node, "cancel_button");
    if (!cancel || !cancel->is_object()) return fail("cancel_button");
    n.cancelTitle = Text(Member(*cancel, "title"));
    if (n.cancelTitle.empty()) return {};
    const Json* title = Member(node, "title");
    const Json* text = Member(node, "text");
    // Only presence is required of title and text; a value that is not text becomes empty.
    if (!title) return fail("title");
    if (!text) return fail("text");
    n.title = Text(title);
    n.text = Text(text);

    if (apps) {
        std::string updated;
        bool isMarket = false;
        if (const auto app = apps->AnalyzeURL(n.okAction, updated, isMarket)) {
            // A message for an app that is already installed is passed over. As stored messages
            // are parsed again at the next start, one for an app installed since then drops out
            // there.
            if (isMarket && app->IsInstalled()) return {};
            if (isMarket) n.appTitle = app->Title;
        }
        // The rewritten address replaces the original, so it is also what gets saved and what
        // Answered opens.
        if (!updated.empty()) n.okAction = updated;
    }
    return Parsed{std::move(n), std::nullopt};
}

void ServerNotificationCenter::LoadNotifications() {
    const auto read = ReadObject(CachePath(notificationsFileName));
    if (!read) return;
    const Json& root = *read;
    // Cleared only once the file has been read as an object; a failed read leaves the list
    // untouched.
    notifications_.clear();
    const Json* list = Member(root, "notifications");
    if (!list || !list->is_array()) return;
    const auto* apps = ServiceInitializer::Instance<Apps::AppIds>();
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto parsed = ParseNotification((*list)[i], alreadySeenNotifications_, apps);
        if (parsed.error) {
            LogError("can't parse notification " + *parsed.error + " at notifications[" + std::to_string(i) + "]");
            // The first malformed entry ends the loading, and the messages before it are kept.
            // Entries that are merely passed over do not end it.
            return;
        }
        if (!parsed.notification) continue;
        Engine::Debug::Log("ServerNotificationCenter:LoadNotifications" + parsed.notification->Description());
        notifications_.push_back(std::move(*parsed.notification));
    }
}

void ServerNotificationCenter::SaveNotifications() {
    Json list = Json::array();
    for (const auto& n : notifications_) {
        Json actions = Json::array();
        // Both counts are stored so that hits add up over several runs: 2 of 3 today needs just
        // one more tomorrow.
        for (const auto& a : n.actions)
            actions.push_back(
                Json{{"name", a.name}, {"launchCount", a.attemptCount}, {"currentLaunchCount", a.currentAttemptCount}});
        // These names must match the ones ParseNotification reads. The app title is not stored,
        // since parsing works it out again from the button's address.
        Json item = Json::object();
        item["_id"] = n.identifier;
        item["title"] = n.title;
        item["text"] = n.text;
        item["actions"] = std::move(actions);
        item["ok_button"] = Json{{"title", n.okTitle}, {"action", n.okAction}};
        item["cancel_button"] = Json{{"title", n.cancelTitle}};
        list.push_back(std::move(item));
    }
    Json root = Json::object();
    root["notifications"] = std::move(list);
    if (!Utils::WriteAllTextReplacing(CachePath(notificationsFileName), root.dump()))
        LogError("can't pack notifications");
}

// ---- downloads

void ServerNotificationCenter::RequestActiveNotifications() {
    const std::string document = "active-message-" + applicationIdentifier_;
    const auto fileName = ActionFileName(document);
    // Without a server address nothing is requested, and only stored messages can be shown.
    if (serverURL_.empty() || !fileName) return;
    const std::string address = serverURL_ + "/" + EscapePathSegment(document);
    // The list's file keeps its own name: only the messages' files are "action-" ones.
    const std::string path = CachePath(fileName->substr(std::string("action-").size()));
    std::weak_ptr<ServerNotificationCenter*> weak = self_;
    Network::DownloadFile::LoadWithEtag(address, path, [weak, address, path](Status status) {
        const auto self = weak.lock();
        if (self && *self) (*self)->OnActiveNotifications(address, path, static_cast<int>(status));
    });
}

void ServerNotificationCenter::OnActiveNotifications(const std::string& address, const std::string& path,
                                                     int statusValue) {
    const auto status = static_cast<Status>(statusValue);
    // An unchanged list is still read from the earlier file, because an id in it may not have been
    // fetched yet, for example after a failed download.
    if (status != Status::Complete && status != Status::NotModified) {
        LogError(std::string("can't load active notification identifier from server ") + StatusName(status) + "\n" +
                 address + "\n" + path);
        return;
    }
    const auto text = Utils::ReadAllTextSafe(path);
    if (!text) {
        LogError("can't load active notification identifier");
        return;
    }
    const auto root = ReadDocument(*text, path, true, "can't parse active notification identifier");
    if (!root) return;
    const Json* ids = Member(*root, "current_ids");
    if (!ids || !ids->is_array()) {
        LogError(std::string("wrong active notification identifier: current_ids is ") +
                 (ids ? Engine::JsonReader::Kind(*ids) : "missing"));
        return;
    }
    for (const auto& id : *ids) {
        if (!id.is_string()) continue;
        const std::string value = id.get<std::string>();
        // An id listed twice can be requested twice, since it counts as loaded only after its
        // document has been parsed. LoadDownloadedNotification checks IsLoaded again and drops the
        // second.
        if (!value.empty() && !IsLoaded(value) && !IsSeen(value)) DownloadNotification(value);
    }
}

void ServerNotificationCenter::DownloadNotification(const std::string& id) {
    // The file name doubles as the check of the id; without one, no address is built.
    const auto fileName = ActionFileName(id);
    if (!fileName) {
        LogError("refused notification id \"" + id + "\"");
        return;
    }
    const std::string address = serverURL_ + "/" + EscapePathSegment(id);
    const std::string path = CachePath(*fileName);
    std::weak_ptr<ServerNotificationCenter*> weak = self_;
    Network::DownloadFile::LoadWithEtag(address, path, [weak, id, address, path](Status status) {
        const auto self = weak.lock();
        if (!self || !*self) return;
        // Unlike the list, an unchanged message document is not read again.
        if (status == Status::NotModified) return;
        if (status == Status::Complete) return (*self)->LoadDownloadedNotification(id, path);
        LogError(std::string("can't load notification from server ") + StatusName(status) + "\n" + address + "\n" +
                 path);
    });
}

void ServerNotificationCenter::LoadDownloadedNotification(const std::string& id, const std::string& path) {
    const auto read = ReadObject(path);
    if (!read) return;
    const Json& root = *read;
    // The seen list is consulted again at this point, as it may have grown while the download ran.
    auto parsed = ParseNotification(root, alreadySeenNotifications_, ServiceInitializer::Instance<Apps::AppIds>());
    if (parsed.error) {
        LogError("can't parse notification " + *parsed.error + " in " + path);
        return;
    }
    // A document stands for the id it was listed under, whatever it says of itself.
    if (!parsed.notification || parsed.notification->identifier != id || IsLoaded(id)) return;
    notifications_.push_back(std::move(*parsed.notification));
    // Saved at once, so the message and its counts do not depend on a later trigger to reach the
    // disk.
    SaveNotifications();
}

// ---- showing

bool ServerNotificationCenter::TryShowAlert(const std::string& identifier, const NotificationAction& handler) {
    if (alreadyShow_) return false;
    const Notification* chosen = nullptr;
    bool counted = false;
    // The loop goes on after a message is chosen, so that every message waiting for this trigger
    // counts the hit. If several are due, the first in the list is taken.
    for (auto& n : notifications_) {
        const auto action = std::find_if(n.actions.begin(), n.actions.end(),
                                         [&identifier](const ClientAction& a) { return a.name == identifier; });
        if (action == n.actions.end()) continue;
        action->currentAttemptCount += 1;
        counted = true;
        // With a count of 3 the message is due at the third hit and stays due at later ones, so
        // one that had to wait behind another is not lost. Counts of 0 and 1 are both due at the
        // first hit.
        if (action->currentAttemptCount >= action->attemptCount && !chosen) chosen = &n;
    }
    // Hits are saved even when nothing is shown or no handler was given.
    if (counted) SaveNotifications();
    if (!chosen || !handler) return false;
    // A copy, because the handler may report a button before it returns; Answered then erases the
    // element that chosen points to.
    const Notification shown = *chosen;
    std::weak_ptr<ServerNotificationCenter*> weak = self_;
    const std::string id = shown.identifier;
    // Recorded before the message is shown: if the app ends while it is open, the next start finds
    // the id in the seen list and does not load the message again.
    UpdateAlreadySeenNotifications(id);
    // Title and text are localized here, while the button titles are passed on as the document
    // gave them.
    handler(identifier, Localization::Localize(shown.title), Localization::Localize(shown.text), shown.okTitle,
            shown.cancelTitle, [weak, id](const std::string& button) {
                const auto self = weak.lock();
                if (self && *self) (*self)->Answered(id, button);
            });
    return true;
}

void ServerNotificationCenter::Answered(const std::string& id, const std::string& button) {
    const auto it = std::find_if(notifications_.begin(), notifications_.end(),
                                 [&id](const Notification& n) { return n.identifier == id; });
    // A second answer for the same message ends here, since the first one removed it.
    if (it == notifications_.end()) return;
    // Copied because the calls below may run code that changes the list, which would invalidate
    // the iterator.
    const Notification n = *it;
    // Any other button text counts as a refusal: nothing is opened, but the message is still
    // removed.
    if (button == ButtonOk) {
        Metrics::Analytics::LogEvent("ServerNotification", "OpenURL", {{"URL", n.okAction}});
        const auto* apps = ServiceInitializer::Instance<Apps::AppIds>();
        // An app is looked up only if parsing recognized the address as a market page. If that
        // finds no app, or one without a bundle identifier, the plain address is opened.
        const auto app = apps && n.appTitle ? apps->AppByName(*n.appTitle) : std::nullopt;
        if (app && !app->BundleIdentifier.empty()) {
            // The id travels along as a tag, for example "sn-42" for the message 42.
            Market::OpenMarket(app->Name, true, AppIdentifier::ApplicationIdentifier(), "sn-" + id, false);
        } else if (auto* links = OpenURLManager::Instance()) {
            // Only the link manager's allowed schemes open; anything else is logged there.
            links->OpenURL(n.okAction);
        }
    }
    // Set for either button. From now on TryShowAlert returns before its loop, so triggers are no
    // longer counted either.
    alreadyShow_ = true;
    notifications_.erase(std::find_if(notifications_.begin(), notifications_.end(),
                                      [&id](const Notification& x) { return x.identifier == id; }));
    SaveNotifications();
}

} // namespace Morvane::Service
