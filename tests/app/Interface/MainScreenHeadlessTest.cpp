#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path FreshHome(const std::string& name) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-main-screen-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

// Near-white pixels (the glyph and rim of a round button) in a box from the top-left corner.
int LightPixels(const AppTestSupport::Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < std::min(p.height, y0 + h); ++y)
        for (int x = x0; x < std::min(p.width, x0 + w); ++x) {
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (px[1] > 200 && px[2] > 200 && px[3] > 200) ++n;
        }
    return n;
}

// The shipped sky scene brings the main screen up over the sky: the time picker's clock sits in the
// top-right corner, the search button in the bottom-left one, the menu button in the bottom-right
// one, and the corner of the buttons that need sensors (top left) stays sky.
TEST(MainScreenHeadless, TheSkyComesUpUnderTheMainScreenWithItsButtons) {
    const fs::path home = FreshHome("buttons");
    std::string out;
    const auto picture = AppTestSupport::RunHeadless(home, home / "sky.png", 1280, 720,
                                                     "--skip-intro --location 51.4769,-0.0005 --utc "
                                                     "2026-01-15T22:00:00Z --view 180,45",
                                                     &out);
    EXPECT_NE(out.find("InterfaceScript.Start: main screen up"), std::string::npos) << out;
    ASSERT_EQ(picture.width, 1280);
    const int topRight = LightPixels(picture, 1160, 0, 120, 120);
    const int topLeft = LightPixels(picture, 0, 0, 120, 120);
    const int bottomLeft = LightPixels(picture, 0, 600, 120, 120);
    const int bottomRight = LightPixels(picture, 1160, 600, 120, 120);
    EXPECT_GT(topRight, 60) << "no clock drawn in the top-right corner";
    EXPECT_LT(topLeft, topRight / 4) << "a sensor button was drawn without sensors";
    EXPECT_GT(bottomLeft, topRight / 4) << "no search button drawn in the bottom-left corner";
    EXPECT_GT(bottomRight, topRight / 4) << "no menu button drawn in the bottom-right corner";
}

// Yellow pixels (the selection mark) within `radius` of the picture's centre.
int MarkPixels(const AppTestSupport::Picture& p, int radius) {
    int n = 0;
    for (int y = p.height / 2 - radius; y < p.height / 2 + radius; ++y)
        for (int x = p.width / 2 - radius; x < p.width / 2 + radius; ++x) {
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            if (px[1] > 200 && px[2] > 180 && px[3] < 80) ++n;
        }
    return n;
}

// A link with an object and a date: the sky opens on Jupiter at that date, with the time picker
// open across the top right to show the date is not now.
TEST(MainScreenHeadless, ASelectLinkOpensOnJupiterAtItsDateWithThePickerOpen) {
    const fs::path home = FreshHome("link");
    std::string out;
    const auto picture = AppTestSupport::RunHeadless(
        home, home / "sky.png", 1280, 720,
        "--skip-intro --location 51.4769,-0.0005 'noctilo2://select/typeID=2&objectID=5&jd=2461000.5'", &out,
        AppTestSupport::kFadedInFrames);
    EXPECT_NE(out.find("SelectObject: Planet|Jupiter type: 2 id: 5"), std::string::npos) << out;
    ASSERT_EQ(picture.width, 1280);
    // The open picker's year ... minute cells reach far left of the closed clock's corner.
    EXPECT_GT(LightPixels(picture, 700, 0, 440, 100), 200) << "the time picker is not open";
    EXPECT_GT(MarkPixels(picture, 60), 100) << "the view is not on the selected planet";
}

} // namespace
