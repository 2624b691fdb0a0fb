#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Android {

// What the Linux stand-ins answer where a device would ask the user or the
// system. Defaults suit a desktop; tests set what they need and reset.
class StandInSettings {
public:
    // Permission results as the permission plug-in reports them.
    enum PermissionResult { Granted = 0, UserCancelled = 1, Denied = 2 };

    // Whether permissions count as granted before any request. From
    // $NOCTILO_PERMISSIONS: "granted" (default) or "ask"/"denied"/"cancelled".
    static bool PermissionsPreGranted();
    static void SetPermissionsPreGranted(bool value);
    // The answer to a request that includes the permission; default from
    // $NOCTILO_PERMISSIONS ("denied", "cancelled", else granted).
    static int PermissionAnswer(const std::string& permission);
    static void SetPermissionAnswer(const std::string& permission, int result);
    static bool IsGranted(const std::string& permission);
    static void MarkGranted(const std::string& permission);

    // The Android SDK level; none on Linux unless a test sets one.
    static std::optional<int> SdkInt();
    static void SetSdkInt(std::optional<int> level);
    // The system's release text; VERSION_ID of /etc/os-release unless set.
    static std::string OsRelease();
    static void SetOsRelease(std::optional<std::string> release);

    static float FontScale();
    static void SetFontScale(float scale);

    // The camera plug-in's field of view per device, in degrees; 60 unless set.
    static float CameraFieldOfView(const std::string& deviceName);
    static void SetCameraFieldOfView(const std::string& deviceName, float degrees);

    // The system's auto-rotation switch; off on a desktop unless set.
    static bool AutorotateSetting();
    static void SetAutorotateSetting(bool on);

    // The package names the package manager lists; none on a desktop unless set.
    static std::vector<std::string> InstalledPackages();
    static void SetInstalledPackages(std::vector<std::string> packages);

    // Clock and unit conventions of the user's locale (ICU) unless set.
    static bool Is24HourFormat();
    static void SetIs24HourFormat(std::optional<bool> value);
    static bool IsImperial();
    static void SetIsImperial(std::optional<bool> value);

    // The fix the location stand-in reports; none when location is off.
    // From $NOCTILO_LOCATION: "latitude,longitude[,altitude]" in degrees and
    // metres; unset, "off" or unreadable means no receiver.
    struct LocationFix {
        double latitude = 0, longitude = 0, altitude = 0;
    };
    static std::optional<LocationFix> Location();
    static void SetLocation(std::optional<LocationFix> fix);

    // Shared files and texts land here: <data folder>/outbox.
    static std::string OutboxFolder();
    // "Save to gallery" copies here: $NOCTILO_HOME/Pictures, else
    // $XDG_PICTURES_DIR, else ~/Pictures.
    static std::string PicturesFolder();

    // Runs a program with arguments (no shell); false when it cannot start.
    // Tests replace it to see what would run.
    using Runner = std::function<bool(const std::vector<std::string>& argv)>;
    static bool Run(const std::vector<std::string>& argv);
    static void SetRunner(Runner runner);
    // Whether a program is on the PATH; tests may pretend.
    static bool HasProgram(const std::string& name);
    static void SetHasProgram(std::function<bool(const std::string&)> probe);

    // The data of the intent that started the activity: the link given on the
    // command line or handed over by a later start, until the app clears it.
    static std::string LaunchData();
    static void SetLaunchData(std::string link);

    // The link the install-referrer stand-in reports as the one that led to
    // the installation; none (the store's referrer service is unavailable)
    // unless set. From $NOCTILO_INSTALL_REFERRER when set.
    static std::optional<std::string> InstallReferrer();
    static void SetInstallReferrer(std::optional<std::string> link);

    // What the app was asked to do that a desktop cannot: moved to the back.
    static int MoveTaskToBackCount();

    static void ResetForTests();

    // Stand-in bookkeeping.
    static void CountMoveTaskToBack();
};

} // namespace Engine::Android
