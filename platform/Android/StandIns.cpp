/*
 * Answers the Java calls the app makes on Android with C++ objects that suit a desktop.
 * BuiltInStandIns pairs class names with static fields, static methods and constructors; these
 * create JavaInstance objects, whose constructors define a handler for each method name. Most
 * handlers hold no state and take their answers from StandInSettings, so a changed setting shows
 * even through newly made objects. Replies that a device gives asynchronously are posted to
 * PluginThread and reach the app through its callback proxy. BuiltInNativeEntries supplies
 * callback registrations that do nothing.
 */
#include "platform/Android/StandIns.h"

#include <algorithm>
#include <any>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/Android/AndroidJavaProxy.h"
#include "platform/Android/CameraViewPluginStandIn.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/SensorPluginStandIn.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Messages.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Time.h"

namespace Engine::Android {
namespace {

namespace fs = std::filesystem;

// A missing argument reads as an empty string, so handlers can be called with fewer arguments than
// they look at.
std::string Arg(const JavaArgs& a, size_t i) { return i < a.size() ? a[i].AsString() : std::string(); }

// Returns the object under its base pointer type, ready to be wrapped in a JavaValue. The shared
// ownership is also what lets an instance call shared_from_this.
template <class T, class... A>
JavaValue::Object Make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

// Strips a "file://" prefix; the share plug-in is handed file URIs.
std::string LocalPath(std::string p) {
    if (p.rfind("file://", 0) == 0) p = p.substr(7);
    return p;
}

// Keeps names apart when two items are written in the same millisecond. It is atomic because
// callers may be on different threads.
std::atomic<int> outboxCounter{0};

// One shared item: a JSON description and a copy of the attachment.
std::string WriteToOutbox(const std::string& kind, nlohmann::ordered_json item, const std::string& attachment) {
    fs::path folder = StandInSettings::OutboxFolder();
    // The JSON file and the attachment's copy share this stem, for example
    // "shareEmail-1700000000000-1.json" and "shareEmail-1700000000000-1-photo.png", so they sort
    // together.
    std::string stem = kind + "-" + std::to_string(Clock::UtcNowMs()) + "-" + std::to_string(++outboxCounter);
    if (!attachment.empty()) {
        fs::path from = LocalPath(attachment);
        std::error_code ec;
        fs::path to = folder / (stem + "-" + from.filename().string());
        // The copy comes before the JSON is written so that its outcome can be recorded there, as
        // either "copy" or "copyError". A failed copy does not stop the description from being
        // written.
        if (fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) item["copy"] = to.string();
        else item["copyError"] = ec ? ec.message() : "not copied";
    }
    fs::path file = folder / (stem + ".json");
    std::ofstream(file) << item.dump(2) << "\n";
    Debug::Log("SharePlugin." + kind + ": written to " + file.string());
    return file.string();
}

// Encodes each UTF-8 byte on its own: a space becomes "%20" and "é", the bytes C3 A9, becomes
// "%C3%A9". '&' turns into "%26", so text cannot start a new query field. '@' stays readable for
// mail addresses.
std::string PercentEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: isalnum is undefined for negative values, and c >> 4 has to stay
    // within 0 to 15 to index the digits.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '@') out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// --- activity and its objects -------------------------------------------

class Configuration : public JavaInstance {
public:
    Configuration() : JavaInstance("android.content.res.Configuration") {
        // The scale is copied when the object is made. getConfiguration builds a new object on
        // each call, so a later change is seen by asking again, not through an object already
        // held.
        SetField("fontScale", StandInSettings::FontScale());
    }
};

class ResourcesObject : public JavaInstance {
public:
    ResourcesObject() : JavaInstance("android.content.res.Resources") {
        Define("getConfiguration", [](const JavaArgs&) { return JavaValue(Make<Configuration>()); });
    }
};

class PackageManager : public JavaInstance {
public:
    PackageManager() : JavaInstance("android.content.pm.PackageManager") {
        // No Android packages on a desktop, unless a test names some.
        Define("getInstalledPackages",
               [](const JavaArgs&) { return JavaValue(JavaValue::Strings(StandInSettings::InstalledPackages())); });
    }
};

class Context : public JavaInstance {
public:
    Context() : JavaInstance("android.content.Context") {
        Define("getPackageManager", [](const JavaArgs&) { return JavaValue(Make<PackageManager>()); });
        Define("getSystemService", [](const JavaArgs& a) {
            // The sensor service is the only one provided; other names get an empty value. The
            // activity's own getSystemService gives an empty value for every name, so sensors are
            // reached through the application context.
            return Arg(a, 0) == "sensor" ? JavaValue(SensorManagerStandIn()) : JavaValue();
        });
    }
};

class Uri : public JavaInstance {
public:
    explicit Uri(std::string text) : JavaInstance("android.net.Uri"), text_(std::move(text)) {
        // The handler captures this and reads text_ at call time, so it belongs to this one
        // object; a copied Uri would carry a handler that points at the original.
        Define("toString", [this](const JavaArgs&) { return JavaValue(text_); });
    }
    // Lets Intent read the address directly in C++ instead of calling the toString handler by
    // name.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The launching intent: its data is the start link, which lives as long as
// the process until the app sets other data (the empty URI to clear it).
class Intent : public JavaInstance {
public:
    Intent() : JavaInstance("android.content.Intent") {
        Define("getDataString", [](const JavaArgs&) {
            std::string data = StandInSettings::LaunchData();
            // No link is reported as an empty value and not as an empty string, the way
            // getDataString returns null for an intent without data.
            return data.empty() ? JavaValue() : JavaValue(std::move(data));
        });
        Define("setData", [](const JavaArgs& a) {
            auto uri = a.empty() ? nullptr : std::dynamic_pointer_cast<Uri>(a[0].AsObject());
            StandInSettings::SetLaunchData(uri ? uri->text() : std::string());
            return JavaValue();
        });
    }
};

class Window : public JavaInstance {
public:
    Window() : JavaInstance("android.view.Window") {
        // The desktop window has no status bar to set up.
        for (const char* m : {"setDecorFitsSystemWindows", "clearFlags", "addFlags", "setStatusBarColor"})
            Define(m, [](const JavaArgs&) { return JavaValue(); });
    }
};

// A new object is made for each read of currentActivity, so nothing may be stored in it; what must
// last belongs in StandInSettings.
class Activity : public JavaInstance {
public:
    Activity() : JavaInstance("android.app.Activity") {
        Define("getApplicationContext", [](const JavaArgs&) { return JavaValue(Make<Context>()); });
        Define("getIntent", [](const JavaArgs&) { return JavaValue(Make<Intent>()); });
        Define("getPackageManager", [](const JavaArgs&) { return JavaValue(Make<PackageManager>()); });
        Define("getResources", [](const JavaArgs&) { return JavaValue(Make<ResourcesObject>()); });
        Define("getWindow", [](const JavaArgs&) { return JavaValue(Make<Window>()); });
        Define("getSystemService", [](const JavaArgs&) { return JavaValue(); });
        Define("startActivity", [](const JavaArgs&) {
            Debug::Log("Activity.startActivity: no Android activities on this system");
            return JavaValue();
        });
        Define("moveTaskToBack", [](const JavaArgs&) {
            // A desktop app has no task to send back; the window stays.
            StandInSettings::CountMoveTaskToBack();
            Debug::Log("Activity.moveTaskToBack: kept running");
            // True tells the app that the request was carried out. Tests read the number of
            // requests through MoveTaskToBackCount.
            return JavaValue(true);
        });
        Define("runOnUiThread", [](const JavaArgs& a) {
            auto runnable = a.empty() ? nullptr : a[0].AsProxy();
            // The plug-in thread takes the part of Android's UI thread here, so the runnable does
            // not run on the caller's thread. The lambda keeps its own copy of the proxy because
            // the arguments end with this call.
            if (runnable) PluginThread::Post([runnable] { runnable->Invoke("run", {}); });
            return JavaValue();
        });
    }
};

// What Class.forName gives. isInstance compares the exact class name and knows no inheritance, so
// an object whose class merely derives from the named one does not match; neither does null.
class ClassObject : public JavaInstance {
public:
    explicit ClassObject(std::string name) : JavaInstance("java.lang.Class") {
        Define("isInstance", [name](const JavaArgs& a) {
            auto o = a.empty() ? nullptr : a[0].AsObject();
            return JavaValue(o && o->className() == name);
        });
    }
};

// --- plug-ins ------------------------------------------------------------

class PermissionPlugin : public JavaInstance {
public:
    PermissionPlugin() : JavaInstance("com.morvanetechnology.common.PermissionPlugin") {
        Define("hasPermissions", [](const JavaArgs& a) {
            auto list = a.empty() ? JavaValue::Strings{} : a[0].AsStrings();
            // An empty list counts as not granted, whereas requestPermissions reports an empty
            // list as granted.
            bool all = !list.empty();
            for (auto& p : list) all = all && StandInSettings::IsGranted(p);
            return JavaValue(all);
        });
        Define("requestPermissions", [](const JavaArgs& a) {
            auto list = a.size() > 0 ? a[0].AsStrings() : JavaValue::Strings{};
            int code = a.size() > 1 ? a[1].AsInt() : 0;
            auto callback = a.size() > 2 ? a[2].AsProxy() : nullptr;
            // Every request is answered exactly once, later, on the plug-in thread.
            PluginThread::Post([list, code, callback] {
                int result = StandInSettings::Granted;
                for (auto& p : list) {
                    // A permission already held is not asked for again, so an answer set for it
                    // matters only while it is not granted.
                    int r = StandInSettings::IsGranted(p) ? int(StandInSettings::Granted)
                                                          : StandInSettings::PermissionAnswer(p);
                    // A refusal is never overwritten by a later grant, but a later refusal
                    // replaces an earlier one: Denied followed by UserCancelled reports 1, and
                    // Denied followed by Granted reports 2.
                    if (r != StandInSettings::Granted) result = r;
                }
                // All or nothing: one refusal leaves every permission in the request unmarked.
                // Marking comes before the callback, so a hasPermissions call made from inside it
                // already sees the grant.
                if (result == StandInSettings::Granted)
                    for (auto& p : list) StandInSettings::MarkGranted(p);
                if (callback) callback->Invoke("OnPermissionsResult", {JavaValue(code), JavaValue(result)});
            });
            return JavaValue();
        });
    }
};

// Sharing ends in files: each share call leaves a JSON description in the outbox, with a copy of
// the attachment if there is one. Argument positions differ between the methods; the attachment is
// argument 2 for the share panels but 3 for email.
class SharePlugin : public JavaInstance {
public:
    SharePlugin() : JavaInstance("com.morvanetechnology.common.SharePlugin") {
        Define("openSharePanel", [](const JavaArgs& a) {
            // The nested braces become a JSON object and not an array because each inner pair
            // starts with a string. The keys keep the order written here.
            WriteToOutbox(
                "openSharePanel",
                {{"subject", Arg(a, 0)}, {"message", Arg(a, 1)}, {"attachment", Arg(a, 2)}, {"type", Arg(a, 3)}},
                Arg(a, 2));
            return JavaValue();
        });
        Define("openSpecificSharePanel", [](const JavaArgs& a) {
            WriteToOutbox(
                "openSpecificSharePanel",
                {{"target", Arg(a, 0)}, {"message", Arg(a, 1)}, {"attachment", Arg(a, 2)}, {"type", Arg(a, 3)}},
                Arg(a, 2));
            return JavaValue(true);
        });
        Define("shareEmail", [](const JavaArgs& a) {
            WriteToOutbox(
                "shareEmail",
                {{"subject", Arg(a, 0)}, {"message", Arg(a, 1)}, {"to", Arg(a, 2)}, {"attachment", Arg(a, 3)}},
                Arg(a, 3));
            // The mail program gets subject and body; attachments stay in the outbox.
            if (StandInSettings::HasProgram("xdg-open"))
                Application::OpenURL("mailto:" + PercentEncode(Arg(a, 2)) + "?subject=" + PercentEncode(Arg(a, 0)) +
                                     "&body=" + PercentEncode(Arg(a, 1)));
            return JavaValue(true);
        });
        Define("saveToGallery", [](const JavaArgs& a) {
            fs::path from = LocalPath(Arg(a, 3));
            // Only the last part of the album name is used: "Trips/Rome" becomes "Rome". A name
            // that is empty or ends in a slash leaves nothing, and the default folder name is
            // used.
            std::string album = fs::path(Arg(a, 2)).filename().string();
            fs::path folder = fs::path(StandInSettings::PicturesFolder()) / (album.empty() ? "Noctilo" : album);
            std::error_code ec;
            fs::create_directories(folder, ec);
            // The copy is attempted only if the folder is there; otherwise ec still holds the
            // reason for the log. A picture of the same name in the album is replaced.
            bool ok = !ec && fs::copy_file(from, folder / from.filename(), fs::copy_options::overwrite_existing, ec);
            if (ok) Debug::Log("SharePlugin.saveToGallery: saved " + (folder / from.filename()).string());
            else Debug::LogError("SharePlugin.saveToGallery: " + (ec ? ec.message() : std::string("not copied")));
            // Sent on success and failure alike, since the method itself returns nothing: "0" for
            // saved, "2" for any failure.
            Messages::Post("SharingSceneObject", "SharingGalleryCallback", ok ? "0" : "2");
            return JavaValue();
        });
        Define("updateThumbnail", [](const JavaArgs&) { return JavaValue(); });
    }
};

class SpeechRecognitionPlugin : public JavaInstance {
public:
    SpeechRecognitionPlugin() : JavaInstance("com.morvanetechnology.speechrecognition.SpeechRecognitionPlugin") {
        Define("Start", [](const JavaArgs&) {
            Debug::Log("SpeechRecognitionPlugin.Start: no recogniser on this system");
            return JavaValue();
        });
        Define("Stop", [](const JavaArgs&) { return JavaValue(); });
    }
};

// Speech through espeak-ng; silent when it is not installed.
class TextToSpeechPlugin : public JavaInstance {
public:
    TextToSpeechPlugin() : JavaInstance("com.morvanetechnology.common.TextToSpeechPlugin") {
        Define("setPreferredEnginePackageName", [](const JavaArgs&) { return JavaValue(); });
        Define("start", [](const JavaArgs&) { return JavaValue(StandInSettings::HasProgram("espeak-ng")); });
        Define("stop", [](const JavaArgs&) { return JavaValue(); });
        Define("getSpeechRate", [this](const JavaArgs&) { return JavaValue(Read(rate_)); });
        Define("getPitch", [this](const JavaArgs&) { return JavaValue(Read(pitch_)); });
        Define("getVolume", [this](const JavaArgs&) { return JavaValue(Read(volume_)); });
        Define("setSpeechRate", [this](const JavaArgs& a) { return Write(rate_, a); });
        Define("setPitch", [this](const JavaArgs& a) { return Write(pitch_, a); });
        Define("setVolume", [this](const JavaArgs& a) { return Write(volume_, a); });
        Define("setLanguage", [this](const JavaArgs& a) {
            std::lock_guard lock(m_);
            language_ = Arg(a, 0);
            return JavaValue();
        });
        Define("speak", [this](const JavaArgs& a) {
            std::string text = Arg(a, 0);
            // False tells the app that nothing will be spoken. The program is looked up on every
            // call, so installing it takes effect without a restart.
            if (text.empty() || !StandInSettings::HasProgram("espeak-ng")) return JavaValue(false);
            std::vector<std::string> argv;
            {
                std::lock_guard lock(m_);
                // espeak-ng: 175 words a minute, pitch 50 and amplitude 100 are its normal.
                argv = {"espeak-ng",
                        "-s",
                        std::to_string(int(175 * rate_ + 0.5f)),
                        "-p",
                        std::to_string(std::clamp(int(50 * pitch_ + 0.5f), 0, 99)),
                        "-a",
                        std::to_string(std::clamp(int(100 * volume_ + 0.5f), 0, 200))};
                if (!language_.empty()) {
                    std::string voice = language_;
                    // Turns a locale such as "en_US" into the hyphenated form "en-US" for the
                    // voice option. The copy leaves language_ as the app set it.
                    std::replace(voice.begin(), voice.end(), '_', '-');
                    argv.insert(argv.end(), {"-v", voice});
                }
            }
            // "--" ends the options, so a text that starts with a hyphen is spoken and not parsed.
            // The text is a single argument and no shell sees it, so quotes and spaces need no
            // escaping.
            argv.insert(argv.end(), {"--", text});
            // The lock is already released, so starting the program does not hold up the setters.
            // The result tells whether the program started, not whether it has finished speaking.
            return JavaValue(StandInSettings::Run(argv));
        });
    }

private:
    // Takes a reference so that the value is read under the lock; a plain float parameter would be
    // copied before the lock is taken.
    float Read(const float& v) {
        std::lock_guard lock(m_);
        return v;
    }
    JavaValue Write(float& v, const JavaArgs& a) {
        std::lock_guard lock(m_);
        // Without an argument the old value stays. Values are stored as given, and speak applies
        // the limits.
        if (!a.empty()) v = a[0].AsFloat();
        return {};
    }
    std::mutex m_;
    float rate_ = 1, pitch_ = 1, volume_ = 1;
    std::string language_;
};

class AppIndexingPlugin : public JavaInstance {
public:
    AppIndexingPlugin() : JavaInstance("com.morvanetechnology.appindexing.AppIndexing") {
        // The loop variable is a std::string captured by value, so each handler keeps its own
        // method name after the loop has ended.
        for (std::string m : {"beginAction", "endAction"})
            Define(m, [m](const JavaArgs& a) {
                Debug::Log("AppIndexing." + m + ": " + Arg(a, 0) + " \"" +
                           (a.size() > 1 && a[1].IsNull() ? "null" : Arg(a, 1)) + "\" " + Arg(a, 2));
                return JavaValue();
            });
    }
};

class ApplicationActivityPlugin : public JavaInstance {
public:
    ApplicationActivityPlugin() : JavaInstance("com.morvanetechnology.applicationactivity.ApplicationActivity") {
        Define("register", [](const JavaArgs&) { return JavaValue(); });
        Define("unregister", [](const JavaArgs&) { return JavaValue(); });
    }
};

class AmPlugin : public JavaInstance {
public:
    AmPlugin() : JavaInstance("com.morvanetechnology.plugin.AmPlugin") {
        Define("Is24HourFormat", [](const JavaArgs&) { return JavaValue(StandInSettings::Is24HourFormat()); });
    }
};

// Location from the stand-in setting. Fixes arrive on the plug-in thread a
// moment after Start, as a receiver's do; no setting means no receiver.
class LocationPlugin : public JavaInstance {
public:
    LocationPlugin() : JavaInstance("com.morvanetechnology.location.LocationPlugin") {
        Define("IsLocationAvailable",
               [](const JavaArgs&) { return JavaValue(StandInSettings::Location().has_value()); });
        Define("Start", [this](const JavaArgs&) {
            int run = 0;
            {
                std::lock_guard lock(m_);
                // Numbers each Start so that its task can recognise itself. After Start, Stop,
                // Start the first task carries run 1 while run_ is 2, so it does nothing and only
                // the second delivers.
                run = ++run_;
                running_ = true;
                // A fix from an earlier run no longer counts, even though fix_ still holds its
                // numbers.
                hasFix_ = false;
                startFrame_ = Time::frameCount();
            }
            // self keeps the plug-in alive until the task has run; this alone would not.
            PluginThread::Post([this, self = shared_from_this(), run] {
                // Read before m_ is taken, so the settings lock and this one are never held
                // together here.
                auto fix = StandInSettings::Location();
                std::lock_guard lock(m_);
                // Covers a Stop that came before the task, a newer Start, and a setting without a
                // fix. In each case HasLocation stays as it was.
                if (!running_ || run != run_ || !fix) return;
                fix_ = *fix;
                hasFix_ = true;
            });
            return JavaValue();
        });
        Define("Stop", [this](const JavaArgs&) {
            std::lock_guard lock(m_);
            // Drops only a fix that is still on its way. One that has already arrived remains
            // readable until the next Start clears hasFix_.
            running_ = false;
            return JavaValue();
        });
        // A receiver needs a moment: a fix shows from the frame after Start on,
        // never inside the frame that started it, whatever the threads do.
        Define("HasLocation", [this](const JavaArgs&) {
            std::lock_guard lock(m_);
            // With Start in frame 120 the answer is false for all of frame 120 and can be true
            // from 121 on, once the fix has arrived.
            return JavaValue(hasFix_ && Time::frameCount() > startFrame_);
        });
        Define("GetLatitude", [this](const JavaArgs&) { return Read(&StandInSettings::LocationFix::latitude); });
        Define("GetLongitude", [this](const JavaArgs&) { return Read(&StandInSettings::LocationFix::longitude); });
        Define("GetAltitude", [this](const JavaArgs&) { return Read(&StandInSettings::LocationFix::altitude); });
    }

private:
    // Returns the last stored coordinate whether or not hasFix_ is set, and 0 before the first
    // fix. Callers therefore ask HasLocation first.
    JavaValue Read(double StandInSettings::LocationFix::*field) {
        std::lock_guard lock(m_);
        return JavaValue(fix_.*field);
    }
    std::mutex m_;
    int run_ = 0;
    bool running_ = false;
    bool hasFix_ = false;
    int64_t startFrame_ = 0;
    StandInSettings::LocationFix fix_;
};

class CameraPlugin : public JavaInstance {
public:
    CameraPlugin() : JavaInstance("com.morvanetechnology.plugin.Camera") {
        Define("FieldOfView",
               [](const JavaArgs& a) { return JavaValue(StandInSettings::CameraFieldOfView(Arg(a, 0))); });
    }
};

// The store's install-referrer service: answers each request once, later, on
// the plug-in thread, with the link a setting gives or, without one, with the
// service's "API unavailable" error. A desktop keeps no click or install
// times, so both are reported as 0.
class InstallReferrerPlugin : public JavaInstance {
public:
    InstallReferrerPlugin() : JavaInstance(kInstallReferrerPluginClass) {
        Define("Request", [](const JavaArgs& a) {
            auto callback = a.empty() ? nullptr : a[0].AsProxy();
            // Without a callback there is nobody to answer, so nothing is posted.
            if (!callback) return JavaValue();
            PluginThread::Post([callback] {
                // Tests for the presence of a link, not its content, so an empty but set link is
                // still reported through OnConnected. The setting is read when the task runs.
                if (auto link = StandInSettings::InstallReferrer()) {
                    callback->Invoke("OnConnected", {JavaValue(*link), JavaValue(int64_t(0)), JavaValue(int64_t(0)),
                                                     JavaValue(false)});
                } else {
                    callback->Invoke("OnError", {JavaValue(int32_t(1))});
                }
            });
            return JavaValue();
        });
    }
};

// Builds a class whose getInstance calls make every time. A new object results on each call unless
// make itself hands out a kept one, so plug-ins with state of their own need a static in make.
JavaClassStandIn WithInstance(std::function<JavaValue::Object()> make) {
    JavaClassStandIn c;
    c.staticMethods["getInstance"] = [make](const JavaArgs&) { return JavaValue(make()); };
    return c;
}

} // namespace

std::vector<std::pair<std::string, JavaClassStandIn>> BuiltInStandIns() {
    std::vector<std::pair<std::string, JavaClassStandIn>> out;

    JavaClassStandIn player;
    player.staticFields["currentActivity"] = [] { return std::optional<JavaValue>(JavaValue(Make<Activity>())); };
    out.emplace_back(kPlayerClass, std::move(player));

    JavaClassStandIn uri;
    uri.staticFields["EMPTY"] = [] { return std::optional<JavaValue>(JavaValue(Make<Uri>(std::string()))); };
    uri.staticMethods["parse"] = [](const JavaArgs& a) { return JavaValue(Make<Uri>(Arg(a, 0))); };
    out.emplace_back("android.net.Uri", std::move(uri));

    JavaClassStandIn javaClass;
    // Accepts any name without checking that such a class exists; the name only matters later,
    // when isInstance compares it.
    javaClass.staticMethods["forName"] = [](const JavaArgs& a) { return JavaValue(Make<ClassObject>(Arg(a, 0))); };
    out.emplace_back("java.lang.Class", std::move(javaClass));

    JavaClassStandIn version;
    version.staticFields["RELEASE"] = [] { return std::optional<JavaValue>(JavaValue(StandInSettings::OsRelease())); };
    // Unless a level was set, the field has no value at all, instead of a made-up number. The
    // return type is spelled out because the two returns differ in type.
    version.staticFields["SDK_INT"] = []() -> std::optional<JavaValue> {
        auto level = StandInSettings::SdkInt();
        if (!level) return std::nullopt;
        return JavaValue(*level);
    };
    out.emplace_back("android.os.Build$VERSION", std::move(version));

    JavaClassStandIn permissions;
    permissions.construct = [](const JavaArgs&) { return Make<PermissionPlugin>(); };
    out.emplace_back("com.morvanetechnology.common.PermissionPlugin", std::move(permissions));

    out.emplace_back("com.morvanetechnology.common.SharePlugin", WithInstance([] { return Make<SharePlugin>(); }));

    auto speech = WithInstance([] { return Make<SpeechRecognitionPlugin>(); });
    // Tells the app up front that there is no recogniser, in line with Start, which only logs.
    speech.staticMethods["Available"] = [](const JavaArgs&) { return JavaValue(false); };
    out.emplace_back("com.morvanetechnology.speechrecognition.SpeechRecognitionPlugin", std::move(speech));

    // One speech engine per process, as on the device.
    out.emplace_back("com.morvanetechnology.common.TextToSpeechPlugin", WithInstance([] {
                         // Created at the first getInstance call, not when the table is built. The
                         // static keeps its own reference, so the settings survive when the app
                         // lets go of the object.
                         static std::shared_ptr<TextToSpeechPlugin> one = std::make_shared<TextToSpeechPlugin>();
                         return JavaValue::Object(one);
                     }));

    JavaClassStandIn indexing;
    indexing.construct = [](const JavaArgs&) { return Make<AppIndexingPlugin>(); };
    out.emplace_back("com.morvanetechnology.appindexing.AppIndexing", std::move(indexing));

    out.emplace_back("com.morvanetechnology.applicationactivity.ApplicationActivity",
                     WithInstance([] { return Make<ApplicationActivityPlugin>(); }));

    // One plug-in object per process, as the device's getInstance gives.
    out.emplace_back("com.morvanetechnology.location.LocationPlugin", WithInstance([] {
                         // Shared for the same reason as the speech engine: with a new object per
                         // call, a fix started through one would never show up in HasLocation on
                         // another.
                         static std::shared_ptr<LocationPlugin> one = std::make_shared<LocationPlugin>();
                         return JavaValue::Object(one);
                     }));

    JavaClassStandIn am;
    am.construct = [](const JavaArgs&) { return Make<AmPlugin>(); };
    out.emplace_back("com.morvanetechnology.plugin.AmPlugin", std::move(am));

    JavaClassStandIn measurement;
    measurement.staticMethods["IsImperial"] = [](const JavaArgs&) { return JavaValue(StandInSettings::IsImperial()); };
    out.emplace_back("com.morvane.common.MeasurementUtils", std::move(measurement));

    // A desktop has no rotation switch: off (0) unless a setting says otherwise.
    JavaClassStandIn rotation;
    rotation.staticMethods["GetAutorotateSetting"] = [](const JavaArgs&) {
        // The answer is a 32-bit integer, 1 or 0, and not a boolean, so the cast should stay.
        return JavaValue(int32_t(StandInSettings::AutorotateSetting() ? 1 : 0));
    };
    out.emplace_back("com.morvanetechnology.plugin.RotationLock", std::move(rotation));

    // The camera plug-in only reports a field of view; the picture itself
    // comes from the web-camera textures.
    JavaClassStandIn camera;
    camera.construct = [](const JavaArgs&) { return Make<CameraPlugin>(); };
    out.emplace_back("com.morvanetechnology.plugin.Camera", std::move(camera));

    JavaClassStandIn referrer;
    referrer.construct = [](const JavaArgs&) { return Make<InstallReferrerPlugin>(); };
    out.emplace_back(kInstallReferrerPluginClass, std::move(referrer));

    // The sensor and camera-view classes arrive complete from their own sources and are only
    // registered here under their names.
    out.emplace_back(kSensorPluginClass, SensorPluginStandIn());
    out.emplace_back(kCameraViewPluginClass, CameraViewPluginStandIn::Class());

    return out;
}

// Each entry is keyed by library and function name joined with "::", for example
// "SpeechRecognitionPluginJNI::_Recognizer_RegisterErrorCallback".
std::vector<std::pair<std::string, NativeLibrary::Entry>> BuiltInNativeEntries() {
    std::vector<std::pair<std::string, NativeLibrary::Entry>> out;
    // Takes whatever argument it is given and ignores it, so a single lambda serves every
    // signature in the table.
    auto none = [](const std::any&) {};
    // The recogniser is unavailable, so the callbacks are kept by nobody.
    for (const char* e : {"_Recognizer_RegisterErrorCallback", "_Recognizer_RegisterResultCallback",
                          "_Recognizer_RegisterPartialResultCallback"})
        out.emplace_back(std::string("SpeechRecognitionPluginJNI::") + e, none);
    // Registering and unregistering both do nothing, so the two calls may come in any order or
    // number.
    for (const char* e : {"__RegisterTakeScreenshotCallback", "__UnregisterTakeScreenshotCallback"})
        out.emplace_back(std::string("ApplicationActivityJNI::") + e, none);
    return out;
}

} // namespace Engine::Android
