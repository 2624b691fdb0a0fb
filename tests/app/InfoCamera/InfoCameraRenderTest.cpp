// The close-up flights drawn off screen the way a user's headless run draws
// them: the flight held at a progress, the picture kept beside the build for
// review. On arrival a planet's globe fills a third of the short side.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr const char* kGreenwich = "51.4769,-0.0005";

struct Flight {
    const char* name;
    const char* select;
    const char* utc;
    const char* place;
};

AppTestSupport::Picture Shoot(const Flight& f, const std::string& progress, std::string* output = nullptr) {
    const std::string name = std::string(f.name) + "-" + progress;
    const fs::path home = fs::temp_directory_path() / ("noctilo-closeup-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path png = fs::current_path() / ("closeup-" + name + ".png");
    return AppTestSupport::RunHeadless(home, png, kWidth, kHeight,
                                       std::string("--frames 240 --skip-intro --location ") + f.place + " --utc " +
                                           f.utc + " --view 180,30,60 --select '" + f.select + "' --info " + progress,
                                       output);
}

double Luma(const AppTestSupport::Picture& p, int x, int y) {
    const auto* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
    return (0.299 * px[1] + 0.587 * px[2] + 0.114 * px[3]) / 255.0;
}

// The lit disc's extent along the middle row and column (rows top first).
struct Extent {
    int left = -1, right = -1, top = -1, bottom = -1;
};

Extent DiscExtent(const AppTestSupport::Picture& p, double threshold) {
    Extent e;
    const int cy = p.height / 2, cx = p.width / 2;
    for (int x = 0; x < p.width; ++x)
        if (Luma(p, x, cy) > threshold) {
            if (e.left < 0) e.left = x;
            e.right = x;
        }
    for (int y = 0; y < p.height; ++y)
        if (Luma(p, cx, y) > threshold) {
            if (e.top < 0) e.top = y;
            e.bottom = y;
        }
    return e;
}

TEST(CloseUpRender, FlightsToTheBodiesAndStarsAreDrawnAtStartMiddleAndArrival) {
    const std::vector<Flight> flights = {
        {"jupiter", "Jupiter", "2026-01-15T22:00:00Z", kGreenwich},
        {"moon", "Moon", "2026-01-26T18:00:00Z", kGreenwich},
        {"sirius", "Sirius", "2026-01-15T22:00:00Z", kGreenwich},
        {"m31", "M31", "2026-01-15T22:00:00Z", kGreenwich},
        {"orion", "Orion", "2026-01-15T22:00:00Z", kGreenwich},
    };
    for (const Flight& f : flights)
        for (const char* progress : {"0", "0.5", "1"}) {
            SCOPED_TRACE(std::string(f.name) + " " + progress);
            std::string out;
            const auto picture = Shoot(f, progress, &out);
            ASSERT_EQ(picture.width, kWidth);
            EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
        }
}

TEST(CloseUpRender, OnArrivalJupiterAndTheMoonFillAThirdOfTheShortSideAtTheCentre) {
    for (const Flight& f : {Flight{"jupiter", "Jupiter", "2026-01-15T22:00:00Z", kGreenwich},
                            Flight{"moon", "Moon", "2026-01-26T18:00:00Z", kGreenwich}}) {
        SCOPED_TRACE(f.name);
        const auto picture = Shoot(f, "1");
        ASSERT_EQ(picture.width, kWidth);
        const Extent e = DiscExtent(picture, 0.08);
        ASSERT_GE(e.left, 0);
        const double radius = std::max(e.right - e.left + 1, e.bottom - e.top + 1) / 2.0;
        EXPECT_NEAR(radius, kHeight / 3.0, 0.02 * kHeight / 3.0);
        // The lit side may be a crescent; the fuller extent keeps the centre.
        if (e.bottom - e.top >= e.right - e.left) {
            EXPECT_NEAR((e.top + e.bottom) / 2.0, kHeight / 2.0, 2.0);
        } else {
            EXPECT_NEAR((e.left + e.right) / 2.0, kWidth / 2.0, 2.0);
        }
    }
}

} // namespace
