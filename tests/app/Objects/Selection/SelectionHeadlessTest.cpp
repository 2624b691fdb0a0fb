// The road of a tap through the whole app, off screen: Orion in the south on a
// January evening in London, a tap where Betelgeuse shines, the pick logged and
// the selection mark drawn round the star.
#include "tests/app/HeadlessApp.h"

#include <algorithm>
#include <cmath>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
// Betelgeuse in this view, pixels from the top-left.
constexpr int kStarX = 700, kStarY = 245;
const std::string kView = "--location 51.48,0 --utc 2026-01-15T22:00:00Z --view 170,40,60";

// Pixels of the mark's colour (a strong yellow) in a ring round the star.
int MarkPixels(const AppTestSupport::Picture& p, double inner, double outer) {
    int n = 0;
    for (int y = std::max(0, kStarY - 80); y < std::min(p.height, kStarY + 80); ++y)
        for (int x = std::max(0, kStarX - 80); x < std::min(p.width, kStarX + 80); ++x) {
            const double r = std::hypot(x - kStarX, y - kStarY);
            if (r < inner || r > outer) continue;
            const uint8_t* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
            n += px[1] > 200 && px[2] > 170 && px[3] < 90;
        }
    return n;
}

TEST(SelectionHeadless, ATapOnBetelgeuseSelectsItAndTheMarkSurroundsIt) {
    if (!fs::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite")) GTEST_SKIP() << "no catalogue";
    const fs::path dir = fs::temp_directory_path() / "noctilo-selection-headless";
    fs::create_directories(dir);
    std::string tapped, plain;
    const auto withTap = AppTestSupport::RunHeadless(
        dir, dir / "tap.png", kWidth, kHeight,
        kView + " --select " + std::to_string(kStarX) + "," + std::to_string(kHeight - 1 - kStarY), &tapped);
    const auto without = AppTestSupport::RunHeadless(dir, dir / "plain.png", kWidth, kHeight, kView, &plain);
    ASSERT_EQ(withTap.width, kWidth);
    ASSERT_EQ(without.width, kWidth);
    EXPECT_NE(tapped.find("SelectObject: Star|Betelgeuse type: 1"), std::string::npos) << tapped;
    EXPECT_EQ(plain.find("SelectObject:"), std::string::npos);
    // The four parts sit 20 to 50 pixels out; nothing of the mark covers the star itself.
    EXPECT_GT(MarkPixels(withTap, 15, 60), 200);
    EXPECT_EQ(MarkPixels(withTap, 0, 6), 0);
    EXPECT_EQ(MarkPixels(without, 15, 60), 0);
}

} // namespace
