#pragma once
#include <functional>
#include <string>

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Process-wide facts and switches of the running application.
class Application {
public:
    // Folders, created when missing. Under $NOCTILO_HOME when set ("data", "cache"),
    // else $XDG_DATA_HOME/noctilo (~/.local/share/noctilo) and $XDG_CACHE_HOME/noctilo
    // (~/.cache/noctilo). The environment is read on every call, so tests may change it.
    static std::string persistentDataPath();
    // May be wiped by the system at any time.
    static std::string temporaryCachePath();
    // Where the user's own settings files are read from: $NOCTILO_HOME/config when set, else
    // $XDG_CONFIG_HOME/noctilo (~/.config/noctilo). Only read, so it is not created.
    static std::string configurationPath();
    // The packaged resources folder: $NOCTILO_RESOURCES, else "resources" beside the executable.
    static std::string resourcesPath();
    // resourcesPath() + "/StreamingAssets", a plain folder.
    static std::string streamingAssetsPath();

    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    static bool isEditor() { return false; }
    static bool isPlaying() { return true; }
    static bool isMobilePlatform() { return false; }

    // From resourcesPath()/ProjectSettings.json ("productName", "companyName",
    // "version", "identifier"), read once; setters override for tests and tools.
    static std::string productName();
    static std::string companyName();
    static std::string version();
    static std::string identifier();
    static void SetProductName(std::string value);
    static void SetVersion(std::string value);
    static void SetIdentifier(std::string value);

    // Frames per second the player aims for; -1 = as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static ThreadPriority backgroundLoadingPriority();
    static void SetBackgroundLoadingPriority(ThreadPriority priority);
    static bool runInBackground();
    static void SetRunInBackground(bool value);
    static bool isFocused();
    static void SetFocused(bool value);

    // Asks the player to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();

    // Opens http, https and mailto addresses with the desktop's handler (no shell);
    // other schemes are refused with a log line. Returns whether it was handed on:
    // false (with the launcher's own error) when the launcher could not start or failed.
    static bool OpenURL(const std::string& url);
    // Replaces the desktop handler (tests record addresses instead).
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Back to start-up state (settings re-read, flags cleared, default opener); for tests.
    static void ResetForTests();
};

} // namespace Engine
