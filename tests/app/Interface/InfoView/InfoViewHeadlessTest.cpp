// The app selects Jupiter, flies into its close view and opens its
// information card over it, in landscape and portrait.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

bool Near(const uint8_t* px, int r, int g, int b) {
    return std::abs(px[1] - r) <= 3 && std::abs(px[2] - g) <= 3 && std::abs(px[3] - b) <= 3;
}

// Share of the pixels in a box (from the top-left) that have the panel's colour.
double PanelShare(const AppTestSupport::Picture& p, int x0, int y0, int w, int h) {
    int n = 0, all = 0;
    for (int y = y0; y < y0 + h && y < p.height; ++y)
        for (int x = x0; x < x0 + w && x < p.width; ++x, ++all)
            if (Near(&p.argb[(static_cast<size_t>(y) * p.width + x) * 4], 16, 22, 40)) ++n;
    return all ? static_cast<double>(n) / all : 0;
}

AppTestSupport::Picture Open(const std::string& name, int w, int h, std::string* out) {
    const fs::path home = fs::temp_directory_path() / ("noctilo-infoview-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    return AppTestSupport::RunHeadless(home, fs::current_path() / ("infoview-" + name + ".png"), w, h,
                                       "--skip-intro --location 51.4769,-0.0005 --utc 2026-01-15T22:00:00Z "
                                       "--view 180,30,60 --select Jupiter --info 1",
                                       out, 240);
}

TEST(InfoViewHeadless, ArrivingAtJupiterOpensItsCardOverTheCloseView) {
    struct Case {
        const char* name;
        int w, h;
    } cases[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        const auto p = Open(c.name, c.w, c.h, &out);
        ASSERT_EQ(p.width, c.w);
        EXPECT_NE(out.find("OpenInfo: 2|5"), std::string::npos) << out;
        EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
        // The navigation bar across the top edge, the menu below it (portrait) or down the left side.
        EXPECT_GT(PanelShare(p, c.w / 3, 2, c.w / 3, 20), 0.5) << "no navigation bar";
        // Landscape: the menu column's background under its buttons, left of the facts card.
        if (c.w > c.h) {
            EXPECT_GT(PanelShare(p, 2, c.h - 60, 20, 40), 0.5) << "no menu column";
        }
        // The globe stays uncovered in the middle.
        EXPECT_LT(PanelShare(p, c.w / 2 - 40, c.h / 2 - 40, 80, 80), 0.05);
    }
}

} // namespace
