/*
 * Drives calls by Java class, method and field name through the bridge and checks the answers that
 * StandInSettings has prepared. Permission callbacks and posted runnables run on PluginThread, so
 * those tests call WaitIdle before they read a result. The settings and the class registry are
 * shared by the whole process, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Android/AndroidJavaProxy.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Android/StandIns.h"
#include "platform/Core/Debug.h"

using namespace Engine::Android;

namespace {

// Collects log messages for as long as it lives. The listener captures this, so the destructor
// must remove it before the members go; the mutex member also rules out copies, which would carry
// the same id.
struct Lines {
    Lines() {
        id = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType) {
            // Log lines may arrive from another thread, so the list is touched only under the
            // lock.
            std::lock_guard lock(mutex);
            all.push_back(m);
        });
    }
    ~Lines() { Engine::Debug::RemoveListener(id); }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex);
        // Hands over the list and leaves an empty one, so the next Take holds only newer lines.
        return std::exchange(all, {});
    }
    std::mutex mutex;
    std::vector<std::string> all;
    int id;
};

// Permission callback that notes what it was told and on which thread. The fields are atomic
// because the plugin thread writes them while the test thread owns the object.
class Recorder : public AndroidJavaProxy {
public:
    Recorder() : AndroidJavaProxy("test.Callback") {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        // Other method names fall through to the base class and leave the counters alone.
        if (method != "OnPermissionsResult") return AndroidJavaProxy::Invoke(method, args);
        onPluginThread = PluginThread::IsCurrent();
        code = args.at(0).AsInt();
        result = args.at(1).AsInt();
        // Raised last, so a reader that sees the new count also sees the code, result and thread
        // flag stored before it.
        ++calls;
        return {};
    }
    std::atomic<bool> onPluginThread{false};
    // -1 marks a callback that never came, as the tests send only the codes 1 and 11.
    std::atomic<int> code{-1}, result{-1}, calls{0};
};

class AndroidBridge : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so a font scale of 1.3 or a denied permission
    // cannot leak into the next test.
    void TearDown() override {
        StandInSettings::ResetForTests();
        JavaClassRegistry::ResetForTests();
    }
};

} // namespace

TEST_F(AndroidBridge, UnknownMethodsFieldsAndClassesLogOneLineAndAnswerTheDefault) {
    Lines lines;
    AndroidJavaObject plugin("com.morvanetechnology.plugin.AmPlugin");
    ASSERT_FALSE(plugin.IsNull());
    EXPECT_EQ(plugin.Call<int>("NoSuchMethod", 3), 0);
    EXPECT_EQ(plugin.Get<std::string>("noField"), "");
    AndroidJavaObject missing("com.example.Missing");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(missing.Call<bool>("anything"));
    EXPECT_EQ(AndroidJavaClass("com.example.Missing").CallStatic<float>("f"), 0.0f);
    auto got = lines.Take();
    // Must stop the test on a mismatch, since the checks below index up to 4.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], "AndroidJavaObject.Call: unknown method com.morvanetechnology.plugin.AmPlugin.NoSuchMethod");
    EXPECT_EQ(got[4], "AndroidJavaClass.CallStatic: unknown method com.example.Missing.f");
}

TEST_F(AndroidBridge, StaticFieldsAndCallsReachTheStandIns) {
    StandInSettings::SetOsRelease("12");
    StandInSettings::SetIsImperial(true);
    StandInSettings::SetIs24HourFormat(false);
    AndroidJavaClass version("android.os.Build$VERSION");
    EXPECT_EQ(version.GetStatic<std::string>("RELEASE"), "12");
    // An unset field gives an empty optional, which a caller can tell from a real 0; once set, the
    // same object sees the value.
    EXPECT_FALSE(version.TryGetStatic("SDK_INT").has_value());
    StandInSettings::SetSdkInt(33);
    EXPECT_EQ(version.TryGetStatic("SDK_INT")->AsInt(), 33);
    EXPECT_TRUE(AndroidJavaClass("com.morvane.common.MeasurementUtils").CallStatic<bool>("IsImperial"));
    EXPECT_FALSE(AndroidJavaObject("com.morvanetechnology.plugin.AmPlugin").Call<bool>("Is24HourFormat"));
}

TEST_F(AndroidBridge, ActivityObjectsAndFontScale) {
    StandInSettings::SetFontScale(1.3f);
    // Each step returns another object, as on Android: activity, resources, configuration and only
    // then the plain float.
    auto activity = AndroidJavaClass(kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
    ASSERT_FALSE(activity.IsNull());
    float scale = activity.Call<AndroidJavaObject>("getResources")
                      .Call<AndroidJavaObject>("getConfiguration")
                      .Get<float>("fontScale");
    EXPECT_FLOAT_EQ(scale, 1.3f);
    auto cls = AndroidJavaClass("java.lang.Class").CallStatic<AndroidJavaObject>("forName", "android.app.Activity");
    // The object from forName stands for a class and tests others against it: the activity
    // matches, its intent does not.
    EXPECT_TRUE(cls.Call<bool>("isInstance", activity));
    EXPECT_FALSE(cls.Call<bool>("isInstance", activity.Call<AndroidJavaObject>("getIntent")));
}

TEST_F(AndroidBridge, PermissionRequestsAreAnsweredOnceOnThePluginThread) {
    // Without this the permissions could count as granted before anyone asks, and the first
    // hasPermissions check would fail.
    StandInSettings::SetPermissionsPreGranted(false);
    // Only the camera has a set answer; the microphone is left to the default, which turns out to
    // be Granted.
    StandInSettings::SetPermissionAnswer("android.permission.CAMERA", StandInSettings::Denied);
    AndroidJavaObject plugin("com.morvanetechnology.common.PermissionPlugin");
    JavaValue::Strings camera{"android.permission.CAMERA"}, mic{"android.permission.RECORD_AUDIO"};
    EXPECT_FALSE(plugin.Call<bool>("hasPermissions", camera));
    // The test keeps its own shared pointers so that it can read the recorders after the requests
    // are done.
    auto a = std::make_shared<Recorder>(), b = std::make_shared<Recorder>();
    plugin.Call("requestPermissions", camera, int32_t(1), a);
    plugin.Call("requestPermissions", mic, int32_t(11), b);
    // The answers arrive on another thread; reading the recorders before this would race with
    // them.
    PluginThread::WaitIdle();
    EXPECT_EQ(a->calls, 1);
    // Each recorder must get back the code of its own request, so two requests in flight are not
    // mixed up.
    EXPECT_EQ(a->code, 1);
    EXPECT_EQ(a->result, StandInSettings::Denied);
    EXPECT_TRUE(a->onPluginThread);
    EXPECT_EQ(b->calls, 1);
    EXPECT_EQ(b->code, 11);
    EXPECT_EQ(b->result, StandInSettings::Granted);
    // The answer is remembered: the granted permission now holds, the denied one still does not.
    EXPECT_TRUE(plugin.Call<bool>("hasPermissions", mic));
    EXPECT_FALSE(plugin.Call<bool>("hasPermissions", camera));
}

TEST_F(AndroidBridge, TextToSpeechRunsEspeakWithRatePitchVolumeAndLanguage) {
    std::vector<std::vector<std::string>> runs;
    StandInSettings::SetHasProgram([](const std::string& p) { return p == "espeak-ng"; });
    // Records the argument list instead of starting a program; returning true stands for a
    // successful run.
    StandInSettings::SetRunner([&](const std::vector<std::string>& argv) {
        runs.push_back(argv);
        return true;
    });
    auto tts = AndroidJavaClass("com.morvanetechnology.common.TextToSpeechPlugin")
                   .CallStatic<AndroidJavaObject>("getInstance");
    tts.Call("setSpeechRate", 2.0f);
    tts.Call("setPitch", 0.5f);
    tts.Call("setVolume", 0.8f);
    tts.Call("setLanguage", "de_DE");
    EXPECT_TRUE(tts.Call<bool>("speak", "Mars"));
    // Empty text is refused before the runner is reached, which is why only one run is counted
    // below.
    EXPECT_FALSE(tts.Call<bool>("speak", ""));
    ASSERT_EQ(runs.size(), 1u);
    // The factors scale the program's own units: speed 2.0 * 175 = 350, pitch 0.5 * 50 = 25,
    // volume 0.8 * 100 = 80. The locale's underscore becomes a hyphen, and the double hyphen ends
    // the options so that text starting with a dash is still spoken.
    EXPECT_EQ(runs[0], (std::vector<std::string>{"espeak-ng", "-s", "350", "-p", "25", "-a", "80", "-v", "de-DE", "--",
                                                 "Mars"}));
    EXPECT_FLOAT_EQ(tts.Call<float>("getSpeechRate"), 2.0f);
    tts.Call("setSpeechRate", 1.0f);
    tts.Call("setPitch", 1.0f);
    tts.Call("setVolume", 1.0f);
    tts.Call("setLanguage", "");
    StandInSettings::SetHasProgram([](const std::string&) { return false; });
    // With no speech program found, speak answers false and the runner is not called again.
    EXPECT_FALSE(tts.Call<bool>("speak", "Mars"));
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(AndroidBridge, RunnablesPostedToTheUiThreadRunOffTheCaller) {
    struct Runnable : AndroidJavaProxy {
        Runnable() : AndroidJavaProxy("java.lang.Runnable") {}
        JavaValue Invoke(const std::string& m, const JavaArgs&) override {
            // Three states tell failures apart: 0 means never run, 1 run on the plugin thread, 2
            // run on some other thread such as the caller's.
            if (m == "run") ran = PluginThread::IsCurrent() ? 1 : 2;
            return {};
        }
        std::atomic<int> ran{0};
    };
    auto r = std::make_shared<Runnable>();
    AndroidJavaClass(kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity").Call("runOnUiThread", r);
    // Posting only queues the runnable, so the test waits for the queue to drain before it reads
    // the state.
    PluginThread::WaitIdle();
    EXPECT_EQ(r->ran, 1);
}
