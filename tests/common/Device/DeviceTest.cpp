#include "common/Device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "common/Interface/SafeZone/Accessibility.h"
#include "common/Interface/SafeZone/AndroidStatusBar.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Localization/Localization.h"
#include "common/Utils/DeviceFPSQuality.h"
#include "common/Versions.h"
#include "platform/Android/PluginThread.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Application.h"
#include "platform/Core/Screen.h"
#include "platform/Core/SystemInfo.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/FrameDemand.h"

using namespace Morvane;
using Engine::Android::StandInSettings;

namespace {

Engine::SystemInfo::Facts Facts() {
    Engine::SystemInfo::Facts f;
    f.deviceModel = "Pixel 7";
    f.deviceName = "desk";
    f.operatingSystem = "Android OS 14";
    f.systemMemorySize = 7680;
    f.graphicsMemorySize = 2048;
    f.graphicsDeviceID = 12;
    f.graphicsDeviceVendorID = 34;
    f.graphicsDeviceVersion = "OpenGL 4.5";
    f.graphicsShaderLevel = 50;
    f.supportsComputeShaders = true;
    f.processorType = "ARM64";
    f.processorCount = 8;
    f.supportsAccelerometer = true;
    f.displayWidth = 1080;
    f.displayHeight = 2400;
    return f;
}

class DeviceFacts : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Device::ResetForTests();
        SafeZones::ResetForTests();
        Engine::SystemInfo::SetFactsForTests(std::nullopt);
        Engine::Screen::ResetForTests();
        StandInSettings::ResetForTests();
        Engine::Application::ResetForTests();
        Versions::Reset();
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

} // namespace

TEST_F(DeviceFacts, ReportHasItsExactLayoutWithInjectedFacts) {
    Engine::SystemInfo::SetFactsForTests(Facts());
    Engine::Screen::SetSize(1080, 2340);
    Engine::Screen::SetDpi(420);
    Engine::Screen::SetSafeArea(Engine::Rect(0, 63, 1080, 2340 - 63 - 88));
    Versions::BundleId("com.example.app");
    Versions::Version(VersionNumber(2, 5, 1));
    Versions::GitHash("abc123");
    Device::SetPixelScaleSource([](int t) { return t == 0 ? 2.5f : 3.0f; });
    Device::ViewerIdSource() = [] { return std::string("viewer-1"); };
    Device::GetDeviceAdditionalDescription() = [] { return std::string("Extra: 1\n"); };
    auto lines = Lines(Device::GetDeviceDescription());
    std::vector<std::string> expected = {
        "OS: Android OS 14", "Model: Pixel 7", "Resolution: 1080x2340", "Display Resolution: 1080x2400", "DPI: 420",
        "DeviceDPI: 420", "Version : com.example.app 2.5.1 abc123", "System Memory Size: 7680",
        "Graphics Memory Size: 2048", "Graphics Device ID: 12", "Graphics Device Vendor ID: 34",
        "Graphics API Version: OpenGL 4.5", "Graphics ShaderLevel: 50", "Graphics ComputeShaders: True",
        "ProcessorType: ARM64", "ProcessorCount: 8", "Accelerometer: Yes", "Gyroscope: No", "Location Service: No",
        "Is Tablet: No", "Split Mode: No", "Safe Area (native): Insets: (left: 0, right: 0, top: 88, bottom: 63)",
        // Portrait factors 36/44 and 28/34, floored.
        "Safe Area (ui): Insets: (left: 0, right: 0, top: 72, bottom: 51)", "Small Scale: 2.5", "Big Scale: 3",
        "Screen Orientation: Portrait", "Udtag: viewer-1"};
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines.back(), "Extra: 1");
    std::string active = Localization::activeLanguage(), system = Localization::systemLanguage();
    size_t languageLines = (active.empty() ? 0 : 1) + (system.empty() ? 0 : 1);
    EXPECT_EQ(lines.size(), expected.size() + languageLines + 1);
}

TEST_F(DeviceFacts, OsVersionFromTheReleaseText) {
    struct Case {
        const char* release;
        std::string version;
    };
    for (const Case& c : {Case{"14", "14.0"}, Case{"8.1.0", "8.1.0"}, Case{"beta", "0.0"}}) {
        Device::ResetForTests();
        StandInSettings::SetOsRelease(std::string(c.release));
        EXPECT_EQ(Device::OSVersion().ToString(), c.version) << c.release;
    }
}

TEST_F(DeviceFacts, QualityEventsAndDynamicLevel) {
    int raised = 0;
    Device::OnQualityChanged().Subscribe([&] { ++raised; });
    EXPECT_EQ(Device::Quality(), 100);
    EXPECT_EQ(raised, 1);
    Device::DynamicQuality(6);
    Device::DynamicQuality(6);
    Device::DynamicQuality(7);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Device::Quality(), 7);
    Device::DynamicQuality(-1);
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(Device::Quality(), 100);
    EXPECT_EQ(raised, 4);
}

TEST_F(DeviceFacts, ModelRulesForQualityAndDensity) {
    EXPECT_EQ(Device::QualityForModel("iPhone6,1"), 6);
    EXPECT_EQ(Device::QualityForModel("iPad1,1"), 3);
    EXPECT_EQ(Device::QualityForModel("iPad10,1"), 100);
    EXPECT_EQ(Device::QualityForModel("iPod3,1"), 2);
    EXPECT_EQ(Device::IOSDpiForModel("iPad8,10", 100), 264);
    EXPECT_EQ(Device::IOSDpiForModel("iPhone15,4", 100), 460);
    EXPECT_EQ(Device::IOSDpiForModel("iPhone13,1", 100), 476);
    EXPECT_EQ(Device::IOSDpiForModel("iPhone99,1", 100), 100);
    Device::CustomIOSDPIs()["iPhone99"] = 500;
    EXPECT_EQ(Device::IOSDpiForModel("iPhone99,1", 100), 500);
}

TEST_F(DeviceFacts, DensityDefaultsTo160AndTabletsHaveAWideShortSide) {
    Engine::Screen::SetSize(1536, 2048);
    Engine::Screen::SetDpi(0);
    EXPECT_EQ(Device::dpi(), 160);
    EXPECT_TRUE(Device::IsTablet()); // 1536 / 160 = 9.6 inches
    Engine::Screen::SetDpi(400);
    EXPECT_EQ(Device::dpi(), 160); // cached until reset
    Device::ResetDPI();
    EXPECT_FALSE(Device::IsTablet()); // 3.84 inches
    EXPECT_FALSE(Device::IsSquare());
}

TEST_F(DeviceFacts, TwelveHourClockAndUnitsComeFromThePlugins) {
    StandInSettings::SetIs24HourFormat(false);
    StandInSettings::SetIsImperial(true);
    EXPECT_TRUE(Device::Is12HourFormat());
    EXPECT_TRUE(NoctiloPro::MeasurementUtils::IsFahrenheit());
    StandInSettings::SetIs24HourFormat(true);
    EXPECT_FALSE(Device::Is12HourFormat());
    EXPECT_FALSE(Device::GetAndroidSDKInt().has_value());
    StandInSettings::SetSdkInt(29);
    EXPECT_EQ(Device::GetAndroidSDKInt(), 29);
}

TEST_F(DeviceFacts, FrameRateController) {
    Engine::Application::SetTargetFrameRate(60);
    struct Case {
        const char* name;
        std::vector<double> dts;
        int startLevel;
        int target;
        int expectedLevel;
    };
    std::vector<double> alternating;
    for (int i = 0; i < 60; ++i) alternating.push_back(i % 2 ? 0.040 : 0.016);
    std::vector<double> fast(30, 1.0 / 70), slow(10, 1.0 / 3), medium(30, 1.0 / 10);
    for (const Case& c :
         {Case{"ratio 2.5 never accepted", alternating, 6, 60, 6}, Case{"fast raises one level", fast, 6, 60, 7},
          Case{"3 fps drops straight to 0", slow, 6, 60, 0}, Case{"10 fps lowers one level", medium, 6, 60, 5},
          Case{"target 30 never changes", fast, 6, 30, 6}}) {
        Device::ResetForTests();
        Engine::Application::SetTargetFrameRate(c.target);
        DeviceFPSQuality q;
        Device::DynamicQuality(c.startLevel);
        for (double dt : c.dts) q.Step(dt);
        EXPECT_EQ(Device::DynamicQuality(), c.expectedLevel) << c.name;
    }
}

// Slow steps a resting window stretched are no slow drawing: the level holds.
TEST_F(DeviceFacts, StepsAfterARestDoNotCountAsSlowFrames) {
    for (const bool afterRest : {true, false}) {
        Device::ResetForTests();
        Engine::Application::SetTargetFrameRate(60);
        Engine::HeadlessPlayer player;
        Engine::SceneObject::Create("Quality")->AddComponent<DeviceFPSQuality>();
        player.Step(1.0 / 60);
        const int level = Device::DynamicQuality();
        Engine::FrameDemand::SetAfterRest(afterRest);
        for (int i = 0; i < 10; ++i) player.Step(1.0 / 3);
        Engine::FrameDemand::SetAfterRest(false);
        if (afterRest) EXPECT_EQ(Device::DynamicQuality(), level);
        else EXPECT_LT(Device::DynamicQuality(), level) << "three frames a second drawn as such lower the level";
    }
}

TEST_F(DeviceFacts, TestQualityForcesTheLevel) {
    DeviceFPSQuality q;
    q.testQuality = 2;
    q.Step(0.016);
    EXPECT_EQ(Device::DynamicQuality(), 2);
}

TEST_F(DeviceFacts, StatusBarInsetsOnAFullScreenLandscape) {
    Engine::Screen::SetSize(2340, 1080);
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 2340, 1080));
    Device::SetPixelScaleSource([](int) { return 2.2f; });
    AndroidStatusBar bar;
    Engine::Android::PluginThread::WaitIdle();
    Insets n = SafeZones::GetNativeSafeZoneInsets();
    float s = 20 * 2.2f;
    EXPECT_EQ(n, Insets(s, s, s, 0));
    Insets ui = SafeZones::GetInterfaceSafeZoneInsets();
    EXPECT_EQ(ui, Insets(std::floor(s * 36.0f / 44.0f), std::floor(s * 36.0f / 44.0f), 0, 0));
}

TEST_F(DeviceFacts, StrangeDeviceModelsAndTheInsetsCache) {
    auto f = Facts();
    f.deviceModel = "Xiaomi 21121210G";
    Engine::SystemInfo::SetFactsForTests(f);
    Engine::Screen::SetSize(1080, 2400);
    Engine::Screen::SetSafeArea(Engine::Rect(0, 30, 1080, 2300));
    EXPECT_EQ(SafeZones::GetNativeSafeZoneInsets(), Insets(0, 0, 84, 30));
    Engine::Screen::SetSize(2400, 1080);
    EXPECT_EQ(SafeZones::GetNativeSafeZoneInsets(), Insets(84, 84, 84, 30));

    int factorCalls = 0;
    SafeZones::CustomDesignInsetsFactor() = [&] {
        ++factorCalls;
        return std::optional<Insets>(Insets(0.5f, 0.5f, 0.5f, 0.5f));
    };
    Insets a = SafeZones::GetInterfaceSafeZoneInsets();
    Insets b = SafeZones::GetInterfaceSafeZoneInsets();
    EXPECT_EQ(factorCalls, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, Insets(42, 42, 42, 15));
    Engine::Screen::SetSize(1080, 2400);
    SafeZones::GetInterfaceSafeZoneInsets();
    EXPECT_EQ(factorCalls, 2);
    SafeZones::CustomDesignInsetsFactor() = nullptr;
    Engine::Screen::SetSafeArea(Engine::Rect(0, 31, 1080, 2300));
    EXPECT_EQ(SafeZones::GetInterfaceSafeZoneInsets(), Insets(0, 0, 84, 31));
}

TEST_F(DeviceFacts, ArgbChannelsRoundHalfToEven) {
    EXPECT_EQ(AndroidStatusBar::ToARGB(Engine::Color(0, 0, 0, 1)), 0xFF000000u);
    EXPECT_EQ(AndroidStatusBar::ToARGB(Engine::Color(2, -1, 0.5f, 0)), 0x00FF0080u);
}

TEST_F(DeviceFacts, FontScaleIsReadOnceAndChangesAreReportedOnResume) {
    Accessibility::ResetForTests();
    StandInSettings::SetFontScale(1.15f);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.15f);
    StandInSettings::SetFontScale(1.3f);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.15f);
    int changed = 0;
    int sub = Accessibility::PreferredContentSizeChanged().Subscribe([&] { ++changed; });
    Engine::HeadlessPlayer player;
    auto* a = Engine::SceneObject::Create("Accessibility")->AddComponent<Accessibility>();
    a->OnApplicationPause(true);
    EXPECT_EQ(changed, 0);
    a->OnApplicationPause(false);
    EXPECT_EQ(changed, 1);
    EXPECT_FLOAT_EQ(Accessibility::PreferredContentSizeMultiplier(), 1.3f);
    a->OnApplicationPause(false);
    EXPECT_EQ(changed, 1);
    Accessibility::PreferredContentSizeChanged().Unsubscribe(sub);
    Accessibility::ResetForTests();
}
