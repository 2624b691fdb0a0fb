/*
 * Schedules and cancels local notifications through the platform, keeps a JSON record of them, and
 * hands responses and remote pushes to listeners. RegisterForNotifications opens the way: it loads
 * the record, asks for permission and lets the push part start once the SDK's dependencies are
 * resolved. A wanted set is compared with the record by content, so unchanged reminders keep their
 * ids. Received entries pass through two pools that do not depend on an instance and wait there
 * for a listener. Permission can change while the app is away, so pause and resume both read it
 * again.
 */
#include "common/NotificationScript.h"
#include "platform/Core/JsonReader.h"

#include "common/Analytics/Analytics.h"
#include "common/Initializer/Containers/AnalyticsSdkInitializer.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/OpenURLManager.h"
#include "common/ThirdPartyKeys.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Time/Clock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unordered_map>

namespace Morvane {
namespace {

using Engine::Sdk::LocalNotifications;
using Notification::LocalNotification;
using Status = LocalNotifications::PermissionStatus;

// A function-local static, so it exists from first use and outlives the component: an entry
// accepted before there is an instance or a listener waits here. TakeOldest removes from the
// front, which makes the vector a queue.
std::vector<NotificationEventArgs>& LocalPool() {
    static std::vector<NotificationEventArgs> pool;
    return pool;
}

std::vector<NotificationEventArgs>& RemotePool() {
    static std::vector<NotificationEventArgs> pool;
    return pool;
}

bool IsAllowed() { return LocalNotifications::GetPermissionStatus() == Status::Allowed; }

// Starts from an explicit object so that an empty map gives "{}"; a default value would dump as
// "null", which NotificationEventArgs::FromJson would not take as a dictionary.
std::string UserInfoJson(const LocalNotification::UserInfoMap& userInfo) {
    Json object = Json::object();
    for (auto& [key, value] : userInfo) object[key] = value;
    return object.dump();
}

// A temporary file renamed over the old one: a crash mid-write keeps the
// previous record whole, so the platform's notifications stay known.
bool WriteReplacing(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // Tested after the flush, since buffered text can fail only when it is really written. The
        // end of the block then closes the file before the rename.
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    return !ec;
}

} // namespace

NotificationEventArgs NotificationEventArgs::FromJson(const std::string& text) {
    NotificationEventArgs args;
    args.Json = text;
    // Text that is not a JSON object leaves dict empty, while Json keeps the raw text for
    // listeners. Morvane::Json is spelled out because the member Json hides the type name here.
    auto parsed = Engine::JsonReader::ParseOrDiscarded<Morvane::Json>(text, "the notification");
    if (parsed.is_object()) args.dict = std::move(parsed);
    return args;
}

NotificationEventArgs NotificationEventArgs::FromDictionary(const Morvane::Json& dictionary) {
    NotificationEventArgs args;
    if (dictionary.is_object()) args.dict = dictionary;
    args.Json = dictionary.dump(-1, ' ', false, Morvane::Json::error_handler_t::replace);
    return args;
}

NotificationScript::NotificationScript() = default;
NotificationScript::~NotificationScript() = default;

// Registers at start only when permission is already there, so the system dialog does not appear
// at this point; RequestPermission is reached only while the status is still NotRequested.
void NotificationScript::Awake() {
    if (IsRegisteredNotifications()) RegisterForNotifications();
}

void NotificationScript::OnEnable() {
    auto* sdk = ServiceInitializer::Instance<Initializer::AnalyticsSdkInitializer>();
    if (!sdk) return;
    // The subscription number means something only to the object that gave it, so that object is
    // remembered and OnDisable compares it before unsubscribing.
    resolvedSource_ = sdk;
    resolvedSubscription_ = sdk->DependenciesResolved().Subscribe([] {
        if (HasInstance())
            if (auto* self = Instance()) self->InitKestrelNotification();
    });
}

void NotificationScript::OnDisable() {
    auto* sdk = ServiceInitializer::Instance<Initializer::AnalyticsSdkInitializer>();
    if (sdk && sdk == resolvedSource_) sdk->DependenciesResolved().Unsubscribe(resolvedSubscription_);
    resolvedSource_ = nullptr;
}

void NotificationScript::OnApplicationPause(bool paused) {
    if (paused) {
        UpdateRegisterNotifications(true);
        return;
    }
    StartRoutine(WaitForResponse(false));
    CheckLastRespondedLocalNotification();
    UpdateRegisterNotifications(false);
}

void NotificationScript::OnDestroy() {
    if (tokenSubscription_) Engine::Sdk::Push::RemoveTokenReceived(tokenSubscription_);
    if (messageSubscription_) Engine::Sdk::Push::RemoveMessageReceived(messageSubscription_);
    if (arrivedSubscription_) LocalNotifications::RemoveArrivedListener(arrivedSubscription_);
    arrivedSubscription_ = 0;
    OnRegisterNotificationStateChanged.Clear();
    Singleton<NotificationScript>::OnDestroy();
}

// --- permission and registration -------------------------------------------

bool NotificationScript::IsRegisteredNotifications() {
    if (!isRegisteredNotifications_) isRegisteredNotifications_ = IsAllowed();
    return *isRegisteredNotifications_;
}

bool NotificationScript::IsAskedForRegistration() const {
    return LocalNotifications::GetPermissionStatus() != Status::NotRequested;
}

void NotificationScript::IsAskedForRegistration(bool value) {
    isAskedForRegistration_ = value;
    PlayerPrefsEx::SetBool(IsAskedForRegistrationKey, value);
    OnRegisterNotificationStateChanged.Raise();
}

// Runs once per instance. The flag is set first because InitKestrelNotification does nothing
// without it. When permission was refused earlier no dialog is requested, yet the listener, the
// record and, if the SDK is ready, the push part are still set up.
void NotificationScript::RegisterForNotifications() {
    if (isRegisterFunctionCalled_) return;
    isRegisterFunctionCalled_ = true;
    arrivedSubscription_ = LocalNotifications::AddArrivedListener([](int id) {
        if (HasInstance())
            if (auto* self = Instance()) self->OnNotificationArrived(id);
    });
    InitLocalNotificationsData();
    if (LocalNotifications::GetPermissionStatus() == Status::NotRequested) LocalNotifications::RequestPermission();
    IsAskedForRegistration(true);
    Engine::Debug::Log("Register for notifications");
    InitKestrelNotification();
    CheckLastRespondedLocalNotification();
}

bool NotificationScript::HasExactTimePermission() const { return LocalNotifications::UsesExactScheduling(); }

void NotificationScript::RequestExactTimePermission() { LocalNotifications::RequestExactScheduling(); }

void NotificationScript::UpdateRegisterNotifications(bool isPaused) {
    // Kept as an optional so that the first reading counts as a change: no value before, then true
    // or false, raises the event, whereas true followed by true returns early. CheckPermissions
    // runs in both cases, because the server may still lack the token although the permission is
    // the same.
    const std::optional<bool> before = isRegisteredNotifications_;
    isRegisteredNotifications_ = IsAllowed();
    CheckPermissions(isPaused);
    if (before && *before == *isRegisteredNotifications_) return;
    if (*isRegisteredNotifications_) IsAskedForRegistration(true);
    OnRegisterNotificationStateChanged.Raise();
}

void NotificationScript::CheckPermissions(bool isPaused) {
    if (!isPaused) CheckKestrelPermissions(isPaused);
    if (IsAllowed() && !PlayerPrefsEx::GetBool(IsAskedExactSchedulingKey, false) &&
        !LocalNotifications::UsesExactScheduling()) {
        // Stored before the request, so the user is asked once: a resume after the request finds
        // the key set and skips this branch.
        PlayerPrefsEx::SetBool(IsAskedExactSchedulingKey, true);
        LocalNotifications::RequestExactScheduling();
    }
}

// Polls every 0.1 seconds and updates as soon as permission is there, otherwise once at the end.
// The timer is raised before each wait, so after twenty waits it stands at about 2; the small
// margin in the comparison covers the rounding of adding 0.1 repeatedly.
Engine::Routine NotificationScript::WaitForResponse(bool isPaused) {
    double timer = 0;
    while (true) {
        timer += 0.1;
        if (IsAllowed()) {
            Engine::Debug::Log("WaitForResponse.UpdateRegisterNotifications");
            UpdateRegisterNotifications(isPaused);
            co_return;
        }
        co_await Engine::WaitForSeconds(0.1);
        // The answer to the system dialog comes within these two seconds or not at all.
        if (timer >= 2 - 1e-9) {
            UpdateRegisterNotifications(isPaused);
            co_return;
        }
    }
}

// --- local notifications ---------------------------------------------------

std::string NotificationScript::CombineLocalNotificationsPath() {
    return Engine::Application::persistentDataPath() + "/" + FileName;
}

std::optional<NotificationScript::TimePoint> NotificationScript::FireDateFromJd(double jdUtc) {
    if (!ConvertJDToUTC) {
        Engine::Debug::LogError("NotificationScript.LocalNotification.FireDateFromJd: ConvertJDToUTC is null");
        return std::nullopt;
    }
    return ConvertJDToUTC(jdUtc);
}

std::string NotificationScript::ToString(const LocalNotification& n) {
    const auto& d = n.FireDate;
    char date[40];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", d.Year(), d.Month(), d.Day(), d.Hour(),
                  d.Minute(), d.Second());
    return "LocalNotification: " + std::to_string(n.Id) + "\nDate: " + date + "\ntitle: " + n.Title +
           "\nbody: " + n.AlertBody + "\nuserInfo: " + UserInfoJson(n.UserInfo);
}

// Reads one record entry and gives none when the id is not an integer, the body is missing or
// empty, or no fire time can be derived. A "jd" overrides "fireDateTicks", but ticks that are
// present and out of range reject the entry before "jd" is looked at.
std::optional<LocalNotification> NotificationScript::FromJson(const Morvane::Json& e) {
    if (!e.is_object()) return std::nullopt;
    const auto id = e.find("id");
    const auto body = e.find("alertBody");
    if (id == e.end() || !id->is_number_integer() || body == e.end() || !body->is_string() ||
        body->get<std::string>().empty())
        return std::nullopt;
    std::optional<Astronomy::CalendarTime> fire;
    if (auto t = e.find("fireDateTicks"); t != e.end() && t->is_number_integer()) {
        // A number above INT64_MAX would wrap in a signed read, so it becomes -1, which
        // UtcFromTicks refuses. A valid value is divided by 10000: 25000 ticks are 2 ms after the
        // start of year 1.
        const int64_t ticks =
            t->is_number_unsigned() && t->get<uint64_t>() > uint64_t(INT64_MAX) ? -1 : t->get<int64_t>();
        fire = LocalNotification::UtcFromTicks(ticks);
        if (!fire) {
            Engine::Debug::LogError("NotificationScript.UtcDateTimeFromTicks: error: " + t->dump() +
                                    " ticks are outside the range of a date-time");
            return std::nullopt;
        }
    }
    // A "jd" without a decimal point parses as an integer and does not count.
    if (auto jd = e.find("jd"); jd != e.end() && jd->is_number_float()) {
        const auto when = FireDateFromJd(jd->get<double>());
        if (!when) return std::nullopt;
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
        fire = Astronomy::CalendarTime::FromUnixMs(ms, Astronomy::DateTimeKind::Utc);
    }
    if (!fire) return std::nullopt;
    LocalNotification n(static_cast<int>(id->get<int64_t>()), *fire, body->get<std::string>(), "");
    if (auto t = e.find("title"); t != e.end() && t->is_string()) n.Title = t->get<std::string>();
    if (auto u = e.find("userInfoJson"); u != e.end() && u->is_string()) {
        auto info = Engine::JsonReader::ParseOrDiscarded<Morvane::Json>(u->get<std::string>(), "userInfoJson");
        if (info.is_object())
            for (auto& [key, value] : info.items())
                // A stored null reads as "", as a missing text does.
                n.UserInfo[key] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    }
    return n;
}

// Only ticks are written, so an entry read with "jd" is stored by its fire time from the next save
// on. The user info becomes JSON text inside a string, the form FromJson parses again.
Morvane::Json NotificationScript::ToJson(const LocalNotification& n) {
    Morvane::Json j;
    j["id"] = n.Id;
    j["fireDateTicks"] = n.FireDateTicks();
    j["alertBody"] = n.AlertBody;
    j["title"] = n.Title;
    j["userInfoJson"] = UserInfoJson(n.UserInfo);
    return j;
}

void NotificationScript::InitLocalNotificationsData() {
    if (idToLocalNotification_) return;
    LoadLocalNotifications();
    RegisterChannels();
    if (!localNotificationId_) {
        localNotificationId_ = PlayerPrefsEx::GetInt(LocalNotificationIdKey, 0);
        PlayerPrefsEx::SetInt(LocalNotificationIdKey, *localNotificationId_);
        PlayerPrefsEx::Save();
    }
    Engine::Debug::Log(
        "NotificationScript.InitLocalNotificationsData: " + std::to_string(idToLocalNotification_->size()) +
        " id: " + std::to_string(*localNotificationId_));
}

void NotificationScript::LoadLocalNotifications() {
    // Engaged before anything can fail: a missing, unreadable or malformed file leaves an empty
    // list, which Known and SaveLocalNotifications can then dereference. It also marks the loading
    // as done for InitLocalNotificationsData.
    idToLocalNotification_.emplace();
    const std::string path = CombineLocalNotificationsPath();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec) Engine::Debug::LogError("NotificationScript.FileExists: error: " + ec.message() + " " + path);
    if (!exists || ec) return;
    const auto text = Utils::ReadAllTextSafe(path);
    if (!text || text->empty()) return;
    const auto root = Engine::JsonReader::ParseOrDiscarded<Morvane::Json>(*text, path);
    if (!root.is_array()) return;
    for (auto& element : root) {
        auto n = FromJson(element);
        if (!n) continue;
        // For a repeated id the later entry wins but keeps the earlier one's place, so ids stay
        // unique in the list.
        if (auto* known = Known(n->Id)) *known = std::move(*n);
        else idToLocalNotification_->push_back(std::move(*n));
        localNotificationsListNeedsUpdate_ = true;
    }
}

void NotificationScript::SaveLocalNotifications() {
    // Entries whose time has come, including exactly now, leave the record here; the platform is
    // not told. Pruning happens on a save and not on a read, so a list fetched between saves can
    // still hold reminders whose time has passed.
    const int64_t now = Engine::Clock::UtcNowMs();
    Morvane::Json out = Morvane::Json::array();
    auto& known = *idToLocalNotification_;
    const auto before = known.size();
    std::erase_if(known, [now](const LocalNotification& n) { return n.FireDate.UnixMs() <= now; });
    if (known.size() != before) localNotificationsListNeedsUpdate_ = true;
    for (auto& n : known) out.push_back(ToJson(n));
    const std::string path = CombineLocalNotificationsPath();
    if (!WriteReplacing(path, out.dump()))
        Engine::Debug::LogError("NotificationScript.SaveLocalNotifications: cannot write " + path);
}

void NotificationScript::RegisterChannels() {
    if (isChannelsRegistered_) return;
    isChannelsRegistered_ = true;
    for (auto& c : LocalNotifications::GetChannels()) androidChannels_[c.Id] = c;
    for (auto& name : NotificationSoundNames::Names) {
        LocalNotification::UserInfoMap info{{"sound_name", name}};
        GetOrCreateNotificationChannel(&info);
    }
}

// Finds a channel by sound: the directory and the last extension are dropped, so "sounds/bell.wav"
// gives the key "bell" and the id is the application identifier, "-" and "bell". Without a sound
// name the key is MainChannelId. A cached channel with the same key and sound is returned as it
// is, so the name and description in the user info count only when a channel is made.
NotificationScript::Channel
NotificationScript::GetOrCreateNotificationChannel(const LocalNotification::UserInfoMap* userInfo) {
    const auto text = [userInfo](const char* key) -> std::optional<std::string> {
        if (!userInfo) return std::nullopt;
        auto it = userInfo->find(key);
        return it == userInfo->end() ? std::nullopt : std::optional(it->second);
    };
    std::optional<std::string> sound = text("sound_name");
    if (sound && !sound->empty()) sound = std::filesystem::path(*sound).stem().string();
    const std::string key = sound && !sound->empty() ? *sound : MainChannelId;
    if (auto it = androidChannels_.find(key); it != androidChannels_.end()) {
        if (it->second.SoundName == sound) return it->second;
        LocalNotifications::DeleteChannel(it->second.Id);
    }
    Channel c;
    c.Id = Engine::Application::identifier() + "-" + key;
    c.Name = text("channel_name").value_or("General");
    c.Description = text("channel_description").value_or("General");
    c.Importance = 4;
    c.LockScreenVisibility = 0;
    c.SoundName = sound;
    LocalNotifications::RegisterChannel(c);
    androidChannels_[key] = c;
    return c;
}

// Ids run from 1 to kLastId and then begin again: 0 gives 1, 7 gives 8 and kLastId gives 1. The
// number is saved at once, so the next run continues after it.
int NotificationScript::NextLocalNotificationId() {
    const int last = localNotificationId_.value_or(0);
    localNotificationId_ = last >= 1 && last < kLastId ? last + 1 : 1;
    PlayerPrefsEx::SetInt(LocalNotificationIdKey, *localNotificationId_);
    PlayerPrefsEx::Save();
    return *localNotificationId_;
}

// The pointer leads into the vector and holds only until the next push_back or erase. The record
// must be loaded first, because the optional is dereferenced here.
NotificationScript::LocalNotification* NotificationScript::Known(int id) {
    auto& known = *idToLocalNotification_;
    auto it = std::find_if(known.begin(), known.end(), [id](auto& n) { return n.Id == id; });
    return it == known.end() ? nullptr : &*it;
}

// Returns a cached copy, renewed only when the record has changed. Edits to the record do not
// disturb a caller walking it, but the next call after a change replaces its contents.
const std::vector<NotificationScript::LocalNotification>& NotificationScript::ScheduledLocalNotifications() {
    InitLocalNotificationsData();
    if (localNotificationsListNeedsUpdate_) {
        localNotifications_ = *idToLocalNotification_;
        localNotificationsListNeedsUpdate_ = false;
    }
    return localNotifications_;
}

std::optional<NotificationScript::LocalNotification> NotificationScript::GetScheduledLocalNotification(int id) {
    InitLocalNotificationsData();
    auto* n = Known(id);
    return n ? std::optional(*n) : std::nullopt;
}

void NotificationScript::ScheduleLocalNotifications(std::vector<LocalNotification>& notifications) {
    CancelAndScheduleLocalNotifications(nullptr, &notifications, false);
}

void NotificationScript::CancelLocalNotifications(const std::vector<LocalNotification>& notifications) {
    CancelAndScheduleLocalNotifications(&notifications, nullptr, false);
}

// Chooses what to cancel and schedule, cancels, then schedules, and saves once if anything
// changed. Unless forced, a reminder whose content is already recorded is left alone. With id 5
// holding content A, a call that cancels 5 and schedules A and B keeps 5, gives A the id 5, and
// sends only B.
void NotificationScript::CancelAndScheduleLocalNotifications(
    const std::vector<LocalNotification>* notificationsToCancel,
    std::vector<LocalNotification>* notificationsToSchedule, bool force) {
    InitLocalNotificationsData();
    using Identity = LocalNotification::ValuesIdentity;
    std::vector<const LocalNotification*> cancel;
    std::vector<LocalNotification*> schedule;
    if (force) {
        if (notificationsToCancel)
            for (auto& n : *notificationsToCancel) cancel.push_back(&n);
        if (notificationsToSchedule)
            for (auto& n : *notificationsToSchedule) schedule.push_back(&n);
    } else {
        // Wanted content in first-seen order; a later equal one takes the place.
        std::unordered_map<Identity, std::size_t, Identity::Hash> wantedIndex;
        // Holds pointers into the caller's list, so the ids set further down reach the caller. For
        // contents A, B, A the result is the third element, then the second; the first is passed
        // over and its id stays as it was.
        std::vector<std::pair<Identity, LocalNotification*>> wanted;
        if (notificationsToSchedule)
            for (auto& n : *notificationsToSchedule) {
                Identity identity = n.Identity();
                auto [it, added] = wantedIndex.try_emplace(identity, wanted.size());
                if (added) wanted.emplace_back(std::move(identity), &n);
                else wanted[it->second].second = &n;
            }
        if (notificationsToCancel)
            for (auto& n : *notificationsToCancel) {
                // Judged by the recorded content under that id, not by the passed copy, which may
                // differ.
                const auto* known = Known(n.Id);
                if (known && !wantedIndex.contains(known->Identity())) cancel.push_back(&n);
            }
        if (!wanted.empty()) {
            // Maps content to id; when several recorded entries are equal, try_emplace keeps the
            // first one's id.
            std::unordered_map<Identity, int, Identity::Hash> knownIds;
            for (auto& n : ScheduledLocalNotifications()) knownIds.try_emplace(n.Identity(), n.Id);
            for (auto& [identity, n] : wanted) {
                if (auto it = knownIds.find(identity); it != knownIds.end()) n->Id = it->second;
                else schedule.push_back(n);
            }
        }
    }
    bool changed = false;
    for (const auto* n : cancel) {
        const int id = n->Id;
        if (!Known(id)) continue;
        CancelLocalNotificationImplementation(id);
        std::erase_if(*idToLocalNotification_, [id](auto& k) { return k.Id == id; });
        changed = true;
    }
    for (auto* n : schedule) {
        // An id already in the record is left as it is: a forced change of id 3 needs 3 in the
        // cancel list too, so that it is gone by now. An id of 1 or more that is not recorded is
        // used unchanged.
        if (n->Id >= 1 && Known(n->Id)) continue;
        if (n->Id < 1) n->Id = NextLocalNotificationId();
        // What the platform refused is not scheduled: keeping it would hide it from the next refresh.
        if (!ScheduleLocalNotificationImplementation(*n)) continue;
        idToLocalNotification_->push_back(*n);
        changed = true;
    }
    if (changed) {
        localNotificationsListNeedsUpdate_ = true;
        SaveLocalNotifications();
    }
}

bool NotificationScript::ScheduleLocalNotificationImplementation(const LocalNotification& n) {
    const Channel channel = GetOrCreateNotificationChannel(&n.UserInfo);
    LocalNotifications::Notification platform;
    platform.Title = n.Title;
    platform.Text = n.AlertBody;
    platform.SmallIcon = "icon_small";
    platform.LargeIcon = "icon_large";
    platform.FireTimeUtcMs = n.FireDate.UnixMs();
    platform.AutoCancel = true;
    // CheckLastRespondedLocalNotification reads IntentData from the last intent and pools it, so
    // the user info travels in this field.
    platform.IntentData = UserInfoJson(n.UserInfo);
    if (LocalNotifications::Send(n.Id, platform, channel.Id)) return true;
    Engine::Debug::LogError("NotificationScript.ScheduleLocalNotificationImplementation: the platform refused " +
                            std::to_string(n.Id));
    return false;
}

void NotificationScript::CancelLocalNotificationImplementation(int id) { LocalNotifications::Cancel(id); }

// --- receiving -------------------------------------------------------------

int NotificationScript::OnLocalNotificationReceived(Handler handler) {
    Engine::Debug::Log("NotificationScript.OnLocalNotificationReceived.Add");
    const int id = localReceived_.Subscribe(std::move(handler));
    ResendLocalNotifications();
    return id;
}

int NotificationScript::OnRemoteNotificationReceived(Handler handler) {
    Engine::Debug::Log("NotificationScript.OnRemoteNotificationReceived.Add");
    const int id = remoteReceived_.Subscribe(std::move(handler));
    ResendRemoteNotifications();
    return id;
}

void NotificationScript::OnLocalPushAccepted(const std::string& json) {
    const bool exists = HasInstance();
    Engine::Debug::Log(std::string("NotificationScript.OnLocalPushAccepted: ") + (exists ? "True" : "False"));
    LocalPool().push_back(NotificationEventArgs::FromJson(json));
    if (exists)
        if (auto* self = Instance()) self->ResendLocalNotifications();
}

void NotificationScript::OnRemotePushAccepted(const Morvane::Json& dictionary) {
    // The dictionary is captured by value because the work may run after this call has returned.
    // The remote pool is filled only inside that work, never on the calling thread directly.
    Dispatcher::Add([dictionary] {
        const bool exists = HasInstance();
        Engine::Debug::Log(std::string("NotificationScript.OnRemotePushAccepted: ") + (exists ? "True" : "False"));
        RemotePool().push_back(NotificationEventArgs::FromDictionary(dictionary));
        if (exists)
            if (auto* self = Instance()) self->ResendRemoteNotifications();
    });
}

namespace {

// The oldest waiting entry, once someone listens; logs under `operation`.
template <class E>
std::optional<NotificationEventArgs> TakeOldest(std::vector<NotificationEventArgs>& pool, const E& event,
                                                const char* operation) {
    Engine::Debug::Log(std::string("NotificationScript.") + operation + ": " +
                       (event.HasListeners() ? "False" : "True") + " count: " + std::to_string(pool.size()));
    if (!event.HasListeners() || pool.empty()) return std::nullopt;
    // Taken out before the event is raised, so a handler that leads back here gets the next entry
    // and not the same one.
    NotificationEventArgs first = std::move(pool.front());
    pool.erase(pool.begin());
    return first;
}

} // namespace

// One call delivers at most one entry. Others wait for the next call, which comes with a new
// subscription or a newly accepted push.
void NotificationScript::ResendLocalNotifications() {
    auto first = TakeOldest(LocalPool(), localReceived_, "ResendLocalNotifications");
    if (!first) return;
    Engine::Debug::Log("NotificationScript.ResendLocalNotifications.Send");
    localReceived_.Raise(this, *first);
}

void NotificationScript::ResendRemoteNotifications() {
    auto first = TakeOldest(RemotePool(), remoteReceived_, "ResendRemoteNotifications");
    if (!first) return;
    Engine::Debug::Log("NotificationScript.ResendRemoteNotifications.Send: " + ForLog(first->Json));
    if (!ProcessKestrelRemotePush(*first)) remoteReceived_.Raise(this, *first);
}

bool NotificationScript::CheckLastRespondedLocalNotification() {
    const auto intent = LocalNotifications::GetLastIntent();
    // The last intent is read on registration, on resume and by the foreground wait; the stored id
    // keeps one response from being delivered again.
    if (!intent || intent->Id == lastRespondedIdentifier_) return false;
    lastRespondedIdentifier_ = intent->Id;
    OnLocalPushAccepted(intent->IntentData.empty() ? "{}" : intent->IntentData);
    return true;
}

void NotificationScript::OnNotificationArrived(int /*id*/) {
    if (foregroundWait_) StopRoutine(*foregroundWait_);
    foregroundWait_ = StartRoutine(WaitResponseInForeground());
}

// Looks for a response about every 0.1 seconds for some 7 seconds, so a tap is noticed even if the
// app sees no pause and resume. A newer arrival stops this wait and starts a full one.
Engine::Routine NotificationScript::WaitResponseInForeground() {
    constexpr double kTimeToWaitRespondOnReceivedNotification = 7;
    double waited = 0;
    while (waited < kTimeToWaitRespondOnReceivedNotification) {
        waited += 0.1;
        if (CheckLastRespondedLocalNotification()) break;
        co_await Engine::WaitForSeconds(0.1);
    }
    foregroundWait_.reset();
}

// --- push ------------------------------------------------------------------

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The url is taken by value because the coroutine frame outlives the caller's string, and the
// manager is looked up only after the wait, when it is needed.
Engine::Routine OpenLaunchURLLater(std::string url) {
    co_await Engine::WaitForSecondsRealtime(0.5);
    if (auto* urls = OpenURLManager::Instance()) urls->OpenURL(url, true);
}

} // namespace

bool NotificationScript::HasSentToken() { return PlayerPrefsEx::GetBool(HasSentTokenKey, false); }

void NotificationScript::HasSentToken(bool value) {
    PlayerPrefsEx::SetBool(HasSentTokenKey, value);
    PlayerPrefsEx::Save();
}

// Called both when registration runs and when the SDK reports its dependencies resolved. Either
// order works, since the call that finds both conditions met does the work and pushInitialized_
// stops later ones.
void NotificationScript::InitKestrelNotification() {
    if (!isRegisterFunctionCalled_ || pushInitialized_) return;
    auto* sdk = ServiceInitializer::Instance<Initializer::AnalyticsSdkInitializer>();
    if (!sdk || !sdk->IsDependenciesResolved()) return;
    pushInitialized_ = true;
    // The SDK calls from its own thread; the work is done on the main thread.
    tokenSubscription_ = Engine::Sdk::Push::AddTokenReceived([](const std::string& token) {
        Dispatcher::Add([token] {
            if (HasInstance())
                if (auto* self = Instance()) self->KestrelMessaging_TokenReceived(token);
        });
    });
    messageSubscription_ = Engine::Sdk::Push::AddMessageReceived([](const Engine::Sdk::Push::Message& message) {
        Dispatcher::Add([message] {
            if (HasInstance())
                if (auto* self = Instance()) self->KestrelMessaging_MessageReceived(message);
        });
    });
    if (CreatePushService) pushNotificationService_ = CreatePushService();
    IsAskedForRegistration(true);
}

void NotificationScript::KestrelMessaging_TokenReceived(const std::string& token) {
    Engine::Debug::Log("NotificationScript.KestrelMessaging_TokenReceived: ");
    Engine::Sdk::Push::SubscribeAsync("All");
    Engine::Sdk::Push::SubscribeAsync("Android");
    KestrelMessagingTokenReceived(token);
}

void NotificationScript::KestrelMessagingTokenReceived(const std::string& token) {
    Engine::Debug::Log("NotificationScript.KestrelMessagingTokenReceived: ");
    deviceToken_ = token;
    // A new token is sent although HasSentToken may be set for an earlier one. While that request
    // is open, sendingServerRequest_ keeps the update on the next line from sending it twice.
    // Without permission the token is only kept, for CheckKestrelPermissions to send later.
    if (IsAllowed()) SendPushToken(token);
    UpdateRegisterNotifications(false);
}

void NotificationScript::IOSDeviceToken(const std::string& token) {
    if (!token.empty()) KestrelMessaging_DeviceTokenReceived(token);
}

void NotificationScript::SubscribeKestrelTopic(const std::string& topic) { Engine::Sdk::Push::SubscribeAsync(topic); }

void NotificationScript::UnsubscribeKestrelTopic(const std::string& topic) {
    Engine::Sdk::Push::UnsubscribeAsync(topic);
}

void NotificationScript::SendPushToken(const std::string& token) {
    if (!pushNotificationService_) return;
    sendingServerRequest_ = true;
    // The answer may come after the component is gone: the stored flag is written anyway, the
    // member only if an instance exists. A failure just ends the request; with HasSentToken still
    // false, the next check sends again.
    pushNotificationService_->SavePushSubscriptionInput(token, [](bool succeeded) {
        if (succeeded) HasSentToken(true);
        if (HasInstance())
            if (auto* self = Instance()) self->sendingServerRequest_ = false;
    });
}

// Brings the server in line with the permission. Not allowed but sent: the subscription is removed
// and, on success, the flag cleared. Allowed, with a token and nothing sent: the token goes out.
// In the other cases nothing is done, and while a request is open the decision waits for a later
// call.
void NotificationScript::CheckKestrelPermissions(bool isPause) {
    if (isPause || !pushNotificationService_) return;
    const bool allowed = IsAllowed();
    Engine::Debug::Log(std::string("NotificationScript.CheckKestrelPermissions: register: ") + TrueFalse(allowed) +
                       ", hasSent: " + TrueFalse(HasSentToken()) + ", received: " + TrueFalse(!deviceToken_.empty()));
    if (sendingServerRequest_) return;
    if (!allowed && HasSentToken()) {
        sendingServerRequest_ = true;
        pushNotificationService_->RemovePushSubscriptionPayload([](bool succeeded) {
            if (succeeded) HasSentToken(false);
            if (HasInstance())
                if (auto* self = Instance()) self->sendingServerRequest_ = false;
        });
    } else if (allowed && !deviceToken_.empty() && !HasSentToken()) {
        SendPushToken(deviceToken_);
    }
}

Morvane::Json NotificationScript::FlatUserInfo(const std::map<std::string, std::string>& data) {
    Morvane::Json info = Morvane::Json::object();
    if (auto mt = data.find("mtData"); mt != data.end()) {
        auto parsed = Engine::JsonReader::ParseOrDiscarded<Morvane::Json>(mt->second, "mtData");
        if (parsed.is_object())
            for (auto& [key, value] : parsed.items()) info[key] = value;
    }
    // Copied last, so the message's own values win: mtData {"id":"a","x":1} beside an id of "b"
    // gives id "b" and x 1.
    for (const char* key : {"id", "launchURL"})
        if (auto it = data.find(key); it != data.end()) info[key] = it->second;
    return info;
}

// The text counterpart of FlatUserInfo: values that are not strings become "", so {"x":1} gives an
// empty x. Entries already in the target stay unless a key repeats. An exception while parsing is
// logged and also skips the two keys copied last.
void NotificationScript::FlatTextUserInfo(const TextInfo& source, TextInfo& target, const char* logPrefix) {
    try {
        if (auto mt = source.find("mtData"); mt != source.end()) {
            const auto parsed = Engine::JsonReader::ParseOrThrow<Morvane::Json>(mt->second, "mtData");
            if (parsed.is_object())
                for (auto& [key, value] : parsed.items())
                    target[key] = value.is_string() ? value.get<std::string>() : "";
        }
        for (const char* key : {"id", "launchURL"})
            if (auto it = source.find(key); it != source.end()) target[key] = it->second;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(logPrefix) + ForLog(e.what()));
    }
}

void NotificationScript::ParseCustomUserInfo(const TextInfo& source, TextInfo& target) {
    FlatTextUserInfo(source, target, "NotificationScript.ParseCustomUserInfo: error: ");
}

void NotificationScript::ParseRespondUserInfo(const TextInfo& source, TextInfo& target) {
    if (source.count(IsRemoteKey)) {
        target = source;
        return;
    }
    FlatTextUserInfo(source, target, "NotificationScript.OnIOSNotificationResponded: error: ");
}

// Every message leaves an analytics event, but only one that has data and is not of the three
// types tested near the end goes on to the pool and the listeners.
void NotificationScript::KestrelMessaging_MessageReceived(const Engine::Sdk::Push::Message& message) {
    Engine::Debug::Log("NotificationScript.KestrelMessaging_MessageReceived: " + ForLog(message.MessageId) +
                       ", type: " + ForLog(message.MessageType) + ", opened: " + TrueFalse(message.NotificationOpened));
    Metrics::AnalyticsParameters parameters;
    const auto add = [&parameters](const char* name, const std::string& value) {
        if (!value.empty()) parameters.emplace_back(name, value);
    };
    add("Type", message.MessageType);
    add("Status", TrueFalse(message.NotificationOpened));
    add("Info", message.Error);
    if (message.Data.empty()) {
        Metrics::Analytics::LogEvent("Notification", "Received", parameters);
        return;
    }
    Morvane::Json info = FlatUserInfo(message.Data);
    if (auto id = info.find("id"); id != info.end() && id->is_string()) {
        static const std::regex pattern(IdentifierTemplate);
        std::smatch m;
        const std::string text = id->get<std::string>();
        if (std::regex_match(text, m, pattern)) {
            add("Id", m[1].str());
            add("AdditionalId", m[2].str());
        }
    }
    Metrics::Analytics::LogEvent("Notification", "Received", parameters);
    const std::string& type = message.MessageType;
    if (type == "deleted_messages" || type == "send_event" || type == "send_error") return;
    // Set after the merge, so a value of that key from mtData is overwritten;
    // ProcessKestrelRemotePush looks for a boolean here.
    info[NotificationOpenedKey] = message.NotificationOpened;
    OnRemotePushAccepted(info);
}

bool NotificationScript::IsAllowedLaunchURL(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "https" || scheme == AppScheme) && url.size() > colon + 3;
}

std::string NotificationScript::ForLog(const std::string& payload) {
    std::string out;
    // The limit counts bytes of the input, before escaping, so the result can be longer than
    // kLoggedPayloadChars. A line feed becomes "\x0a" and cannot begin a new log line.
    for (std::size_t i = 0; i < payload.size() && i < kLoggedPayloadChars; ++i) {
        const unsigned char c = static_cast<unsigned char>(payload[i]);
        if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (payload.size() > kLoggedPayloadChars) out += "...";
    return out;
}

bool NotificationScript::ProcessKestrelRemotePush(const NotificationEventArgs& args) {
    if (!args.dict) return false;
    const auto& dict = *args.dict;
    const auto opened = dict.find(NotificationOpenedKey);
    // Only an explicit false counts as not opened; a missing or non-boolean key lets the report go
    // out as Converted.
    const bool openedFalse = opened != dict.end() && opened->is_boolean() && !opened->get<bool>();
    if (!openedFalse)
        if (auto id = dict.find("id");
            id != dict.end() && id->is_string() && !id->get<std::string>().empty() && pushNotificationService_)
            pushNotificationService_->ReportPushNotificationState(
                id->get<std::string>(), Service::Notification::PushNotificationState::Converted);
    const auto link = dict.find("launchURL");
    if (link == dict.end() || !link->is_string() || link->get<std::string>().empty()) return false;
    const std::string url = link->get<std::string>();
    if (!IsAllowedLaunchURL(url)) {
        // Whoever can send a push must not start any handler on the desktop.
        Engine::Debug::LogWarning("NotificationScript.TryToOpenLaunchURL: refused " + ForLog(url));
        return false;
    }
    // The true that follows tells ResendRemoteNotifications that the push is dealt with, so its
    // listeners do not receive it; every false above leaves it to them.
    Dispatcher::Add(std::make_shared<Engine::Routine>(OpenLaunchURLLater(url)));
    return true;
}

void NotificationScript::ResetForTests() {
    localNotificationId_.reset();
    // The pools are shared by all instances, so entries left by one test would reach the next
    // test's listeners.
    LocalPool().clear();
    RemotePool().clear();
}

} // namespace Morvane
