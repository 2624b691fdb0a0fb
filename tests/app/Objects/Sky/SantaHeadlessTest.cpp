// The seasonal sleigh as the app itself shows it: a headless run in its season
// selects it by name, which turns a narrow view after it and boosts it, so its
// trails stream through the picture.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 800, kHeight = 500;

struct Shot {
    AppTestSupport::Picture picture;
    std::string log;
};

Shot Shoot(const std::string& name, const std::string& utc) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-santa-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    Shot run;
    run.picture = AppTestSupport::RunHeadless(
        home, fs::temp_directory_path() / ("noctilo-santa-" + name + ".png"), kWidth, kHeight,
        "--location 51.4769,-0.0005 --utc " + utc + " --speed 0 --view 180,10,2 --select Santa", &run.log, 120);
    fs::remove_all(home);
    return run;
}

// Pixels of the sleigh's red (the style's "SantaColor", which tints the model and its trails).
int RedPixels(const AppTestSupport::Picture& p) {
    int red = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (px[1] > 90 && px[1] > 2 * px[2] && px[1] > 2 * px[3]) ++red;
        }
    return red;
}

bool HasCatalogue() { return fs::exists(fs::path(NOCTILO_GENERATED_RESOURCES) / "catalogs" / "sky_objects.sqlite"); }

TEST(SantaHeadless, On20DecemberTheSelectedSleighIsDrawnWithItsTrails) {
    if (!HasCatalogue()) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    const Shot run = Shoot("december-20", "2026-12-20T21:00:00Z");
    ASSERT_EQ(run.picture.width, kWidth) << run.log;
    EXPECT_NE(run.log.find("SelectObject: UFO|Santa type: 11 id: 0"), std::string::npos) << run.log;
    for (const char* failure : {"[error] DezOdir", "[error] Template", "[error] SelectionScript"})
        EXPECT_EQ(run.log.find(failure), std::string::npos) << run.log;
    EXPECT_GT(RedPixels(run.picture), 40) << run.log;
}

TEST(SantaHeadless, On27DecemberThereIsNoSleighToSelect) {
    if (!HasCatalogue()) GTEST_SKIP() << "no generated catalogue; run scripts/setup, then build";
    const Shot run = Shoot("december-27", "2026-12-27T21:00:00Z");
    ASSERT_EQ(run.picture.width, kWidth) << run.log;
    EXPECT_NE(run.log.find("no object named 'Santa' to select"), std::string::npos) << run.log;
    EXPECT_EQ(RedPixels(run.picture), 0);
}

} // namespace
