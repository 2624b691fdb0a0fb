// The road of a tap through the whole app, off screen: Orion in the south on a
// January evening in London, a tap where Betelgeuse shines, the pick logged and
// the selection mark drawn round the star; and the path a picked body leaves.
#include "tests/app/HeadlessApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// The Moon picked in the south-south-east of London (python3-ephem: azimuth
// 172.74, altitude 58.37 at this instant), the view already on it: its path
// appears in the path colours, the past westward (right) as a line, the future
// eastward as dots; the same view without a pick has neither.
TEST(SelectionHeadless, APickedMoonShowsItsPathOnBothSides) {
    if (!fs::exists(NOCTILO_GENERATED_RESOURCES "/catalogs/sky_objects.sqlite")) GTEST_SKIP() << "no catalogue";
    const fs::path dir = fs::temp_directory_path() / "noctilo-selection-path";
    fs::create_directories(dir);
    const std::string view = "--location 51.48,0 --utc 2026-01-26T18:00:00Z --view 172.74,58.37,40";
    const auto picked = AppTestSupport::RunHeadless(dir, dir / "picked.png", kWidth, kHeight, view + " --select Moon",
                                                    nullptr, AppTestSupport::kFadedInFrames);
    const auto plain = AppTestSupport::RunHeadless(dir, dir / "plain.png", kWidth, kHeight, view, nullptr,
                                                   AppTestSupport::kFadedInFrames);
    ASSERT_EQ(picked.width, kWidth);
    ASSERT_EQ(plain.width, kWidth);
    // Warm pixels the pick added, away from the disc and its mark.
    int west = 0, east = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (std::hypot(x - kWidth / 2, y - kHeight / 2) < 90) continue;
            const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
            const uint8_t* a = &picked.argb[i];
            const uint8_t* b = &plain.argb[i];
            const bool warm = a[1] > 150 && a[1] > a[3] + 60;
            const int change = std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) + std::abs(a[3] - b[3]);
            if (warm && change > 90) (x > kWidth / 2 ? west : east) += 1;
        }
    std::printf("path pixels: west %d, east %d\n", west, east);
    EXPECT_GT(west, 400);
    EXPECT_GT(east, 100);
}

} // namespace
