/*
 * Checks that shader globals are published only when their value changes. Each publish call
 * reports whether it wrote, and the tests confirm this by overwriting the global directly and
 * seeing whether the foreign value survives the next call.
 */
#include "app/Objects/Sky/SkyShaderGlobals.h"

#include "common/Utils.h"
#include "platform/Rendering/Shader.h"

#include <gtest/gtest.h>

using Engine::Shader;
using Morvane::Noctilo::SkyShaderGlobals;

namespace {

// Shader globals are shared by the whole process, so they are reset on both sides of each test;
// the publisher is new each time and remembers nothing.
struct Globals : ::testing::Test {
    Globals() { Shader::ResetForTests(); }
    ~Globals() override { Shader::ResetForTests(); }
    SkyShaderGlobals globals;
};

TEST_F(Globals, ScreenParamsArePublishedOncePerSizeChange) {
    EXPECT_TRUE(globals.PublishScreenParams(1920, 1080, 0.5625f));
    const Engine::Vector4 v = Shader::GetGlobalVector("_DeviceScreenParams");
    EXPECT_EQ(v, Engine::Vector4(1920, 1080, 0.5625f, Morvane::Utils::PixelScale(1)));
    // Written over behind its back: an unchanged size does not publish again.
    Shader::SetGlobalVector("_DeviceScreenParams", Engine::Vector4(1, 2, 3, 4));
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(globals.PublishScreenParams(1920, 1080, 0.5625f));
    EXPECT_EQ(Shader::GetGlobalVector("_DeviceScreenParams"), Engine::Vector4(1, 2, 3, 4));
    // Turned to portrait: once.
    EXPECT_TRUE(globals.PublishScreenParams(1080, 1920, 1.7777778f));
    EXPECT_FALSE(globals.PublishScreenParams(1080, 1920, 1.7777778f));
    EXPECT_EQ(Shader::GetGlobalVector("_DeviceScreenParams").x, 1080.0f);
    EXPECT_TRUE(globals.PublishScreenParams(1080, 1920, 1.5f)); // the aspect alone counts too
}

TEST_F(Globals, NightModeAndProjectionQualityChangeOnlyWhenTheirModeDoes) {
    // The first call publishes even for false, since no mode has been published yet.
    EXPECT_TRUE(globals.PublishNightMode(false));
    EXPECT_TRUE(Shader::IsKeywordEnabled("NIGHTMODE_OFF"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("NIGHTMODE_ON"));
    EXPECT_FALSE(globals.PublishNightMode(false));
    EXPECT_TRUE(globals.PublishNightMode(true));
    EXPECT_TRUE(Shader::IsKeywordEnabled("NIGHTMODE_ON"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("NIGHTMODE_OFF"));
    EXPECT_TRUE(globals.PublishProjectionQuality(true));
    EXPECT_EQ(Shader::GetGlobalFloat("_ProjectionQuality"), 1.0f);
    // The integer 7 is neither mode's value, so reading it back proves that the repeated call
    // wrote nothing.
    Shader::SetGlobalInt("_ProjectionQuality", 7);
    EXPECT_FALSE(globals.PublishProjectionQuality(true));
    EXPECT_EQ(Shader::GetGlobalFloat("_ProjectionQuality"), 7.0f);
    EXPECT_TRUE(globals.PublishProjectionQuality(false));
    EXPECT_EQ(Shader::GetGlobalFloat("_ProjectionQuality"), 0.0f);
}

} // namespace
