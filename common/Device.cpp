/*
 * Answers what the rest of the program asks about the device, from the engine's screen and system
 * data, Android's Java classes and hooks that other code plugs in. One process-wide State holds
 * the hooks and the answers worth keeping: quality, OS version, platform name and density are
 * worked out on first request and then reused. Screen shape, tablet check and pixel scale are
 * computed afresh on each call, the latter two from the kept density. The text reports at the end
 * gather these answers, so building one can fill the stored values as a side effect.
 */
#include "common/Device.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <set>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/Localization.h"
#include "common/Versions.h"
#include "platform/Android/AndroidJavaClass.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Core/SystemInfo.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaObject;

namespace {

struct State {
    Event<> onQualityChanged;
    // -1 means no override, so Quality() falls back to the value derived from the model.
    int dynamicQuality = -1;
    std::optional<int> quality;
    std::optional<VersionNumber> osVersion;
    std::optional<std::string> platformName;
    // A negative value means not read yet; dpi() fills it and ResetDPI() puts -1 back.
    float dpi = -1;
    // Keys are model prefixes, not full model names; IOSDpiForModel tries them in the map's sorted
    // order.
    std::map<std::string, int> customIOSDPIs;
    AndroidJavaObject ampmPlugin;
    std::function<std::string()> additional;
    std::function<std::string()> viewerId;
    std::function<float(int)> pixelScale;
};

// Held through a pointer so that ResetForTests can swap in a fresh State. Built on first use,
// which keeps it independent of the order in which other static objects are initialised.
std::unique_ptr<State>& Holder() {
    static auto s = std::make_unique<State>();
    return s;
}
State& S() { return *Holder(); }

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string YesNo(bool b) { return b ? "Yes" : "No"; }
std::string TrueFalse(bool b) { return b ? "True" : "False"; }

template <class T>
std::string G(T v) {
    return Engine::DotNetFormat::ToString(v);
}

float ShorterSide() { return static_cast<float>(std::min(Engine::Screen::width(), Engine::Screen::height())); }

} // namespace

Event<>& Device::OnQualityChanged() { return S().onQualityChanged; }

int Device::DynamicQuality() { return S().dynamicQuality; }

// Setting the current value again raises nothing. The new value is stored before the event goes
// out, so a handler that calls Quality() already sees it. Passing -1 removes the override and
// hands the decision back to the model.
void Device::DynamicQuality(int value) {
    if (value == S().dynamicQuality) return;
    S().dynamicQuality = value;
    S().onQualityChanged.Raise();
}

// The override wins over the stored model quality. Without one, the first call derives the level
// and raises the change event, so even this getter can run handlers. The level is stored first;
// otherwise a handler calling Quality() would enter this branch again without end.
int Device::Quality() {
    if (S().dynamicQuality != -1) return S().dynamicQuality;
    if (!S().quality) {
        S().quality = QualityForModel(Model());
        S().onQualityChanged.Raise();
    }
    return *S().quality;
}

// Matches by prefix, so "iPhone6,2" gives 6. The comma in "iPad1," keeps names such as "iPad11,3"
// from being taken for that family. A model that matches no prefix, including an Android one, gets
// 100.
int Device::QualityForModel(const std::string& m) {
    auto any = [&](std::initializer_list<const char*> ps) {
        return std::any_of(ps.begin(), ps.end(), [&](const char* p) { return StartsWith(m, p); });
    };
    if (any({"iPhone6", "iPad4"})) return 6;
    if (any({"iPhone5"})) return 5;
    if (any({"iPhone4", "iPad2", "iPad3", "iPod5"})) return 4;
    if (any({"iPhone3", "iPad1,", "iPod4"})) return 3;
    if (any({"iPhone2", "iPod3"})) return 2;
    return 100;
}

float Device::IOSDpiForModel(const std::string& model, float engineDpi) {
    static const std::map<std::string, int> table = [] {
        std::map<std::string, int> t;
        // Both ends are included: range("iPad", 8, 9, 12, 264) enters "iPad8,9" through
        // "iPad8,12".
        auto range = [&](const char* family, int major, int from, int to, int dpi) {
            for (int i = from; i <= to; ++i)
                t[std::string(family) + std::to_string(major) + "," + std::to_string(i)] = dpi;
        };
        auto one = [&](std::initializer_list<const char*> ids, int dpi) {
            for (auto* id : ids) t[id] = dpi;
        };
        range("iPad", 8, 9, 12, 264);
        one({"iPad11,3", "iPad11,4", "iPad11,6", "iPad11,7", "iPad12,2", "iPad13,1", "iPad13,2", "iPad14,8",
             "iPad14,9"},
            264);
        range("iPad", 14, 3, 6, 264);
        range("iPad", 15, 3, 8, 264);
        range("iPad", 16, 3, 6, 264);
        one({"iPad11,1", "iPad11,2", "iPad14,1", "iPad14,2", "iPhone8,1", "iPhone8,4", "iPhone9,1", "iPhone9,3",
             "iPhone10,1", "iPhone10,4", "iPhone11,4", "iPhone11,8", "iPhone12,1", "iPhone12,8", "iPhone14,6"},
            326);
        one({"iPhone8,2", "iPhone9,2", "iPhone9,4", "iPhone10,2", "iPhone10,5"}, 401);
        one({"iPhone10,3", "iPhone10,6", "iPhone11,2", "iPhone11,6", "iPhone12,3", "iPhone12,5", "iPhone13,4",
             "iPhone14,3", "iPhone14,8"},
            458);
        one({"iPhone13,2", "iPhone13,3", "iPhone14,2", "iPhone14,5", "iPhone14,7", "iPhone16,1", "iPhone16,2"}, 460);
        range("iPhone", 15, 2, 5, 460);
        range("iPhone", 17, 1, 5, 460);
        range("iPhone", 18, 1, 4, 460);
        one({"iPhone13,1", "iPhone14,4"}, 476);
        return t;
    }();
    // The fixed table needs the whole model name, and its entries win over custom ones.
    if (auto it = table.find(model); it != table.end()) return static_cast<float>(it->second);
    // The first matching prefix in sorted order decides, so with both "iPhone1" and "iPhone19"
    // registered, "iPhone19,1" takes the value of the shorter one.
    for (auto& [prefix, dpi] : S().customIOSDPIs)
        if (StartsWith(model, prefix.c_str())) return static_cast<float>(dpi);
    return engineDpi;
}

std::map<std::string, int>& Device::CustomIOSDPIs() { return S().customIOSDPIs; }

std::string Device::Model() { return Engine::SystemInfo::deviceModel(); }
std::string Device::Name() { return Engine::SystemInfo::deviceName(); }

// Compares the names as text under the default locale's collation rules; if no collator can be
// created, plain string comparison takes over.
bool Device::IsAtLeast(const std::string& model) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !c) return Model() >= model;
    return c->compare(icu::UnicodeString::fromUTF8(Model()), icu::UnicodeString::fromUTF8(model), status) >= 0;
}

// Reads the release text from Java once. A failed read or unparsable text leaves a default
// VersionNumber, which is stored too, so the lookup is not repeated.
VersionNumber Device::OSVersion() {
    if (S().osVersion) return *S().osVersion;
    VersionNumber v;
    auto release = AndroidJavaClass("android.os.Build$VERSION").TryGetStatic("RELEASE");
    if (release) {
        std::string text = release->AsString();
        bool digits =
            !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        // A bare number such as "13" has no minor part and becomes 13.0 here. The limit of nine
        // digits keeps std::stoi within int range, where it would otherwise throw; anything else
        // goes to TryParse.
        if (digits && text.size() < 10) v = VersionNumber(std::stoi(text), 0);
        else if (auto parsed = VersionNumber::TryParse(text)) v = *parsed;
    }
    S().osVersion = v;
    return v;
}

std::string Device::PlatformName() {
    if (!S().platformName) {
        using P = Engine::RuntimePlatform;
        switch (Engine::Application::platform()) {
        case P::Android: S().platformName = "Android"; break;
        case P::IPhonePlayer: S().platformName = "iOS"; break;
        case P::WindowsEditor: S().platformName = "WSA"; break;
        default: S().platformName = "MacOSX"; break;
        }
    }
    return *S().platformName;
}

bool Device::IsPortrait() { return Engine::Screen::height() > Engine::Screen::width(); }

// Height divided by width, so portrait is above 1: 1080 by 2400 gives about 2.22. A display size
// reported as 0 is replaced by the screen size, and a width that is still 0 yields 0 instead of a
// division.
float Device::Aspect() {
    auto f = Engine::SystemInfo::Current();
    float w = static_cast<float>(f.displayWidth ? f.displayWidth : Engine::Screen::width());
    float h = static_cast<float>(f.displayHeight ? f.displayHeight : Engine::Screen::height());
    return w == 0 ? 0.0f : h / w;
}

bool Device::Is12HourFormat() {
    // Date formatters ask from pool threads too.
    static std::mutex pluginLock;
    // Covers both the lazy creation and the call, so two threads cannot each create the plug-in
    // object.
    std::lock_guard lock(pluginLock);
    if (!S().ampmPlugin) S().ampmPlugin = AndroidJavaObject("com.morvanetechnology.plugin.AmPlugin");
    // The plug-in answers the opposite question, hence the negation.
    return !S().ampmPlugin.Call<bool>("Is24HourFormat");
}

// An empty result means the field could not be read, which callers must tell apart from a number.
std::optional<int> Device::GetAndroidSDKInt() {
    auto v = AndroidJavaClass("android.os.Build$VERSION").TryGetStatic("SDK_INT");
    if (!v) return std::nullopt;
    return v->AsInt();
}

std::string Device::GetVersionString() {
    return Versions::BundleId() + " " + Versions::Version().ToString() + " " + Versions::GitHash();
}

// An engine reading of 0 is replaced by 160, which keeps the divisions by density meaningful. The
// value stays until ResetDPI() is called.
float Device::dpi() {
    if (S().dpi < 0) {
        float d = Engine::Screen::dpi();
        S().dpi = d == 0 ? 160.0f : d;
    }
    return S().dpi;
}

void Device::ResetDPI() { S().dpi = -1; }

// True when the shorter side exceeds 80% of the longer: 1800 by 2200 gives 0.82 and counts, 1080
// by 2400 gives 0.45 and does not.
bool Device::IsSquare() {
    float m = ShorterSide();
    float M = static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
    return M > 0 && m / M > 0.8f;
}

// Shorter side in inches: 1600 pixels at 320 dpi make 5.0 and pass, 1080 at 420 make 2.6 and do
// not.
bool Device::IsTablet() {
    float d = dpi();
    return d != 0 && ShorterSide() / d > 4.7f;
}

// A plugged-in source answers for every type, and must not call back into PixelScale or it would
// recurse without end.
float Device::PixelScale(int type) {
    if (S().pixelScale) return S().pixelScale(type);
    float d = dpi(), m = ShorterSide();
    // Weighs size by a quarter and density by three quarters; 768 pixels at 132 dpi give exactly
    // 1.
    if (type == 0) return d == 0 ? 1.0f : 0.25f * m / 768.0f + 0.75f * d / 132.0f;
    if (d == 0) return 1.5f;
    // Shorter side in centimetres. For 1080 pixels at 440 dpi it is about 6.23, the bracket below
    // becomes about 0.406 cm, and the result is about 2.93 pixels per unit.
    float c = m / d * 2.54f;
    return d * ((c - 4.987f) * 0.024512308f + 0.375f) / 2.54f / 24.0f;
}

void Device::SetPixelScaleSource(std::function<float(int)> source) { S().pixelScale = std::move(source); }

std::function<std::string()>& Device::GetDeviceAdditionalDescription() { return S().additional; }
std::function<std::string()>& Device::ViewerIdSource() { return S().viewerId; }

std::string Device::GetDeviceDescription() {
    auto f = Engine::SystemInfo::Current();
    int w = Engine::Screen::width(), h = Engine::Screen::height();
    int dw = f.displayWidth ? f.displayWidth : w, dh = f.displayHeight ? f.displayHeight : h;
    std::string out;
    auto line = [&](const std::string& label, const std::string& value) { out += label + ": " + value + "\n"; };
    line("OS", f.operatingSystem);
    line("Model", f.deviceModel);
    out += "Resolution: " + G(w) + "x" + G(h) + "\n";
    out += "Display Resolution: " + G(dw) + "x" + G(dh) + "\n";
    // The engine's raw reading; the next line shows the value in use, so a device reporting 0
    // prints 0 here and 160 there.
    line("DPI", G(Engine::Screen::dpi()));
    line("DeviceDPI", G(dpi()));
    line("Version ", GetVersionString());
    line("System Memory Size", G(f.systemMemorySize));
    line("Graphics Memory Size", G(f.graphicsMemorySize));
    line("Graphics Device ID", G(f.graphicsDeviceID));
    line("Graphics Device Vendor ID", G(f.graphicsDeviceVendorID));
    line("Graphics API Version", f.graphicsDeviceVersion);
    line("Graphics ShaderLevel", G(f.graphicsShaderLevel));
    line("Graphics ComputeShaders", TrueFalse(f.supportsComputeShaders));
    line("ProcessorType", f.processorType);
    line("ProcessorCount", G(f.processorCount));
    line("Accelerometer", YesNo(f.supportsAccelerometer));
    line("Gyroscope", YesNo(f.supportsGyroscope));
    line("Location Service", YesNo(f.supportsLocationService));
    line("Is Tablet", YesNo(IsTablet()));
    line("Split Mode", "No");
    line("Safe Area (native)", SafeZones::GetNativeSafeZoneInsets().ToString());
    line("Safe Area (ui)", SafeZones::GetInterfaceSafeZoneInsets().ToString());
    line("Small Scale", G(PixelScale(0)));
    line("Big Scale", G(PixelScale(1)));
    line("Screen Orientation", w < h ? "Portrait" : "Landscape");
    // The line is printed even when no source is set, with an empty value.
    line("Udtag", S().viewerId ? S().viewerId() : std::string());
    std::string active = Localization::activeLanguage();
    if (!active.empty()) line("Active Language", active);
    std::string system = Localization::systemLanguage();
    if (!system.empty()) line("System Language", system);
    // Appended as it comes, so the hook supplies its own labels and line breaks.
    if (S().additional) out += S().additional();
    return out;
}

// Calls Quality(), so the first use may raise the quality event.
std::string Device::ToString() {
    return "[Device:\nModel: " + Model() + "\nName: " + Name() + "\nQuality: " + G(Quality()) +
           "\nIsTablet: " + TrueFalse(IsTablet()) + "\nAspect: " + G(Aspect()) + "\nDPI: " + G(dpi()) + "]";
}

// Drops hooks, handlers and stored answers together. References obtained earlier from
// OnQualityChanged(), CustomIOSDPIs() or the hook accessors point into the old State and must be
// fetched again.
void Device::ResetForTests() { Holder() = std::make_unique<State>(); }

bool NoctiloPro::MeasurementUtils::IsImperial() {
    return AndroidJavaClass("com.morvane.common.MeasurementUtils").CallStatic<bool>("IsImperial");
}

} // namespace Morvane
