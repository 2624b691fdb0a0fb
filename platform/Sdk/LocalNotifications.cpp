/*
 * Keeps a schedule of notifications in memory and in a JSON file, and shows each one when its time
 * comes. Send puts an entry into the pending set, saves the file and arms the optional timer;
 * CheckDue, run about once a second by the thread from Start or once by DeliverOnce, moves due
 * entries to the shown set and hands them to the delivery. Taps and closings come back through
 * Tapped and Dismissed, and listeners run on the main thread. One State holds it all, read from
 * the file on first use; a file lock keeps the firing thread and a DeliverOnce run from working on
 * the schedule together.
 */
#include "platform/Sdk/LocalNotifications.h"
#include "platform/Core/JsonReader.h"

#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Sdk/JsonLinesFile.h"
#include "platform/Storage/AtomicFile.h"
#include "platform/Time/Clock.h"
#include "platform/Time/MainThread.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace Engine::Sdk {
namespace {

using nlohmann::json;
using Status = LocalNotifications::PermissionStatus;

struct Pending {
    LocalNotifications::Notification notification;
    std::string channelId;
};

// Where locks nest, the order is threadMutex, timerMutex, mutex: Start calls ArmTimer under the
// first, and ArmTimer reads the pending set under the second. Permission, channels and pending are
// saved to the file; shown, lastIntent and the listeners live in memory and are gone after a
// restart.
struct State {
    std::mutex mutex;
    bool loaded = false;
    Status permission = Status::NotRequested;
    std::vector<LocalNotifications::Channel> channels;
    std::map<int, Pending> pending;
    std::map<int, Pending> shown;
    std::optional<LocalNotifications::Intent> lastIntent;
    std::shared_ptr<NotificationDelivery> delivery;
    std::map<int, std::function<void(int)>> listeners;
    int nextListener = 0;
    JsonLinesFile record{"notifications.jsonl"};
    std::shared_ptr<NotificationTimer> timer;

    // Serialises Arm, so the last call made always holds the latest instants.
    std::mutex timerMutex;
    // The sorted instants the timer last accepted. Empty means unknown, so the next ArmTimer arms
    // in any case.
    std::optional<std::vector<int64_t>> armed;

    std::mutex threadMutex;
    std::condition_variable wake;
    std::thread firing;
    bool stop = false;
    int lockFd = -1; // the schedule's lock while the firing thread runs

    // Needed at exit too: destroying a std::thread that is still joinable ends the process.
    ~State() { StopThread(); }
    void StopThread() {
        {
            std::lock_guard lock(threadMutex);
            // Set under the lock, so the firing thread cannot miss it between testing stop and
            // going to sleep. The lock is then released before the join, because the thread needs
            // it to wake up and leave.
            stop = true;
        }
        wake.notify_all();
        if (firing.joinable()) firing.join();
        std::lock_guard lock(threadMutex);
        stop = false;
        // Closing the descriptor gives up the schedule lock. This comes after the join, so a last
        // CheckDue still runs under it. stop is already false again, which lets Start be called
        // once more.
        if (lockFd >= 0) close(lockFd);
        lockFd = -1;
    }
};

State& S() {
    static State state;
    return state;
}

std::string FilePath() { return Application::persistentDataPath() + "/" + LocalNotifications::FileName; }

// An advisory lock on a file beside the schedule: the open file, or -1 with
// busy set when another holder has it and waiting was not asked for.
int TakeScheduleLock(bool wait, bool& busy) {
    busy = false;
    const std::string path = Application::persistentDataPath() + "/" + LocalNotifications::LockFileName;
    // Close-on-exec keeps a program started from here from inheriting the descriptor and holding
    // the lock on. flock belongs to the open file, so a second open in the same process conflicts
    // just as another process does.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("LocalNotifications.Lock: cannot open " + path + ": " + std::strerror(errno));
        return -1;
    }
    int r;
    // A signal can interrupt a blocking flock, which is then tried again. Without waiting, a held
    // lock fails at once with EWOULDBLOCK, and that alone sets busy.
    do r = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (r != 0 && errno == EINTR);
    if (r == 0) return fd;
    busy = errno == EWOULDBLOCK;
    if (!busy) Debug::LogError("LocalNotifications.Lock: cannot lock " + path + ": " + std::strerror(errno));
    close(fd);
    return -1;
}

// "2026-07-02 14:10" in the device zone.
std::string LocalTimeText(int64_t utcMs) {
    UErrorCode status = U_ZERO_ERROR;
    // The root locale keeps the text the same whatever the user's language. In the pattern MM is
    // the month and mm the minute.
    icu::SimpleDateFormat format(icu::UnicodeString("yyyy-MM-dd HH:mm"), icu::Locale::getRoot(), status);
    if (U_FAILURE(status)) return {};
    // The format takes ownership of the zone, so it is not deleted here.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(Clock::LocalZoneId())));
    icu::UnicodeString text;
    format.format(static_cast<UDate>(utcMs), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

json ChannelToJson(const LocalNotifications::Channel& c) {
    json j{{"id", c.Id},
           {"name", c.Name},
           {"description", c.Description},
           {"group", c.Group},
           {"importance", c.Importance},
           {"canBypassDnd", c.CanBypassDnd},
           {"canShowBadge", c.CanShowBadge},
           {"enableLights", c.EnableLights},
           {"enableVibration", c.EnableVibration},
           {"vibrationPattern", c.VibrationPattern},
           {"lockScreenVisibility", c.LockScreenVisibility}};
    // null stands for no sound name set, which stays distinct from an empty name when read back.
    j["soundName"] = c.SoundName ? json(*c.SoundName) : json(nullptr);
    return j;
}

LocalNotifications::Channel ChannelFromJson(const json& j) {
    // Mirrors ChannelToJson: a field added to one and not the other is lost at the next load.
    // Missing keys get the defaults given here, and a null soundName leaves the optional unset.
    LocalNotifications::Channel c;
    c.Id = j.value("id", "");
    c.Name = j.value("name", "");
    c.Description = j.value("description", "");
    c.Group = j.value("group", "");
    c.Importance = j.value("importance", 3);
    c.CanBypassDnd = j.value("canBypassDnd", false);
    c.CanShowBadge = j.value("canShowBadge", false);
    c.EnableLights = j.value("enableLights", false);
    c.EnableVibration = j.value("enableVibration", false);
    if (auto v = j.find("vibrationPattern"); v != j.end() && v->is_array())
        for (auto& x : *v)
            if (x.is_number_integer()) c.VibrationPattern.push_back(x.get<int64_t>());
    c.LockScreenVisibility = j.value("lockScreenVisibility", 0);
    if (auto s = j.find("soundName"); s != j.end() && s->is_string()) c.SoundName = s->get<std::string>();
    return c;
}

// Caller holds the lock.
void LoadLocked(State& s) {
    if (s.loaded) return;
    // Set before reading, so a missing or unreadable file is tried once and not on each call.
    // Without a file the state keeps its defaults: permission not requested, no channels, nothing
    // pending.
    s.loaded = true;
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    json root = Engine::JsonReader::ParseOrDiscarded(text.str(), FilePath());
    if (!root.is_object()) {
        Debug::LogError("LocalNotifications.Load: unreadable schedule file " + FilePath());
        return;
    }
    const int permission = root.value("permission", 0);
    // A number outside 0 to 3 is ignored and the permission stays NotRequested.
    if (permission >= 0 && permission <= 3) s.permission = static_cast<Status>(permission);
    if (auto c = root.find("channels"); c != root.end() && c->is_array())
        for (auto& j : *c)
            if (j.is_object()) s.channels.push_back(ChannelFromJson(j));
    if (auto p = root.find("pending"); p != root.end() && p->is_array())
        for (auto& j : *p) {
            // The id is the map key, so an entry without an integer id is skipped. If an id occurs
            // twice, the later entry wins.
            if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer()) continue;
            Pending item;
            item.channelId = j.value("channelId", "");
            auto& n = item.notification;
            n.Title = j.value("title", "");
            n.Text = j.value("text", "");
            n.SmallIcon = j.value("smallIcon", "");
            n.LargeIcon = j.value("largeIcon", "");
            // A missing time becomes 0, the start of 1970, so CheckDue will drop the entry as
            // stale.
            n.FireTimeUtcMs = j.value("fireUtcMs", int64_t(0));
            n.AutoCancel = j.value("autoCancel", true);
            n.IntentData = j.value("intentData", "");
            s.pending[j["id"].get<int>()] = std::move(item);
        }
}

// Caller holds the lock. Replaced whole, so a crash mid-write leaves the previous schedule.
void SaveLocked(State& s) {
    json root{{"permission", static_cast<int>(s.permission)}};
    json channels = json::array();
    for (auto& c : s.channels) channels.push_back(ChannelToJson(c));
    root["channels"] = std::move(channels);
    json pending = json::array();
    for (auto& [id, p] : s.pending) {
        auto& n = p.notification;
        pending.push_back({{"id", id},
                           {"channelId", p.channelId},
                           {"fireUtcMs", n.FireTimeUtcMs},
                           {"title", n.Title},
                           {"text", n.Text},
                           {"smallIcon", n.SmallIcon},
                           {"largeIcon", n.LargeIcon},
                           {"autoCancel", n.AutoCancel},
                           {"intentData", n.IntentData}});
    }
    root["pending"] = std::move(pending);
    std::string error;
    // Invalid UTF-8 in a title or text is replaced, where the strict mode of dump would throw. If
    // the write fails, the change stays in memory and goes out with the next successful save.
    if (!AtomicFile::Write(FilePath(), root.dump(-1, ' ', false, json::error_handler_t::replace), error))
        Debug::LogError("LocalNotifications.Save: " + error);
}

// Caller holds the lock. What came from the schedule file, to be read again.
void ForgetSavedLocked(State& s) {
    // The next Loaded reads the file again. Shown entries, listeners, delivery and timer do not
    // come from the file and are kept.
    s.loaded = false;
    s.permission = Status::NotRequested;
    s.channels.clear();
    s.pending.clear();
}

State& Loaded(std::unique_lock<std::mutex>& lock) {
    State& s = S();
    // The lock is handed to the caller, whose variable must outlive its use of the returned state.
    // Calling this with the mutex already held would deadlock.
    lock = std::unique_lock(s.mutex);
    LoadLocked(s);
    return s;
}

void Record(State& s, const std::string& op, int id, const Pending* p, const std::string& via = {}) {
    // Called with the state's lock held, so the lines stand in the order of the changes. Without p
    // just the operation and the id are written.
    json r{{"op", op}, {"id", id}};
    if (p) {
        r["title"] = p->notification.Title;
        r["text"] = p->notification.Text;
        r["fireUtcMs"] = p->notification.FireTimeUtcMs;
        r["channelId"] = p->channelId;
    }
    if (!via.empty()) r["via"] = via;
    s.record.Append(std::move(r));
}

// After every change of the pending set, outside the state's lock.
void ArmTimer() {
    State& s = S();
    // Held from reading the instants until Arm returns. Otherwise one thread could read {10}, a
    // second read {10, 20} and arm it, and the first then arm {10}, losing 20.
    std::lock_guard order(s.timerMutex);
    std::shared_ptr<NotificationTimer> timer;
    std::vector<int64_t> instants;
    {
        std::unique_lock<std::mutex> lock;
        Loaded(lock);
        timer = s.timer;
        for (auto& [id, p] : s.pending) instants.push_back(p.notification.FireTimeUtcMs);
    }
    if (!timer) return;
    // The map is ordered by id, not by time: id 1 at 500 and id 2 at 300 give {500, 300}, sorted
    // to {300, 500}. Sorting also lets the comparison below ignore which id has which time.
    std::sort(instants.begin(), instants.end());
    // An unset armed equals no list, not even an empty one, so a new timer is armed even with
    // nothing pending.
    if (s.armed == instants) return;
    // After a failed Arm the value is cleared, so the next call tries again even if the instants
    // are unchanged.
    if (timer->Arm(instants)) s.armed = std::move(instants);
    else s.armed.reset();
}

void RaiseArrived(int id) {
    MainThread::Post([id] {
        State& s = S();
        std::vector<std::function<void(int)>> copy;
        {
            std::lock_guard lock(s.mutex);
            // Copied so that the listeners run without the lock and may call Send or remove
            // themselves. One that is removed by an earlier listener in the same round is still
            // called.
            for (auto& [key, l] : s.listeners) copy.push_back(l);
        }
        for (auto& l : copy) l(id);
    });
}

// The system dialog, or the system screen a tap comes back from, takes the app
// out of the front for a moment.
void PauseAndResume() {
    if (Player* p = Player::current()) {
        p->Pause();
        p->Resume();
    }
}

} // namespace

LocalNotifications::PermissionStatus LocalNotifications::GetPermissionStatus() {
    std::unique_lock<std::mutex> lock;
    return Loaded(lock).permission;
}

void LocalNotifications::RequestPermission() {
    // The work is posted to the main thread, so callers should not expect the new status as soon
    // as this returns.
    MainThread::Post([] {
        {
            std::unique_lock<std::mutex> lock;
            State& s = Loaded(lock);
            // The system asks once; later requests only report what it kept.
            if (s.permission == Status::NotRequested) {
                const int answer = Android::StandInSettings::PermissionAnswer(PermissionName);
                s.permission = answer == Android::StandInSettings::Granted ? Status::Allowed : Status::Denied;
                SaveLocked(s);
            }
        }
        // Done outside the lock, so code that runs on pause or resume can ask for the status. It
        // also happens when the answer was already known.
        PauseAndResume();
    });
}

void LocalNotifications::SetPermissionStatus(PermissionStatus status) {
    std::unique_lock<std::mutex> lock;
    State& s = Loaded(lock);
    s.permission = status;
    SaveLocked(s);
}

void LocalNotifications::RequestExactScheduling() {
    Debug::Log("LocalNotifications.RequestExactScheduling: exact timers are always in use here");
}

std::vector<LocalNotifications::Channel> LocalNotifications::GetChannels() {
    std::unique_lock<std::mutex> lock;
    return Loaded(lock).channels;
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    std::unique_lock<std::mutex> lock;
    State& s = Loaded(lock);
    // The id decides: an unknown one is added, an equal channel returns without writing the file,
    // and a changed one is replaced in its place.
    auto it = std::find_if(s.channels.begin(), s.channels.end(), [&](auto& c) { return c.Id == channel.Id; });
    if (it == s.channels.end()) s.channels.push_back(channel);
    else if (*it == channel) return;
    else *it = channel;
    SaveLocked(s);
}

void LocalNotifications::DeleteChannel(const std::string& id) {
    std::unique_lock<std::mutex> lock;
    State& s = Loaded(lock);
    // Pending notifications of this channel stay and are still shown, since Send checks the
    // channel and CheckDue does not.
    if (std::erase_if(s.channels, [&](auto& c) { return c.Id == id; }) > 0) SaveLocked(s);
}

bool LocalNotifications::Send(int id, const Notification& notification, const std::string& channelId) {
    std::unique_lock<std::mutex> lock;
    State& s = Loaded(lock);
    std::string refusal;
    if (s.permission != Status::Allowed) refusal = "no permission to post";
    else if (id < 1) refusal = "id below 1";
    else if (std::none_of(s.channels.begin(), s.channels.end(), [&](auto& c) { return c.Id == channelId; }))
        refusal = "unknown channel " + channelId;
    if (!refusal.empty()) {
        lock.unlock();
        Debug::LogWarning("LocalNotifications.Send: " + std::to_string(id) + " refused: " + refusal);
        return false;
    }
    // An id that is already pending is replaced, so it fires once, with the new content and time.
    // The time is not checked: one slightly in the past is shown by the next CheckDue.
    Pending& p = s.pending[id] = Pending{notification, channelId};
    SaveLocked(s);
    Record(s, "scheduled", id, &p);
    // ArmTimer locks the same mutex through Loaded, so it must be released first.
    lock.unlock();
    ArmTimer();
    return true;
}

void LocalNotifications::Cancel(int id) {
    std::shared_ptr<NotificationDelivery> delivery;
    bool wasPending = false;
    {
        std::unique_lock<std::mutex> lock;
        State& s = Loaded(lock);
        // An id can be both pending and shown, when it was sent again after it appeared, so both
        // sets are cleared.
        wasPending = s.pending.erase(id) > 0;
        if (wasPending) {
            SaveLocked(s);
            Record(s, "cancelled", id, nullptr);
        }
        if (s.shown.erase(id) > 0) {
            delivery = s.delivery;
            Record(s, "closed", id, nullptr);
        }
    }
    if (wasPending) ArmTimer();
    // Called without the state's lock, because the delivery may be waiting for its bus while a
    // signal handler there waits for this lock.
    if (delivery) delivery->Close(id);
}

std::optional<LocalNotifications::Intent> LocalNotifications::GetLastIntent() {
    // shown and lastIntent do not come from the file, so methods that need just these lock the
    // mutex without loading it.
    std::lock_guard lock(S().mutex);
    return S().lastIntent;
}

int LocalNotifications::AddArrivedListener(std::function<void(int id)> listener) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and keep counting up, even after ResetForTests, so an old id cannot remove a
    // newer listener.
    s.listeners[++s.nextListener] = std::move(listener);
    return s.nextListener;
}

void LocalNotifications::RemoveArrivedListener(int id) {
    std::lock_guard lock(S().mutex);
    S().listeners.erase(id);
}

int LocalNotifications::CheckDue() {
    std::vector<std::pair<int, Pending>> due;
    std::vector<std::pair<int, int64_t>> stale;
    std::shared_ptr<NotificationDelivery> delivery;
    // One reading of the clock serves the whole pass, so an entry is judged and reported by the
    // same instant.
    const int64_t now = Clock::UtcNowMs();
    {
        std::unique_lock<std::mutex> lock;
        State& s = Loaded(lock);
        for (auto it = s.pending.begin(); it != s.pending.end();) {
            const int64_t fire = it->second.notification.FireTimeUtcMs;
            // An entry whose time equals now is due.
            if (fire > now) {
                ++it;
                continue;
            }
            // Exactly kLateLimitMs late still counts as due; one millisecond more is stale.
            if (now - fire > kLateLimitMs) stale.emplace_back(it->first, now - fire);
            else due.emplace_back(it->first, it->second);
            // erase returns the next entry, which is why the loop header does not advance.
            it = s.pending.erase(it);
        }
        // Leaves before saving, so the check each second does not rewrite the file when nothing
        // has changed.
        if (due.empty() && stale.empty()) return 0;
        // The entries leave the saved schedule before they are shown. A crash in between can lose
        // one, but a restart does not show it twice.
        SaveLocked(s);
        delivery = s.delivery;
        for (auto& [id, late] : stale) Record(s, "dropped", id, nullptr);
    }
    ArmTimer();
    for (auto& [id, late] : stale)
        Debug::LogWarning("LocalNotifications.CheckDue: " + std::to_string(id) + " fell due " +
                          std::to_string(late / 1000) + " s ago, more than a day; dropped");
    for (auto& [id, p] : due) {
        auto& n = p.notification;
        const int64_t late = now - n.FireTimeUtcMs;
        // Missed while the app was closed or the machine slept: shown now, at its own time.
        if (late > kOnTimeMs) {
            // n refers to the copy in due, so the shown set and the record get this text as well.
            // "Stand up" becomes "Stand up", a line break and "Due 2026-07-02 14:10"; an empty
            // text becomes just the second line.
            n.Text += (n.Text.empty() ? "Due " : "\nDue ") + LocalTimeText(n.FireTimeUtcMs);
            Debug::Log("LocalNotifications.CheckDue: " + std::to_string(id) + " fell due " +
                       std::to_string(late / 1000) + " s ago; shown late");
        }
        // Runs without the state's lock, as the call can take seconds and the delivery's signals
        // need that lock. With no delivery, or when it fails, the text goes to the log and the
        // entry still counts as shown.
        const bool onDesktop = delivery && delivery->Show(id, n.Title, n.Text);
        if (!onDesktop) Debug::Log("LocalNotifications.Show: " + std::to_string(id) + " " + n.Title + ": " + n.Text);
        {
            std::lock_guard lock(S().mutex);
            S().shown[id] = p;
            Record(S(), "shown", id, &p, onDesktop ? "desktop" : "log");
        }
        RaiseArrived(id);
    }
    // Counts entries shown on the desktop or in the log, not the dropped ones.
    return static_cast<int>(due.size());
}

int LocalNotifications::DeliverOnce() {
    bool busy = false;
    // Does not wait: a holder of the lock is already running CheckDue itself. If the lock file
    // cannot be opened, busy stays false and the run goes on without the lock.
    const int fd = TakeScheduleLock(false, busy);
    if (busy) {
        Debug::Log("LocalNotifications.DeliverOnce: the running app holds the schedule and shows what is due");
        return -1;
    }
    {
        std::lock_guard lock(S().mutex);
        // What was read before the lock was taken may be out of date, so the file is read again
        // under it.
        ForgetSavedLocked(S());
    }
    const int shown = CheckDue();
    // CheckDue arms the timer when it removed something; this covers a run in which nothing was
    // due.
    ArmTimer();
    // Comes last, so the lock covers saving and arming too.
    if (fd >= 0) close(fd);
    return shown;
}

void LocalNotifications::Tapped(int id) {
    {
        std::lock_guard lock(S().mutex);
        State& s = S();
        auto it = s.shown.find(id);
        if (it == s.shown.end()) {
            Debug::LogWarning("LocalNotifications.Tapped: " + std::to_string(id) + " is not shown");
            return;
        }
        // Stored before the resume is posted, so code that runs on resume already finds it through
        // GetLastIntent.
        s.lastIntent = Intent{id, it->second.notification.IntentData};
        Record(s, "tapped", id, nullptr);
        // Without AutoCancel the entry stays in the shown set and can be tapped again.
        if (it->second.notification.AutoCancel) s.shown.erase(it);
    }
    WindowHost::RequestRaise();
    MainThread::Post(PauseAndResume);
}

void LocalNotifications::Dismissed(int id) {
    std::lock_guard lock(S().mutex);
    // An id that is no longer there is ignored, as when the closing signal follows a tap that
    // already removed it.
    S().shown.erase(id);
}

std::vector<int> LocalNotifications::PendingIds() {
    std::unique_lock<std::mutex> lock;
    std::vector<int> ids;
    for (auto& [id, p] : Loaded(lock).pending) ids.push_back(id);
    return ids;
}

std::vector<int> LocalNotifications::ShownIds() {
    std::lock_guard lock(S().mutex);
    std::vector<int> ids;
    for (auto& [id, p] : S().shown) ids.push_back(id);
    return ids;
}

void LocalNotifications::SetDelivery(std::shared_ptr<NotificationDelivery> delivery) {
    std::lock_guard lock(S().mutex);
    // With null, CheckDue writes notifications to the log. A pass already under way keeps its own
    // reference to the earlier delivery.
    S().delivery = std::move(delivery);
}

void LocalNotifications::SetTimer(std::shared_ptr<NotificationTimer> timer) {
    State& s = S();
    std::lock_guard order(s.timerMutex);
    std::lock_guard lock(s.mutex);
    s.timer = std::move(timer);
    // The new timer has not been given anything yet. It is not armed here but by the next
    // ArmTimer, for example from Send or Start.
    s.armed.reset();
}

bool LocalNotifications::HasTimer() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.timer != nullptr;
}

void LocalNotifications::Start() {
    State& s = S();
    std::lock_guard lock(s.threadMutex);
    // A second Start changes nothing while the thread exists.
    if (s.firing.joinable()) return;
    // A timer's run may have shown and removed some since this app read the file.
    bool busy = false;
    // Waits here until a DeliverOnce run elsewhere has finished and saved.
    s.lockFd = TakeScheduleLock(true, busy);
    {
        std::lock_guard state(s.mutex);
        ForgetSavedLocked(s);
    }
    ArmTimer();
    s.firing = std::thread([&s] {
        std::unique_lock wait(s.threadMutex);
        while (!s.stop) {
            // CheckDue runs without threadMutex, so StopThread can set stop while a slow delivery
            // is under way. The first pass comes at once and picks up what was missed while the
            // app was closed.
            wait.unlock();
            CheckDue();
            wait.lock();
            // Sleeps up to a second, but a stop request ends the wait immediately.
            s.wake.wait_for(wait, std::chrono::seconds(1), [&s] { return s.stop; });
        }
    });
}

// Returns once the thread has finished its pass, and does nothing harmful without a thread. A
// delivery must not call it from Show, since the firing thread cannot join itself.
void LocalNotifications::Stop() { S().StopThread(); }

std::string LocalNotifications::filePath() { return FilePath(); }
std::string LocalNotifications::recordPath() { return S().record.path(); }

void LocalNotifications::ResetForTests() {
    // The thread goes first, so no pass changes the state during the reset. SetTimer locks the
    // same mutex and therefore has to come before the lock below. The schedule file stays on disk
    // and is read again at the next use.
    Stop();
    State& s = S();
    SetTimer(nullptr);
    std::lock_guard lock(s.mutex);
    ForgetSavedLocked(s);
    s.shown.clear();
    s.lastIntent.reset();
    s.delivery.reset();
    s.listeners.clear();
}

} // namespace Engine::Sdk
