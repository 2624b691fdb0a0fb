/*
 * Starts the app from the command line, in a window or off screen. Parse turns the arguments into
 * Options, and main first answers the requests that end at once, then sets up resources, folders,
 * clock and start options before a player and the start scene exist. A windowed start first tries
 * to pass its request to a window already running on the same data folder. The frames then run in
 * HeadlessHost or WindowHost, and both ways end by quitting the player and removing the crash
 * hooks. The order in main matters, since later steps read what earlier ones set.
 */
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Interface/FirstLaunch.h"
#include "app/Interface/MainScreenKeys.h"
#include "app/Launch/DesktopLaunch.h"
#include "app/Launch/ReminderDelivery.h"
#include "app/NoctiloTypes.h"
#include "app/Objects/Sky/PictureMemory.h"
#include "app/Objects/Sky/SkyStartOptions.h"
#include "app/Objects/Sky/States.h"
#include "common/Analytics/CrashReportHelper.h"
#include "common/AndroidPermissions.h"
#include "common/AssetLocations.h"
#include "common/Initializer/AppRestartManager.h"
#include "common/LOD/LodResourceLoader.h"
#include "common/OpenURLManager.h"
#include "common/Services/Core/ServerAddresses.h"
#include "common/Utils/BackgroundActivity.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "common/Versions.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Host/DesktopEntry.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Host/SingleInstance.h"
#include "platform/Host/WindowHost.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Time/Clock.h"
#include "platform/Video/FullScreenMovie.h"

namespace {

// The result of Parse. The defaults are what main uses when an option is absent.
struct Options {
    bool help = false, version = false;
    bool headless = false;
    // Uses -1 for "not given", because 0 is a count the user may ask for.
    int frames = -1; // headless: 3 unless given; windowed: until closed
    std::string screenshot;
    int width = 1280, height = 720;
    // Milliseconds since the Unix epoch; without a value the clock is left as it is.
    std::optional<int64_t> utcMs;
    Morvane::Noctilo::SkyStartOptions sky;
    // The link and shortcut of this start, either handed to a running window or delivered in this
    // process.
    Morvane::Noctilo::DesktopLaunch::Request launch;
    bool registerHandler = false, unregisterHandler = false;
    bool deliverReminders = false;
    bool skipIntro = false;
    bool cameraPicture = false;
    bool rest = true;
    bool settle = false;
    // Cleared by an error that must stop the start. Parse carries on after it, so further errors
    // in the same command line are logged as well.
    bool ok = true;
};

// Splits at the first x and writes w and h only on success, so a bad text leaves the defaults in
// place. "1920x1080" gives 1920 and 1080; "1920x1080x2" fails, because reading the second part
// stops at its x.
bool ParseSize(std::string_view text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // strtol needs a terminating zero, which a string_view does not promise, hence the copies.
    std::string a(text.substr(0, x)), b(text.substr(x + 1));
    char* end = nullptr;
    long lw = std::strtol(a.c_str(), &end, 10);
    // For an empty text strtol also stops at the terminator, so emptiness needs its own test.
    if (a.empty() || *end != '\0') return false;
    long lh = std::strtol(b.c_str(), &end, 10);
    if (b.empty() || *end != '\0') return false;
    // Tested while still long, so the casts below cannot lose digits. A number too large for long
    // comes back as the largest long and fails here too.
    if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// Walks the arguments once. An option with a value takes it through ++i, and its branch matches
// only if another argument follows; a trailing "--size" therefore falls through to the
// unknown-argument error. A repeated option with a value overwrites the earlier one.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            // Text after the digits, as in "12a", is refused, and the upper bound keeps the cast
            // to int in range.
            if (!end || *end != '\0' || n < 0 || n > 1'000'000) {
                Engine::Debug::LogError("Main.Parse: --frames needs a count from 0 to 1000000");
                o.ok = false;
            } else {
                o.frames = static_cast<int>(n);
            }
        } else if (a == "--settle") {
            o.settle = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            o.screenshot = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            // ParseSize leaves width and height untouched on failure, and ok then stops the start.
            if (!ParseSize(argv[++i], o.width, o.height)) {
                Engine::Debug::LogError("Main.Parse: --size needs WIDTHxHEIGHT, each from 1 to 16384");
                o.ok = false;
            }
        } else if (a == "--location" && i + 1 < argc) {
            o.sky.place = Morvane::Noctilo::SkyStartOptions::ParsePlace(argv[++i]);
            if (!o.sky.place) {
                Engine::Debug::LogError("Main.Parse: --location needs LAT,LON in degrees (-90..90, -180..180)");
                o.ok = false;
            }
        } else if (a == "--utc" && i + 1 < argc) {
            o.utcMs = Morvane::Noctilo::SkyStartOptions::ParseUtc(argv[++i]);
            if (!o.utcMs) {
                Engine::Debug::LogError("Main.Parse: --utc needs an ISO-8601 instant like 2026-01-15T22:00:00Z");
                o.ok = false;
            }
        } else if (a == "--speed" && i + 1 < argc) {
            char* end = nullptr;
            const double speed = std::strtod(argv[++i], &end);
            // A bad speed is only logged: ok stays true and the start goes on with the speed as it
            // was. Negative values down to -1e7 are accepted; "inf" and "nan", which strtod reads
            // as numbers, are not.
            if (end && *end == '\0' && std::isfinite(speed) && std::fabs(speed) <= 1e7) o.sky.speed = speed;
            else Engine::Debug::LogError("Main.Parse: --speed needs a multiple of real time, like 60");
        } else if (a == "--satellite" && i + 1 < argc) {
            o.sky.satelliteFile = argv[++i];
        } else if (a == "--select" && i + 1 < argc) {
            o.sky.select = argv[++i];
        } else if (a == "--info" && i + 1 < argc) {
            char* end = nullptr;
            const double progress = std::strtod(argv[++i], &end);
            // NaN fails both comparisons, so it needs no test of its own.
            if (end && *end == '\0' && progress >= 0.0 && progress <= 1.0) {
                o.sky.info = progress;
            } else {
                Engine::Debug::LogError("Main.Parse: --info needs a flight progress from 0 to 1");
                o.ok = false;
            }
        } else if (a == "--info-section" && i + 1 < argc) {
            o.sky.infoSection = argv[++i];
        } else if (a == "--view" && i + 1 < argc) {
            o.sky.view = Morvane::Noctilo::SkyStartOptions::ParseView(argv[++i]);
            if (!o.sky.view) {
                Engine::Debug::LogError("Main.Parse: --view needs AZ,ALT[,FOV] in degrees (ALT -90..90, FOV up to 90)");
                o.ok = false;
            }
        } else if (a == "--shortcut" && i + 1 < argc) {
            o.launch.shortcut = argv[++i];
            // The name is stored before it is checked; a wrong one goes no further, because main
            // stops when ok is false.
            if (!Morvane::Noctilo::DesktopLaunch::IsShortcutName(o.launch.shortcut)) {
                Engine::Debug::LogError("Main.Parse: --shortcut needs openvuvoved, opensearch or openstarspotter");
                o.ok = false;
            }
        } else if (a == "--skip-intro") {
            o.skipIntro = true;
        } else if (a == "--no-rest") {
            o.rest = false;
        } else if (a == "--camera-picture") {
            o.cameraPicture = true;
        } else if (a == "--astrophoto") {
            o.sky.astrophoto = true;
        } else if (a == "--register-url-handler") {
            o.registerHandler = true;
        } else if (a == "--unregister-url-handler") {
            o.unregisterHandler = true;
        } else if (a == "--deliver-reminders") {
            o.deliverReminders = true;
        } else if (!a.empty() && a[0] != '-' && o.launch.link.empty()) {
            // The link a browser or the desktop opens the app with.
            o.launch.link = std::string(a);
        } else {
            // Reached by an unknown option, an option without its value, a second link and an
            // empty argument.
            Engine::Debug::LogError("Main.Parse: unknown argument '" + std::string(a) + "'");
            o.ok = false;
        }
    }
    // Checked after the loop, since the two options may come in either order.
    if (!o.screenshot.empty() && !o.headless) {
        Engine::Debug::LogError("Main.Parse: --screenshot needs --headless");
        o.ok = false;
    }
    return o;
}

// Has to be kept in step with Parse by hand: a new option needs a branch there and a line here,
// and the limits and defaults quoted here are repeated in the code.
constexpr const char* kUsage = "Usage: noctilo [options] [LINK]\n"
                               "\n"
                               "Opens the planetarium in a window; with --headless, renders off screen.\n"
                               "\n"
                               "Options:\n"
                               "  --headless           run without a window (no display needed)\n"
                               "  --frames N           stop after N frames (0 to 1000000); headless default 3,\n"
                               "                       windowed default: until the window is closed\n"
                               "  --screenshot FILE    with --headless: write the last frame to FILE as PNG\n"
                               "  --settle             with --headless: after the frames, run on until the\n"
                               "                       background loads are in and what they brought has\n"
                               "                       faded in (at most 30 s more)\n"
                               "  --size WxH           window or image size in pixels, each 1 to 16384\n"
                               "                       (default 1280x720)\n"
                               "  --location LAT,LON   observe from this place (degrees, north and east)\n"
                               "  --utc ISO-8601       start the sky at this instant, e.g. 2026-01-15T22:00:00Z\n"
                               "  --view AZ,ALT[,FOV]  look upright at this azimuth and altitude, FOV degrees\n"
                               "                       across the longer side (default 90)\n"
                               "  --satellite FILE     mark the satellite of a name and two element-set lines\n"
                               "  --speed N            run the clock at N times real time\n"
                               "  --select NAME|X,Y    select an object by name, or tap at pixel X,Y (from the\n"
                               "                       bottom-left) once the sky is up\n"
                               "  --info P             with --select: fly into the selected object's close view\n"
                               "  --info-section S     with --info: open section S of the card (Atlas, Interior)\n"
                               "                       and hold the flight at progress P (0 to 1; 1 arrives)\n"
                               "  --shortcut NAME      start as the home-screen shortcut NAME does: openvuvoved,\n"
                               "                       opensearch or openstarspotter\n"
                               "  --skip-intro         take the terms as accepted and skip the first-run intro\n"
                               "                       (for scripts and screenshots)\n"
                               "  --no-rest            draw at the full rate even while nothing moves (the\n"
                               "                       window otherwise rests at about one frame a second)\n"
                               "  --camera-picture     show the camera picture behind the sky whenever the\n"
                               "                       sensor mode is on (NOCTILO_WEBCAM: auto, v4l2,\n"
                               "                       synthetic or none)\n"
                               "  --astrophoto         open the astrophoto screen once the sky is up\n"
                               "  --register-url-handler    make this program the desktop's handler of noctilo2://\n"
                               "                       links (writes its menu entry), then exit\n"
                               "  --unregister-url-handler  undo --register-url-handler, then exit\n"
                               "  --deliver-reminders  show the reminders now due on the desktop, then exit\n"
                               "                       (what the user timer runs while the app is closed)\n"
                               "  LINK                 a noctilo2:// link to open; a running window on the same\n"
                               "                       data folder takes it instead and this start exits\n"
                               "  --version            print the version and exit\n"
                               "  -h, --help           print this text and exit\n";

// Runs from the build tree too, where no resources folder sits beside the binary.
void FindResources() {
    // A folder named by the user comes first, then one beside the binary; the source tree is the
    // last choice.
    if (std::getenv("NOCTILO_RESOURCES")) return;
    if (std::filesystem::exists(Engine::Application::resourcesPath() + "/Resources")) return;
#ifdef NOCTILO_SOURCE_DIR
    // Exists only in builds that define the macro, whose text is joined to "/resources" at compile
    // time. Without it, the environment stays unchanged.
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
#endif
}

// Catalogues, atlases and tables made at build time live in their own root.
void AddGeneratedResources() {
    std::string generated = Morvane::AssetLocations::GeneratedResourcesPath();
    // The folder is optional: if it is absent, no root is added and the start goes on.
    if (std::filesystem::is_directory(generated)) Engine::Resources::AddRoot(generated);
}

// Finds the path that the desktop entry is made with. On Linux /proc/self/exe links to the running
// binary, which holds even if the shell found it through PATH. Only if that link cannot be read is
// argv0 resolved against the current folder.
std::string ThisProgram(const char* argv0) {
    std::error_code ec;
    // With an error_code, a failure is reported in ec instead of being thrown.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return std::filesystem::absolute(argv0, ec).string();
}

} // namespace

// Returns 2 for a bad command line, 1 when registering, loading the start scene or running fails,
// and 0 otherwise; with --deliver-reminders the code comes from DeliverDue.
int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    // Comes before the test of ok, so help is shown even if another argument is wrong.
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs("\n", stdout);
        std::fputs(Morvane::Noctilo::MainScreenKeys::HelpText(), stdout);
        std::fputs("\n", stdout);
        std::fputs(Morvane::Service::Core::ServerAddresses::HelpText().c_str(), stdout);
        return 0;
    }
    if (!options.ok) {
        std::fputs("Try 'noctilo --help'.\n", stderr);
        return 2;
    }
    // Handled ahead of the resource and folder setup below, so DeliverDue cannot count on either
    // having been done.
    if (options.deliverReminders) return Morvane::Noctilo::ReminderDelivery::DeliverDue();
    // The version text below already needs the product name and the build's version, so the
    // resource folders are settled first.
    FindResources();
    AddGeneratedResources();
    // The packaged settings name the product; the build's versions file gives its version.
    // Nothing is written for it: the data and cache folders are made only by a run.
    if (options.version) {
        std::printf("%s %s (%s)\n", Engine::Application::productName().c_str(),
                    Morvane::Versions::Version().ToString().c_str(), Morvane::Versions::GitHash().c_str());
        return 0;
    }
    // Answers kept for the next start (the satellite catalogue's among them) go to the
    // app's cache folder, and what the user keeps (account, calendar, settings files) to
    // its data folder, not to wherever it was started from.
    Morvane::Paths::TemporaryCachePath(Engine::Application::temporaryCachePath());
    Morvane::Paths::PersistentDataPath(Engine::Application::persistentDataPath());
    // Ends before any socket, player or scene is made. If both options are given, registering
    // wins.
    if (options.registerHandler || options.unregisterHandler) {
        auto entry = Morvane::Noctilo::DesktopLaunch::EntryOptions(ThisProgram(argv[0]));
        bool done =
            options.registerHandler ? Engine::DesktopEntry::Register(entry) : Engine::DesktopEntry::Unregister(entry);
        return done ? 0 : 1;
    }
    // One window per data folder: a later start hands its request over and ends.
    std::unique_ptr<Engine::SingleInstance> listener;
    // A headless run neither hands over nor listens, so it can work beside an open window on the
    // same data folder.
    if (!options.headless) {
        // Without a socket path the start simply goes on by itself, with no hand-over and no
        // listener.
        if (auto socket = Engine::SingleInstance::SocketPath(Engine::Application::persistentDataPath())) {
            // Built once, because it may be sent a second time below.
            const std::string line = Morvane::Noctilo::DesktopLaunch::HandOverLine(options.launch);
            // Success means that a window is already running and has the request, so this process
            // ends before it creates a player.
            if (Engine::SingleInstance::HandOver(*socket, line)) {
                Engine::Debug::Log("Noctilo: handed over to the running window");
                return 0;
            }
            // The listener is held until the reset near the end of main, so later starts can hand
            // over for as long as the window runs.
            listener = Engine::SingleInstance::Listen(*socket, &Morvane::Noctilo::DesktopLaunch::OnHandedOver);
            // Another start got there first, or the running one was busy with a slow client.
            if (!listener && Engine::SingleInstance::HandOver(*socket, line, 5000)) return 0;
        }
    }
    // Keeps the whole command line, program name included, for the restart that may follow at the
    // end of main.
    Morvane::Initializer::AppRestartManager::SetCommandLine(std::vector<std::string>(argv, argv + argc));
    // The servers the user names override the build's, before any service asks for one.
    Morvane::Service::Core::ServerAddresses::Load();

    // Off screen the wall clock stays put at the instant, and the sky's clock steps
    // on from it by each frame's 1/60 s (--speed 0 holds it); in a window the
    // wall clock runs on from there.
    if (options.utcMs && options.headless) {
        // Sets one fixed instant, in contrast to the moving source of the windowed case.
        Engine::Clock::SetUtcNowMs(*options.utcMs);
    } else if (options.utcMs) {
        // The distance from the present is fixed once. If it is 22:00 and the option says 23:00,
        // shift is 3600000 ms and each later reading is an hour ahead.
        const int64_t shift = *options.utcMs - Engine::Clock::UtcNowMs();
        // Captured by value, since the source is used long after this block and its local variable
        // are gone.
        Engine::Clock::SetSource([shift] {
            using namespace std::chrono;
            // Reads the system clock directly; asking Engine::Clock here would lead back to this
            // same source.
            return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + shift;
        });
    }
    Morvane::Noctilo::SkyStartOptions::Current() = options.sky;
    // Has to follow the assignment above, which replaces the whole object and would overwrite it.
    Morvane::Noctilo::SkyStartOptions::Current().offScreen = options.headless;
    if (options.skipIntro) Morvane::Noctilo::FirstLaunch::SkipIntro();
    // A wish the session keeps, as the camera-picture button leaves it.
    if (options.cameraPicture) Morvane::Noctilo::States::shouldShowAugmentedReality = true;
    Morvane::Noctilo::NoctiloTypes::Register();
    // Matched by RemoveHooks on each way out once a host has run.
    Morvane::Metrics::CrashReportHelper::InstallHooks();

    // The mode decides which player is made, and the cast in the headless branch below relies on
    // that choice.
    std::unique_ptr<Engine::Player> player;
    // Off screen a lesson is not played; the address is kept.
    if (options.headless) Engine::FullScreenMovie::SetRecording(true);
    if (options.headless) player = std::make_unique<Engine::HeadlessPlayer>();
    else player = std::make_unique<Engine::Player>();
    // Set before OpenURLManager is created further down, because that reads the start link at
    // once.
    Morvane::Noctilo::DesktopLaunch::SetStartLink(options.launch.link);
    // The start scene holds the service registry, the loading screen and the
    // runner that loads the app's scenes.
    Engine::Scene start = Engine::SceneManager::LoadScene(0);
    // Nothing can run without this scene, so the process ends here before a host is entered.
    if (!start.IsValid()) {
        Engine::Debug::LogError("Main.Start: the start scene could not be loaded");
        return 1;
    }
    // This is the same request that would have gone to a running window; with none to take it, the
    // start delivers it to itself.
    Morvane::Noctilo::DesktopLaunch::DeliverAtStart(options.launch);
    // Reads the start link now, and again at every resume.
    Morvane::OpenURLManager::Instance();
    int frames = 0;
    if (options.headless) {
        Engine::HeadlessHost::Options h;
        // Not given becomes 3 frames, while an explicit 0 stays 0.
        h.frames = options.frames < 0 ? 3 : options.frames;
        h.width = options.width;
        h.height = options.height;
        h.screenshot = options.screenshot;
        if (options.settle) {
            // Set only with --settle. One source still at work is enough to count as busy: a
            // running background activity, something pending in the dispatcher or a queued
            // resource load.
            h.busy = [] {
                return Morvane::BackgroundActivity::Running() > 0 || Morvane::Dispatcher::HasPending() ||
                       Morvane::LodResourceLoader::MainLoader().IsProcessingEnqueuedLoads();
            };
        }
        // The cast holds because the same option chose HeadlessPlayer above. A failed run still
        // quits the player and removes the hooks, but skips the closing log line and a pending
        // restart.
        if (!Engine::HeadlessHost::Run(static_cast<Engine::HeadlessPlayer&>(*player), h)) {
            player->Quit();
            Morvane::Metrics::CrashReportHelper::RemoveHooks();
            return 1;
        }
        // Run reports only success or failure here, so the count for the log line comes from the
        // options.
        frames = h.frames;
        // Before quitting lets the scene go, while the view still holds its pictures.
        const char* pictureMemory = std::getenv("NOCTILO_PICTURE_MEMORY");
        // Null is tested first, because a string_view must not be built from it. Only the exact
        // value "1" turns the line on.
        if (pictureMemory && std::string_view(pictureMemory) == "1")
            Engine::Debug::Log(Morvane::Noctilo::PictureMemory::Shared().Line());
    } else {
        Engine::WindowHost::Options w;
        w.width = options.width;
        w.height = options.height;
        // Passed on unchanged, so -1 still stands for running until the window is closed.
        w.maxFrames = options.frames;
        w.rest = options.rest;
        Morvane::Noctilo::ReminderDelivery::StartWithWindow();
        // The close button quits as Ctrl+Q does, through the checks that may keep the app open.
        Engine::WindowInput input;
        input.close = [] { Morvane::ApplicationExtensions::Quit(); };
        frames = Engine::WindowHost::Run(*player, w, input);
        // Comes before the result is looked at, so the reminders started with the window are
        // stopped after a failed run too.
        Morvane::Noctilo::ReminderDelivery::StopWithWindow();
        // A negative count is how the window host reports failure.
        if (frames < 0) {
            player->Quit();
            Morvane::Metrics::CrashReportHelper::RemoveHooks();
            return 1;
        }
    }
    // The name is copied now, because quitting lets the scene go and the log line comes after
    // that.
    const std::string active = Engine::SceneManager::GetActiveScene().name();
    // Dropped before the player quits, so no later start hands its request to a window that is
    // going away. For a headless run it is already empty.
    listener.reset();
    player->Quit();
    Morvane::Metrics::CrashReportHelper::RemoveHooks();
    Engine::Debug::Log("Noctilo: ran " + std::to_string(frames) + " frames; active scene '" + active + "'");
    // After every quit hook and the saved settings; returns only on failure.
    Morvane::Initializer::AppRestartManager::RunPendingRestart();
    // Reached when no restart is pending, or when one was tried and failed.
    return 0;
}
