/*
 * Checks how screen size and dpi become a pair of pixel scales, how a scale is rounded to a
 * supported one, and how long results are kept. Screen, dpi and scales are process-wide, so the
 * fixture's Use sets the screen first and then drops the cached values; a test that changes the
 * screen goes through it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../Analytics/SdkFixture.h"
#include "common/Device.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"

namespace {

using Morvane::Device;
using Morvane::Utils;

class PixelScaleTest : public ::testing::Test {
protected:
    void SetUp() override { Use(1080, 2340, 400); }
    // Puts the shared screen state back, so that later tests do not compute with this one's sizes.
    void TearDown() override {
        Engine::Screen::ResetForTests();
        Device::ResetDPI();
        Utils::ResetPixelScale();
    }
    static void Use(int w, int h, float dpi) {
        Engine::Screen::SetSize(w, h);
        Engine::Screen::SetDpi(dpi);
        Device::ResetDPI();
        Utils::ResetPixelScale();
    }
    TestSupport::SdkFixture f;
};

TEST_F(PixelScaleTest, APhoneOf1080By2340At400DpiGetsBothScalesNearThree) {
    auto pair = Utils::pixelScale();
    // 0.25 * 1080 / 768 + 0.75 * 400 / 132 = 0.3516 + 2.2727 = 2.6243.
    EXPECT_NEAR(pair[0], 2.6243f, 1e-4);
    EXPECT_NEAR(pair[1], 2.7616f, 1e-4);
    EXPECT_EQ(Utils::PixelScale(0), 3.0f);
    EXPECT_EQ(Utils::PixelScale(1), 3.0f);
    EXPECT_FALSE(Device::IsTablet());
    EXPECT_FALSE(Device::IsSquare());
}

TEST_F(PixelScaleTest, ZeroDpiCountsAs160) {
    Use(1080, 2340, 0);
    EXPECT_EQ(Device::dpi(), 160.0f);
    auto pair = Utils::pixelScale();
    Use(1080, 2340, 160);
    EXPECT_EQ(Utils::pixelScale(), pair);
}

TEST_F(PixelScaleTest, NearlySquareSmallScreensGetHalfTheScales) {
    Use(1000, 1100, 300);
    auto square = Utils::pixelScale();
    // 0.3255 + 1.7045 = 2.03 before halving. The first scale may not exceed the second, hence the
    // min.
    float small = 0.25f * 1000 / 768 + 0.75f * 300.0f / 132;
    EXPECT_FLOAT_EQ(square[0] * 2, std::min(small, square[1] * 2));
    Use(1080, 1100, 300); // shorter side not below 1080: no halving
    EXPECT_GT(Utils::pixelScale()[1], square[1] * 1.9f);
}

TEST_F(PixelScaleTest, RoundingTakesTheNearestSupportedScaleByRatio) {
    struct Case {
        float in, out;
    };
    // The ratio decides, not the difference: 1.25 is equally far from 1 and 1.5, but 1.5 / 1.25 =
    // 1.2 is less than 1.25 / 1, so it becomes 1.5.
    std::vector<Case> cases = {{0.8f, 1},    {1.0f, 1}, {1.2f, 1}, {1.25f, 1.5f}, {2.5f, 3},
                               {1.7f, 1.5f}, {3.4f, 3}, {3.5f, 4}, {9.0f, 4}};
    for (auto& c : cases) EXPECT_EQ(Utils::RoundToSupported(c.in), c.out) << c.in;
}

TEST_F(PixelScaleTest, TheFirstComputationSetsTheCrashKeyAndAResetComputesAgain) {
    EXPECT_EQ(Utils::PixelScale(0), 3.0f);
    // Answered from the cache, so no second key is queued.
    Utils::PixelScale(0);
    f.loop.Frame();
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedKeys(), 1u);
    Use(768, 1024, 132); // 0.25 + 0.75
    EXPECT_EQ(Utils::PixelScale(0), 1.0f);
    f.loop.Frame();
    EXPECT_EQ(Morvane::Metrics::CrashReportHelper::QueuedKeys(), 2u);
}

TEST_F(PixelScaleTest, EditorTableKnowsDesktopScreens) {
    EXPECT_EQ(Utils::EditorPixelScale(2868, 1320), 3.5f);
    EXPECT_EQ(Utils::EditorPixelScaleSmall(2868, 1320), 3.0f);
    EXPECT_EQ(Utils::EditorPixelScaleSmall(1024, 768), 1.0f);
    EXPECT_EQ(Utils::EditorPixelScaleBig(1024, 768), 1.5f);
    // A size that is not in the table gives 0.
    EXPECT_EQ(Utils::EditorPixelScale(1000, 500), 0.0f);
}

} // namespace
