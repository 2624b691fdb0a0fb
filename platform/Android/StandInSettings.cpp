/*
 * Keeps one process-wide set of answers to questions a device's system or user would settle, such
 * as permissions, locale conventions, location and installed packages. A getter returns the value
 * a setter stored; without one it falls back to an environment variable, the host system or a
 * fixed default. All of this lives in a single State behind one mutex, which is not recursive, so
 * code holding it must not call another method that locks. Work that may be slow or call back into
 * these settings, such as runners, probes and locale queries, happens after the lock is released.
 */
#include "platform/Android/StandInSettings.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ulocdata.h>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

extern char** environ;

namespace Engine::Android {
namespace {

// Merges unset and empty into one result; callers that must tell them apart use getenv directly,
// as InstallReferrer does.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// An empty optional means nobody has set the value, so the getter works out its own default.
// Fields without an optional start at their default. A new field also needs a line in
// ResetForTests.
struct State {
    std::mutex lock;
    std::optional<bool> preGranted;
    std::map<std::string, int> answers;
    std::set<std::string> granted;
    std::optional<int> sdkInt;
    std::optional<std::string> osRelease;
    float fontScale = 1.0f;
    std::optional<bool> is24Hour;
    bool autorotate = false;
    std::vector<std::string> installedPackages;
    std::map<std::string, float> cameraFov;
    std::optional<bool> imperial;
    StandInSettings::Runner runner;
    std::function<bool(const std::string&)> hasProgram;
    int moveTaskToBack = 0;
    // The outer optional tells whether the location is decided, the inner one whether there is a
    // fix. An engaged outer with an empty inner means location is off, and the environment is not
    // consulted again.
    std::optional<std::optional<StandInSettings::LocationFix>> location;
    std::string launchData;
    // Nested like location: an engaged outer optional with nothing inside means "no link", even
    // when the environment variable names one.
    std::optional<std::optional<std::string>> installReferrer;
};

// The function-local static is built on first use, so the settings also work from static
// initialisers of other source files. Callers take the lock before they touch a field.
State& S() {
    static State s;
    return s;
}

std::string ReadOsRelease() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VERSION_ID=", 0) != 0) continue;
        // The prefix is 11 characters long. VERSION_ID="22.04" leaves "22.04" in quotes, and the
        // next line removes the pair of quotes.
        std::string v = line.substr(11);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }
    return "";
}

// Starts argv[0], looked up on the PATH, and returns without waiting. True means only that the
// program was started; its exit status is dropped. argv must not be empty, which Run checks
// beforehand.
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers refer to the caller's strings, so argv has to stay unchanged until the spawn
    // call returns. The list must end with a null pointer.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // Reap it when it ends so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

// Parses the variable strictly: "48.5,9.25" gives altitude 0, while "48.5", "48.5,9.25," and
// "95,10" each log a warning and give no fix. Location calls this with the settings lock held, so
// nothing here may call a StandInSettings method.
std::optional<StandInSettings::LocationFix> ReadLocation() {
    std::string text = Env("NOCTILO_LOCATION");
    // Unset is a desktop without a receiver: no made-up fix shown as the user's place.
    if (text.empty() || text == "off") return std::nullopt;
    std::vector<double> v;
    bool readable = true;
    size_t from = 0;
    // The comparison includes text.size() so that a trailing comma yields one last empty part,
    // which makes the text unreadable instead of being ignored.
    while (readable && from <= text.size()) {
        size_t comma = text.find(',', from);
        std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        char* end = nullptr;
        double x = std::strtod(part.c_str(), &end);
        // strtod stops at the first character it cannot use, so anything left over rejects the
        // part. It also accepts "nan" and "inf", which isfinite filters out.
        readable = !part.empty() && *end == '\0' && std::isfinite(x);
        v.push_back(x);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // The size checks come before v[0] and v[1] are read, since a single number leaves v[1]
    // missing.
    if (!readable || v.size() < 2 || v.size() > 3 || std::abs(v[0]) > 90 || std::abs(v[1]) > 180) {
        Debug::LogWarning("StandInSettings.Location: NOCTILO_LOCATION '" + text +
                          "' is not latitude,longitude[,altitude]; location is off");
        return std::nullopt;
    }
    return StandInSettings::LocationFix{v[0], v[1], v.size() > 2 ? v[2] : 0.0};
}

} // namespace

bool StandInSettings::PermissionsPreGranted() {
    std::lock_guard lock(S().lock);
    if (S().preGranted) return *S().preGranted;
    std::string mode = Env("NOCTILO_PERMISSIONS");
    // "ask" gives false here, yet PermissionAnswer then answers Granted: the app has to request,
    // and the request succeeds.
    return mode.empty() || mode == "granted";
}

void StandInSettings::SetPermissionsPreGranted(bool value) {
    std::lock_guard lock(S().lock);
    S().preGranted = value;
}

int StandInSettings::PermissionAnswer(const std::string& permission) {
    std::lock_guard lock(S().lock);
    auto it = S().answers.find(permission);
    if (it != S().answers.end()) return it->second;
    std::string mode = Env("NOCTILO_PERMISSIONS");
    if (mode == "denied") return Denied;
    if (mode == "cancelled") return UserCancelled;
    return Granted;
}

void StandInSettings::SetPermissionAnswer(const std::string& permission, int result) {
    std::lock_guard lock(S().lock);
    S().answers[permission] = result;
}

// While permissions are pre-granted this is true for every name, whatever answer was set for it.
// PermissionsPreGranted takes the lock itself, so it has to run before the lock below.
bool StandInSettings::IsGranted(const std::string& permission) {
    if (PermissionsPreGranted()) return true;
    std::lock_guard lock(S().lock);
    return S().granted.count(permission) > 0;
}

void StandInSettings::MarkGranted(const std::string& permission) {
    std::lock_guard lock(S().lock);
    S().granted.insert(permission);
}

std::optional<int> StandInSettings::SdkInt() {
    std::lock_guard lock(S().lock);
    return S().sdkInt;
}
void StandInSettings::SetSdkInt(std::optional<int> level) {
    std::lock_guard lock(S().lock);
    S().sdkInt = level;
}

std::string StandInSettings::OsRelease() {
    {
        std::lock_guard lock(S().lock);
        if (S().osRelease) return *S().osRelease;
    }
    // Read once per process and kept, outside the settings lock. ResetForTests drops an override
    // but does not cause the file to be read again.
    static const std::string release = ReadOsRelease();
    return release;
}
void StandInSettings::SetOsRelease(std::optional<std::string> release) {
    std::lock_guard lock(S().lock);
    S().osRelease = std::move(release);
}

float StandInSettings::FontScale() {
    std::lock_guard lock(S().lock);
    return S().fontScale;
}
void StandInSettings::SetFontScale(float scale) {
    std::lock_guard lock(S().lock);
    S().fontScale = scale;
}

float StandInSettings::CameraFieldOfView(const std::string& deviceName) {
    std::lock_guard lock(S().lock);
    auto it = S().cameraFov.find(deviceName);
    return it == S().cameraFov.end() ? 60.0f : it->second;
}
void StandInSettings::SetCameraFieldOfView(const std::string& deviceName, float degrees) {
    std::lock_guard lock(S().lock);
    S().cameraFov[deviceName] = degrees;
}

bool StandInSettings::AutorotateSetting() {
    std::lock_guard lock(S().lock);
    return S().autorotate;
}
void StandInSettings::SetAutorotateSetting(bool on) {
    std::lock_guard lock(S().lock);
    S().autorotate = on;
}

std::vector<std::string> StandInSettings::InstalledPackages() {
    std::lock_guard lock(S().lock);
    return S().installedPackages;
}
void StandInSettings::SetInstalledPackages(std::vector<std::string> packages) {
    std::lock_guard lock(S().lock);
    S().installedPackages = std::move(packages);
}

bool StandInSettings::Is24HourFormat() {
    {
        std::lock_guard lock(S().lock);
        if (S().is24Hour) return *S().is24Hour;
    }
    // The locale's short time pattern uses an hour of 0-23 (H) or 1-24 (k).
    UErrorCode status = U_ZERO_ERROR;
    // Uses ICU's default locale. The caller owns the returned format, hence the unique_ptr.
    std::unique_ptr<icu::DateFormat> f(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(f.get());
    // Only SimpleDateFormat exposes its pattern. A missing format or one of another kind counts as
    // 24-hour.
    if (!simple) return true;
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    (void)status;
    // "HH:mm" gives true and "h:mm a" gives false, because the search is case-sensitive.
    return pattern.indexOf(u'H') >= 0 || pattern.indexOf(u'k') >= 0;
}
void StandInSettings::SetIs24HourFormat(std::optional<bool> value) {
    std::lock_guard lock(S().lock);
    S().is24Hour = value;
}

bool StandInSettings::IsImperial() {
    {
        std::lock_guard lock(S().lock);
        if (S().imperial) return *S().imperial;
    }
    UErrorCode status = U_ZERO_ERROR;
    UMeasurementSystem ms = ulocdata_getMeasurementSystem(icu::Locale::getDefault().getName(), &status);
    // Only the US system counts as imperial. ICU's separate UK system and a failed lookup both
    // give false.
    return U_SUCCESS(status) && ms == UMS_US;
}
void StandInSettings::SetIsImperial(std::optional<bool> value) {
    std::lock_guard lock(S().lock);
    S().imperial = value;
}

std::string StandInSettings::OutboxFolder() {
    std::filesystem::path p = std::filesystem::path(Application::persistentDataPath()) / "outbox";
    // With an error code the call does not throw. The path is returned even if the folder could
    // not be created, so a failure shows up when a caller writes there.
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p.string();
}

std::string StandInSettings::PicturesFolder() {
    std::filesystem::path p;
    // The first variable that is not empty wins. NOCTILO_HOME and HOME get "Pictures" appended,
    // while XDG_PICTURES_DIR already names the folder itself.
    if (!Env("NOCTILO_HOME").empty()) p = std::filesystem::path(Env("NOCTILO_HOME")) / "Pictures";
    else if (!Env("XDG_PICTURES_DIR").empty()) p = Env("XDG_PICTURES_DIR");
    else p = std::filesystem::path(Env("HOME")) / "Pictures";
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p.string();
}

bool StandInSettings::Run(const std::vector<std::string>& argv) {
    Runner r;
    {
        std::lock_guard lock(S().lock);
        // Copied so the runner is called without the lock; it may then use these settings itself
        // or replace the runner.
        r = S().runner;
    }
    // Checked before the runner too, so a replacement never sees an empty argv.
    if (argv.empty()) return false;
    return r ? r(argv) : SpawnDetached(argv);
}
void StandInSettings::SetRunner(Runner runner) {
    std::lock_guard lock(S().lock);
    S().runner = std::move(runner);
}

bool StandInSettings::HasProgram(const std::string& name) {
    std::function<bool(const std::string&)> probe;
    {
        std::lock_guard lock(S().lock);
        probe = S().hasProgram;
    }
    if (probe) return probe(name);
    std::string path = Env("PATH");
    size_t start = 0;
    // Walks the colon-separated entries: for "/usr/bin:/bin" the first is cut at index 8 and the
    // next starts at 9. Empty entries are skipped.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        std::string dir = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}
void StandInSettings::SetHasProgram(std::function<bool(const std::string&)> probe) {
    std::lock_guard lock(S().lock);
    S().hasProgram = std::move(probe);
}

int StandInSettings::MoveTaskToBackCount() {
    std::lock_guard lock(S().lock);
    return S().moveTaskToBack;
}
void StandInSettings::CountMoveTaskToBack() {
    std::lock_guard lock(S().lock);
    ++S().moveTaskToBack;
}

std::optional<StandInSettings::LocationFix> StandInSettings::Location() {
    std::lock_guard lock(S().lock);
    // The environment is read on the first call only, so an unreadable value is warned about once
    // and not on every query.
    if (!S().location) S().location = ReadLocation();
    return *S().location;
}

void StandInSettings::SetLocation(std::optional<LocationFix> fix) {
    std::lock_guard lock(S().lock);
    // Passing no fix still engages the outer optional, so this switches location off instead of
    // returning to the environment's value.
    S().location = fix;
}

std::string StandInSettings::LaunchData() {
    std::lock_guard lock(S().lock);
    return S().launchData;
}
void StandInSettings::SetLaunchData(std::string link) {
    std::lock_guard lock(S().lock);
    S().launchData = std::move(link);
}

std::optional<std::string> StandInSettings::InstallReferrer() {
    std::lock_guard lock(S().lock);
    if (S().installReferrer) return *S().installReferrer;
    // A variable that is set but empty counts as an empty link, unlike an unset one, which means
    // no link at all.
    if (const char* v = std::getenv("NOCTILO_INSTALL_REFERRER")) return std::string(v);
    return std::nullopt;
}
void StandInSettings::SetInstallReferrer(std::optional<std::string> link) {
    std::lock_guard lock(S().lock);
    S().installReferrer = std::move(link);
}

// Clears field by field because State holds the mutex and so cannot be assigned as a whole.
// Afterwards the getters fall back to the environment again, and Location parses its variable
// anew.
void StandInSettings::ResetForTests() {
    std::lock_guard lock(S().lock);
    auto& s = S();
    s.launchData.clear();
    s.preGranted.reset();
    s.answers.clear();
    s.granted.clear();
    s.sdkInt.reset();
    s.osRelease.reset();
    s.fontScale = 1.0f;
    s.is24Hour.reset();
    s.autorotate = false;
    s.installedPackages.clear();
    s.cameraFov.clear();
    s.imperial.reset();
    s.runner = nullptr;
    s.hasProgram = nullptr;
    s.moveTaskToBack = 0;
    s.location.reset();
    s.installReferrer.reset();
}

} // namespace Engine::Android
