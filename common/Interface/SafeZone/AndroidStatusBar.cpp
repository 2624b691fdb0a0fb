/*
 * Sets up the status bar and the insets that go with it when an object is constructed. The
 * constructor hands a ThemeRunnable to the Android UI thread, which shows the bar and colours it,
 * and installs CustomInsets as the handler that SafeZones asks for models without fixed values.
 * The colour may therefore be applied after the constructor has returned.
 */
#include "common/Interface/SafeZone/AndroidStatusBar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/Device.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Utils/JavaHelper.h"
#include "platform/Android/AndroidJavaProxy.h"
#include "platform/Core/Screen.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;
using Engine::Android::AndroidJavaProxy;
using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

namespace {

// Clamping keeps a channel within eight bits, so ToARGB cannot spill it into its neighbour. With
// the default rounding mode 0.5 becomes 127.5 and then 128.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Runs on the UI thread; a failing read stops the remaining steps.
class ThemeRunnable : public AndroidJavaProxy {
public:
    explicit ThemeRunnable(uint32_t primary) : AndroidJavaProxy("java.lang.Runnable"), primary_(primary) {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        // Calls other than run, such as toString, are left to the base proxy.
        if (method != "run") return AndroidJavaProxy::Invoke(method, args);
        // The window is fetched when the task runs, because Android lets only the UI thread change
        // its views.
        auto window = JavaHelper::CurrentActivity().Call<AndroidJavaObject>("getWindow");
        auto sdk = AndroidJavaClass("android.os.Build$VERSION").TryGetStatic("SDK_INT");
        if (!sdk || window.IsNull()) return {};
        int level = sdk->AsInt();
        if (level < 24) return {};
        // From API level 30 the insets controller replaces the window flags; turning off the decor
        // fit lets content extend under the bars.
        if (level >= 30) {
            window.Call("setDecorFitsSystemWindows", false);
            auto controller = window.Call<AndroidJavaObject>("getInsetsController");
            auto type = AndroidJavaClass("android.view.WindowInsets$Type").CallStatic<int>("statusBars");
            controller.Call("show", type);
            controller.Call("setSystemBarsBehavior", int32_t(1));
        } else {
            AndroidJavaClass flags("android.view.WindowManager$LayoutParams");
            // The fullscreen flag hides the status bar, so it has to be cleared on these older
            // levels.
            window.Call("clearFlags", flags.GetStatic<int>("FLAG_FULLSCREEN"));
            window.Call("addFlags", flags.GetStatic<int>("FLAG_FORCE_NOT_FULLSCREEN"));
            // Android ignores setStatusBarColor unless this flag is set.
            window.Call("addFlags", flags.GetStatic<int>("FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS"));
            window.Call<AndroidJavaObject>("getDecorView").Call("setSystemUiVisibility", int32_t(0));
        }
        // Java colours are signed 32-bit integers, so an opaque colour such as 0xFF000000 arrives
        // as a negative number with the same bits.
        window.Call("setStatusBarColor", static_cast<int32_t>(primary_));
        return {};
    }

private:
    uint32_t primary_;
};

} // namespace

// Alpha takes the top byte: red 1, green 0.5, blue 0 and alpha 1 give 0xFFFF8000.
uint32_t AndroidStatusBar::ToARGB(const Engine::Color& c) {
    return (Channel(c.a) << 24) | (Channel(c.r) << 16) | (Channel(c.g) << 8) | Channel(c.b);
}

void AndroidStatusBar::SetupAndroidTheme(uint32_t primaryARGB, uint32_t, const std::string&) {
    // The proxy is held by a shared pointer because it has to live until the UI thread runs it.
    JavaHelper::CurrentActivity().Call("runOnUiThread", std::make_shared<ThemeRunnable>(primaryARGB));
}

std::optional<Insets> AndroidStatusBar::CustomInsets() {
    Engine::Rect a = Engine::Screen::safeArea();
    float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // The far edges are sums of floats, so they are compared with a small tolerance.
    bool full = a.x == 0 && a.y == 0 && std::fabs(a.x + a.width - w) < 0.001f && std::fabs(a.y + a.height - h) < 0.001f;
    // An empty result makes SafeZones compute the insets from the reported safe area.
    if (!full) return std::nullopt;
    float s = Device::PixelScale(1);
    bool portrait = w < h;
    // With s at 3, portrait gives 60 pixels at the top and none at the sides, and landscape gives
    // 60 at the top and on both sides. The bottom is 0 in both, since a full area has y at 0. A
    // square screen counts as landscape.
    return Insets(portrait ? 0 : 20 * s, portrait ? 0 : 20 * s, 20 * s, a.y);
}

AndroidStatusBar::AndroidStatusBar() {
    uint32_t black = ToARGB(Engine::Color(0, 0, 0, 1));
    uint32_t transparent = ToARGB(Engine::Color(0, 0, 0, 0));
    SetupAndroidTheme(transparent, black, "");
    SafeZones::CustomInsets() = [] { return CustomInsets(); };
}

} // namespace Morvane
