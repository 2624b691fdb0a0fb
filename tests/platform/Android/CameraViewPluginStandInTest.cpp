#include "platform/Android/CameraViewPluginStandIn.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Android/AndroidJavaObject.h"
#include "platform/Rendering/ImageDecoder.h"

using Engine::Android::AndroidJavaObject;
using Engine::Android::CameraViewPluginStandIn;

namespace {
struct CameraViewPlugin : testing::Test {
    void SetUp() override {
        home = std::filesystem::path(testing::TempDir()) / "camera-view-home";
        setenv("NOCTILO_HOME", home.c_str(), 1);
        CameraViewPluginStandIn::Reset();
    }
    void TearDown() override {
        CameraViewPluginStandIn::Reset();
        unsetenv("NOCTILO_HOME");
        std::filesystem::remove_all(home);
    }
    std::filesystem::path home;
};
} // namespace

TEST_F(CameraViewPlugin, RecordsCallsWithTheirTypesAndWritesColourBars) {
    AndroidJavaObject plugin(Engine::Android::kCameraViewPluginClass);
    ASSERT_FALSE(plugin.IsNull());
    plugin.Call("SetMargins", int32_t(1), int32_t(2), int32_t(3), int32_t(4));
    plugin.Call("SetExposure", int64_t(200000000));
    plugin.Call("SetAlpha", 0.5f);
    CameraViewPluginStandIn::values().maxIso = 1600;
    EXPECT_EQ(plugin.Call<int32_t>("GetMaxIso"), 1600);
    EXPECT_EQ(plugin.Call<int64_t>("GetMaxExposure"), 30'000'000'000);
    auto calls = CameraViewPluginStandIn::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].types, (std::vector<std::string>{"int", "int", "int", "int"}));
    EXPECT_EQ(calls[1].types, std::vector<std::string>{"long"});
    EXPECT_EQ(calls[2].types, std::vector<std::string>{"float"});
    EXPECT_TRUE(calls[3].types.empty());

    plugin.Call("CaptureStillImage");
    auto stills = CameraViewPluginStandIn::Stills();
    ASSERT_EQ(stills.size(), 1u);
    EXPECT_EQ(stills[0].rfind(home.string(), 0), 0u); // in the app's cache folder
    std::ifstream in(stills[0], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Engine::ImageHeader header;
    std::string error;
    ASSERT_TRUE(Engine::ImageDecoder::ReadHeader(bytes.data(), bytes.size(), header, error)) << error;
    std::vector<uint8_t> pixels(static_cast<size_t>(header.width) * header.height * 3);
    std::vector<uint8_t*> rows(header.height);
    for (int y = 0; y < header.height; ++y) rows[y] = &pixels[static_cast<size_t>(y) * header.width * 3];
    ASSERT_TRUE(Engine::ImageDecoder::Decode(bytes.data(), bytes.size(), header, rows.data(), error)) << error;
    // The middle of each of the eight bars: white, yellow, cyan, green, magenta, red, blue, black.
    const int expected[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    for (int bar = 0; bar < 8; ++bar) {
        int x = (2 * bar + 1) * header.width / 16;
        const uint8_t* p = rows[header.height / 2] + x * 3;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[bar][c], 8) << "bar " << bar << " channel " << c;
    }
}
