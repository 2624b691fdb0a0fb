// The app as a user with the simulated device meets it: held low and then
// lifted toward the eastern sky, the sensor mode switches on by itself and the
// sky follows the device; with the camera picture wished for, the camera's
// picture (here the test pattern) shows behind the sky.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Image : AppTestSupport::Picture {
    // 0..1; channel 1 red, 2 green, 3 blue.
    float At(int x, int y, int channel) const {
        return argb[(static_cast<size_t>(y) * width + x) * 4 + channel] / 255.0f;
    }
    // The median of a channel over a square, so stars do not count.
    float Median(int cx, int cy, int half, int channel) const {
        std::vector<float> v;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) v.push_back(At(x, y, channel));
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }
};

// Held 20 degrees down toward the east for five seconds, then lifted to 30 degrees up in half a second.
Image RunApp(const std::string& name, int width, int height, const std::string& extraEnvironment,
             const std::string& extraOptions, std::string& out) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-sensor-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path trace = home / "trace.txt";
    std::ofstream(trace) << "0 90 -20 0\n5 90 -20 0\n5.5 90 30 0\n100 90 30 0\n";
    Image image;
    static_cast<AppTestSupport::Picture&>(image) = AppTestSupport::RunHeadless(
        home, home / "frame.png", width, height,
        "--location 51.48,0 --utc 2026-01-15T22:00:00Z --skip-intro " + extraOptions, &out, 420,
        "NOCTILO_SENSORS=simulated,lat=51.48,lon=0 NOCTILO_SENSOR_TRACE='" + trace.string() + "' " + extraEnvironment);
    return image;
}

size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

TEST(SensorModeHeadless, ALiftTowardTheEastSwitchesOnAndTheSkyFollowsTheDevice) {
    constexpr int kWidth = 960, kHeight = 720;
    std::string out;
    const Image image = RunApp("east", kWidth, kHeight, "", "", out);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_EQ(Count(out, "SpotterSwitcher.On = True"), 1u) << out;
    // 90 degrees across the width: the horizon 30 degrees below the centre.
    const double focal = kWidth / 2.0;
    const double horizonY = kHeight / 2.0 + focal * std::tan(30.0 * 3.141592653589793 / 180.0);
    double sum = 0, weighted = 0;
    for (int y = int(horizonY) - 20; y <= int(horizonY) + 20 && y < kHeight; ++y) {
        const double w = std::max(0.0f, image.At(kWidth / 2 + 30, y, 2) - image.At(kWidth / 2 + 30, y, 1) - 0.1f);
        sum += w;
        weighted += w * (y + 0.5);
    }
    ASSERT_GT(sum, 0.05) << "no horizon ring near row " << horizonY;
    EXPECT_NEAR(weighted / sum, horizonY, 3.0);
    // The red "E" stands on the ring at azimuth 90, on the centre column.
    double letter = 0, letterX = 0;
    for (int y = int(horizonY) - 50; y < int(horizonY); ++y)
        for (int x = kWidth / 2 - 80; x <= kWidth / 2 + 80; ++x) {
            const double w = std::max(0.0f, image.At(x, y, 1) - image.At(x, y, 2) - 0.2f);
            letter += w;
            letterX += w * (x + 0.5);
        }
    ASSERT_GT(letter, 1.0) << "no \"E\" above the ring";
    EXPECT_NEAR(letterX / letter, kWidth / 2.0, 4.0);
}

TEST(SensorModeHeadless, TheCameraPictureShowsTheTestPatternBehindTheSky) {
    constexpr int kWidth = 960, kHeight = 540;
    std::string out;
    const Image image = RunApp("picture", kWidth, kHeight, "NOCTILO_WEBCAM=synthetic", "--camera-picture", out);
    ASSERT_EQ(image.width, kWidth);
    EXPECT_EQ(Count(out, "SpotterSwitcher.On = True"), 1u) << out;
    EXPECT_EQ(Count(out, "RealityPlane.TurnCameraOn: WebCamTexture: Test pattern"), 1u) << out;
    // The pattern's upper bars, eight across: yellow second, cyan third, blue seventh.
    const int bar = kWidth / 8, y = kHeight / 6;
    auto median = [&](int index, int channel) { return image.Median(bar * index + bar / 2, y, 20, channel); };
    EXPECT_GT(median(1, 1), median(1, 3) + 0.02f) << "yellow: more red than blue";
    EXPECT_GT(median(2, 3), median(2, 1) + 0.02f) << "cyan: more blue than red";
    EXPECT_GT(median(6, 3), median(6, 2) + 0.02f) << "blue: more blue than green";
    EXPECT_GT(median(1, 2), median(6, 2) + 0.02f) << "the bars differ, so it is the picture, not a tint";
}

} // namespace
