#include "platform/Android/CameraViewPluginStandIn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "../EngineTestUtil.h"
#include "../TempFolder.h"
#include "platform/Android/AndroidJavaObject.h"
#include "platform/Camera/SyntheticWebCam.h"
#include "platform/Camera/WebCamTexture.h"
#include "platform/Rendering/ImageDecoder.h"
#include "tests/support/TestHome.h"

using Engine::Android::AndroidJavaObject;
using Engine::Android::CameraViewPluginStandIn;

namespace {
struct CameraViewPlugin : testing::Test {
    void SetUp() override {
        // A folder of its own: ctest runs the cases of this file side by side.
        home = std::filesystem::path(scratch.path()) / "home";
        setenv("NOCTILO_HOME", home.c_str(), 1);
        CameraViewPluginStandIn::Reset();
        Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::Synthetic);
    }
    void TearDown() override {
        Engine::WebCamTexture::SetBackEndForTests(std::nullopt);
        CameraViewPluginStandIn::Reset();
        TestSupport::RestoreProcessHome();
    }
    TempFolder scratch;
    std::filesystem::path home;
};
} // namespace

TEST_F(CameraViewPlugin, RecordsCallsWithTheirTypesAndWritesTheCameraPicture) {
    AndroidJavaObject plugin(Engine::Android::kCameraViewPluginClass);
    ASSERT_FALSE(plugin.IsNull());
    // The C++ argument type decides the recorded name: int32_t gives "int", int64_t gives "long"
    // and float gives "float". A bare literal of another type would change what is recorded.
    plugin.Call("SetMargins", int32_t(1), int32_t(2), int32_t(3), int32_t(4));
    plugin.Call("SetExposure", int64_t(200000000));
    plugin.Call("SetAlpha", 0.5f);
    CameraViewPluginStandIn::values().maxIso = 1600;
    EXPECT_EQ(plugin.Call<int32_t>("GetMaxIso"), 1600);
    EXPECT_EQ(plugin.Call<int64_t>("GetMaxExposure"), 30'000'000'000);
    auto calls = CameraViewPluginStandIn::Calls();
    // Three setters and two getters make five. The getters count as calls too, and take no
    // arguments, so calls[3].types is empty.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].types, (std::vector<std::string>{"int", "int", "int", "int"}));
    EXPECT_EQ(calls[1].types, std::vector<std::string>{"long"});
    EXPECT_EQ(calls[2].types, std::vector<std::string>{"float"});
    EXPECT_TRUE(calls[3].types.empty());

    plugin.Call("CaptureStillImage");
    auto stills = CameraViewPluginStandIn::Stills();
    ASSERT_EQ(stills.size(), 1u);
    // rfind with position 0 can match at the start alone, so a result of 0 means the path begins
    // with the home folder.
    EXPECT_EQ(stills[0].rfind(home.string(), 0), 0u); // in the app's cache folder
    std::ifstream in(stills[0], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::ImageHeader header;
    std::string error;
    ASSERT_TRUE(Engine::ImageDecoder::ReadHeader(bytes.data(), bytes.size(), header, error)) << error;
    // Three bytes a pixel with no padding between rows. The row pointers point into this buffer,
    // so it must not be resized once they are set.
    std::vector<uint8_t> pixels(static_cast<size_t>(header.width) * header.height * 3);
    std::vector<uint8_t*> rows(header.height);
    for (int y = 0; y < header.height; ++y) rows[y] = &pixels[static_cast<size_t>(y) * header.width * 3];
    ASSERT_TRUE(Engine::ImageDecoder::Decode(bytes.data(), bytes.size(), header, rows.data(), error)) << error;
    // The middle of each of the test pattern's eight bars.
    EXPECT_EQ(header.width, 640);
    EXPECT_EQ(header.height, 480);
    for (int bar = 0; bar < Engine::SyntheticWebCam::BarCount; ++bar) {
        const auto& expected = Engine::SyntheticWebCam::BarColor(bar);
        // With 640 pixels and eight bars a bar is 80 wide, so this gives 40 for bar 0, 120 for bar
        // 1 and 600 for bar 7.
        int x = (2 * bar + 1) * header.width / 16;
        const uint8_t* p = rows[header.height / 3] + x * 3;
        // The colours have been through an image file, so each channel may be off by up to 8.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], 8) << "bar " << bar << " channel " << c;
    }
}

TEST_F(CameraViewPlugin, WithoutACameraTheStillIsMissingAndSaysWhy) {
    // Replaces the synthetic back end that SetUp chose; TearDown clears the override again.
    Engine::WebCamTexture::SetBackEndForTests(Engine::WebCamTexture::BackEnd::None);
    LogCapture log;
    AndroidJavaObject plugin(Engine::Android::kCameraViewPluginClass);
    plugin.Call("CaptureStillImage");
    EXPECT_TRUE(CameraViewPluginStandIn::Stills().empty());
    EXPECT_EQ(log.errors, V({"CameraViewPlugin.CaptureStillImage: no camera"}));
}
