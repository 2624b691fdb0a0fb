/*
 * Turns a list of wake-up instants into a systemd user timer and keeps the manager in step with
 * it. Connect opens the session bus, checks that a manager is there and fills in the options left
 * empty; the object then owns that bus connection. Arm does the rest under the bus lock: it writes
 * the unit files, has the manager reload them and restarts the timer, or stops and removes it all
 * when the list is empty. Failures are logged and come back as false, so that a later Arm can try
 * again.
 */
#include "platform/Sdk/SystemdUserTimer.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/AtomicFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include <systemd/sd-bus.h>

namespace Engine::Sdk {
namespace {

namespace fs = std::filesystem;

// A reload of a manager with many units takes a while.
constexpr uint64_t kCallTimeoutUs = 10'000'000;
constexpr const char* kClosedAppNote = "; reminders come only while the app is open";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A relative XDG_CONFIG_HOME counts as unset, as the XDG rules ask, and $HOME/.config takes its
// place. The result is empty when HOME is missing too, which Connect reports.
std::string UnitFolder() {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') {
        const std::string home = Env("HOME");
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/systemd/user";
}

std::string ThisProgram() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

// Prefers the bus's own message; otherwise r must be a negative errno value, as sd-bus calls
// return it.
std::string ErrorText(const sd_bus_error& error, int r) {
    if (error.message) return error.message;
    return std::strerror(-r);
}

// One word of a unit file's value in double quotes; none when a control
// character cannot be written there. On a command line "$" names a variable.
std::optional<std::string> Quoted(const std::string& word, bool commandLine) {
    std::string out = "\"";
    for (char c : word) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (c == '"' || c == '\\') out += '\\';
        // Doubling makes the character literal, since a unit file expands "%" everywhere and "$"
        // on command lines. So /opt/a$b 5% becomes "/opt/a$$b 5%%" for ExecStart, but "/opt/a$b
        // 5%%" in an Environment line.
        if (c == '%' || (c == '$' && commandLine)) out += c;
        out += c;
    }
    return out + "\"";
}

// The whole second at or after the instant, so the run never comes early.
std::string CalendarInstant(int64_t utcMs) {
    // 1500 ms rounds up to second 2, while 2000 ms stays at 2. Rounded down, the run could start
    // before the notification is due and find nothing to show.
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000 + (utcMs % 1000 > 0 ? 1 : 0));
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

} // namespace

std::shared_ptr<SystemdUserTimer> SystemdUserTimer::Connect(const Options& options) {
    sd_bus* bus = nullptr;
    int r = sd_bus_open_user(&bus);
    if (r < 0) {
        Debug::LogWarning(std::string("SystemdUserTimer.Connect: no session bus: ") + std::strerror(-r) +
                          kClosedAppNote);
        return nullptr;
    }
    sd_bus_set_method_call_timeout(bus, kCallTimeoutUs);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           &error, &reply, "s", kService);
    if (r >= 0) r = sd_bus_message_read(reply, "b", &owned);
    // The text is copied here because the error that holds it is freed on the next line.
    const std::string why = r < 0 ? ": " + ErrorText(error, r) : "";
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    Options o = options;
    if (o.program.empty()) o.program = ThisProgram();
    if (o.unitFolder.empty()) o.unitFolder = UnitFolder();
    if (o.unitName.empty()) o.unitName = DefaultUnitName();
    std::string missing;
    // The first obstacle found is the one logged. Each of them closes the bus here, since no
    // object exists yet to own it.
    if (r < 0 || !owned) missing = "no user service manager on the session bus" + why;
    else if (o.program.empty()) missing = "this program's path is unknown";
    else if (o.unitFolder.empty()) missing = "no XDG_CONFIG_HOME or HOME";
    if (!missing.empty()) {
        Debug::LogWarning("SystemdUserTimer.Connect: " + missing + kClosedAppNote);
        sd_bus_flush_close_unref(bus);
        return nullptr;
    }
    return std::shared_ptr<SystemdUserTimer>(new SystemdUserTimer(bus, std::move(o)));
}

SystemdUserTimer::SystemdUserTimer(sd_bus* bus, Options options) : bus_(bus), options_(std::move(options)) {}

SystemdUserTimer::~SystemdUserTimer() { sd_bus_flush_close_unref(bus_); }

std::string SystemdUserTimer::DefaultUnitName() {
    // Without NOCTILO_HOME the name is fixed, so a later run finds and rewrites the same units.
    if (Env("NOCTILO_HOME").empty()) return "noctilo-reminders";
    // FNV-1a: the same name for the same folder in every build.
    uint32_t hash = 2166136261u;
    // The unsigned product wraps modulo 2^32, which the hash relies on; "%08x" then always gives
    // eight digits, and with the terminator that fills hex.
    for (unsigned char c : Application::persistentDataPath()) hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return std::string("noctilo-reminders-") + hex;
}

std::string SystemdUserTimer::timerPath() const { return options_.unitFolder + "/" + options_.unitName + ".timer"; }
std::string SystemdUserTimer::servicePath() const { return options_.unitFolder + "/" + options_.unitName + ".service"; }
std::string SystemdUserTimer::wantsPath() const {
    return options_.unitFolder + "/timers.target.wants/" + options_.unitName + ".timer";
}

bool SystemdUserTimer::Arm(const std::vector<int64_t>& fireUtcMs) {
    std::lock_guard lock(busMutex_);
    if (fireUtcMs.empty()) {
        // With no unit file and no link left there is nothing to undo, so the manager is not
        // called. The link is tested with is_symlink because exists follows it and would miss one
        // whose target is gone.
        std::error_code ec;
        if (!fs::exists(timerPath(), ec) && !fs::exists(servicePath(), ec) && !fs::is_symlink(wantsPath(), ec))
            return true;
        // Stopping comes before the files go, while the manager still knows the unit. A failed
        // stop does not hold back the removal, but it still makes the result false.
        const bool stopped = Call("StopUnit", options_.unitName + ".timer");
        return RemoveUnits() && Call("Reload", {}) && stopped;
    }
    // The order matters: the manager reads the new files only on Reload, and the restart then
    // makes the timer take up the new instants. A step that fails skips those after it.
    return WriteUnits(fireUtcMs) && Call("Reload", {}) && Call("RestartUnit", options_.unitName + ".timer");
}

// Caller holds the bus lock.
bool SystemdUserTimer::Call(const char* method, const std::string& unit) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // Reload takes no arguments; the unit methods take the unit's name and the job mode, where
    // "replace" lets this job supersede a conflicting one already queued.
    const int r = unit.empty() ? sd_bus_call_method(bus_, kService, kPath, kManager, method, &error, nullptr, "")
                               : sd_bus_call_method(bus_, kService, kPath, kManager, method, &error, nullptr, "ss",
                                                    unit.c_str(), "replace");
    // Stopping a timer the manager never loaded is no failure.
    const bool ok = r >= 0 || sd_bus_error_has_name(&error, "org.freedesktop.systemd1.NoSuchUnit");
    if (!ok)
        Debug::LogWarning(std::string("SystemdUserTimer.Arm: ") + method + " " + unit + ": " + ErrorText(error, r));
    sd_bus_error_free(&error);
    return ok;
}

bool SystemdUserTimer::WriteUnits(const std::vector<int64_t>& fireUtcMs) {
    // Checked before anything is written, so a path that cannot be quoted leaves the existing
    // units as they are.
    const auto program = Quoted(options_.program, true);
    if (!program) {
        Debug::LogError("SystemdUserTimer.Arm: the program's path cannot be written in a unit: " + options_.program);
        return false;
    }
    std::string service = "# Made by Noctilo for its reminders; rewritten whenever they change.\n"
                          "[Unit]\nDescription=Noctilo reminders\n\n[Service]\nType=oneshot\n";
    // The run reads the data folder this one uses.
    for (const char* name : {"NOCTILO_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        if (const std::string value = Env(name); !value.empty())
            if (auto assignment = Quoted(std::string(name) + "=" + value, false))
                service += "Environment=" + *assignment + "\n";
    service += "ExecStart=" + *program + " --deliver-reminders\n";

    std::string timer = "# Made by Noctilo for its reminders; rewritten whenever they change.\n"
                        "[Unit]\nDescription=Noctilo reminders at their times\n\n[Timer]\n";
    // Relies on the list being sorted: of 70 instants the 64 earliest are written.
    for (std::size_t i = 0; i < fireUtcMs.size() && i < kMaxInstants; ++i)
        timer += "OnCalendar=" + CalendarInstant(fireUtcMs[i]) + "\n";
    // AccuracySec narrows the manager's default window of a minute, within which it may delay a
    // timer to group wake-ups.
    timer += "AccuracySec=1s\nPersistent=true\nUnit=" + options_.unitName +
             ".service\n\n[Install]\nWantedBy=timers.target\n";

    std::string error;
    // The service goes first, so a newly written timer never names a service file that failed to
    // be written.
    if (!AtomicFile::Write(servicePath(), service, error) || !AtomicFile::Write(timerPath(), timer, error)) {
        Debug::LogError("SystemdUserTimer.Arm: " + error);
        return false;
    }
    // As `systemctl --user enable` links it: the timer starts again at the next login.
    std::error_code ec;
    // An existing link is kept, since its target path does not change for this object. Failing to
    // make one is only a warning, because the timer still works in this session.
    if (!fs::is_symlink(wantsPath(), ec)) {
        fs::create_directories(fs::path(wantsPath()).parent_path(), ec);
        fs::create_symlink(timerPath(), wantsPath(), ec);
        if (ec) Debug::LogWarning("SystemdUserTimer.Arm: cannot link " + wantsPath() + ": " + ec.message());
    }
    return true;
}

// Tries every path even after a failure. A file that is already gone is no error to fs::remove, so
// a removal cut short can be repeated.
bool SystemdUserTimer::RemoveUnits() {
    bool ok = true;
    for (const std::string& path : {wantsPath(), timerPath(), servicePath()}) {
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) {
            Debug::LogError("SystemdUserTimer.Arm: cannot remove " + path + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

} // namespace Engine::Sdk
