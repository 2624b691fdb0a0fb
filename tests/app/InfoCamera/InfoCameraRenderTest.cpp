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

AppTestSupport::Picture Shoot(const Flight& f, const std::string& progress, const std::string& prefix,
                              std::string* output = nullptr) {
    // Each test its own files: ctest runs them side by side.
    const std::string name = prefix + "-" + f.name + "-" + progress;
    const fs::path home = fs::temp_directory_path() / ("noctilo-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path png = fs::current_path() / (name + ".png");
    return AppTestSupport::RunHeadless(home, png, kWidth, kHeight,
                                       std::string("--frames 240 --skip-intro --location ") + f.place + " --utc " +
                                           f.utc + " --view 180,30,60 --select '" + f.select + "' --info " + progress,
                                       output);
}

double Luma(const AppTestSupport::Picture& p, int x, int y) {
    const auto* px = &p.argb[(static_cast<size_t>(y) * p.width + x) * 4];
    return (0.299 * px[1] + 0.587 * px[2] + 0.114 * px[3]) / 255.0;
}

// How far the lit disc reaches from the screen centre along a direction: up to
// the first of 30 dark pixels in a row once lit (stars and lines beyond stay
// out; a soft terminator at the centre and the shadows of craters near it are
// passed over).
int Reach(const AppTestSupport::Picture& p, int dx, int dy, double threshold) {
    int x = p.width / 2, y = p.height / 2, reach = 0, dark = 0;
    for (int step = 1; x + dx * step >= 0 && x + dx * step < p.width && y + dy * step >= 0 && y + dy * step < p.height;
         ++step) {
        if (Luma(p, x + dx * step, y + dy * step) > threshold) {
            reach = step;
            dark = 0;
        } else if (reach > 0 && ++dark >= 30) {
            break;
        }
    }
    return reach;
}

TEST(CloseUpRender, FlightsToTheBodiesAndStarsAreDrawnAtStartMiddleAndArrival) {
    const std::vector<Flight> flights = {
        {"jupiter", "Jupiter", "2026-01-15T22:00:00Z", kGreenwich},
        {"moon", "Moon", "2026-01-26T18:00:00Z", kGreenwich},
        {"sirius", "Sirius", "2026-01-15T22:00:00Z", kGreenwich},
        {"m31", "Andromeda Galaxy", "2026-01-15T22:00:00Z", kGreenwich},
        {"orion", "Orion", "2026-01-15T22:00:00Z", kGreenwich},
    };
    for (const Flight& f : flights)
        for (const char* progress : {"0", "0.5", "1"}) {
            SCOPED_TRACE(std::string(f.name) + " " + progress);
            std::string out;
            const auto picture = Shoot(f, progress, "closeup", &out);
            ASSERT_EQ(picture.width, kWidth);
            EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
        }
}

TEST(CloseUpRender, OnArrivalJupiterAndTheMoonFillAThirdOfTheShortSideAtTheCentre) {
    for (const Flight& f : {Flight{"jupiter", "Jupiter", "2026-01-15T22:00:00Z", kGreenwich},
                            Flight{"moon", "Moon", "2026-01-26T18:00:00Z", kGreenwich}}) {
        SCOPED_TRACE(f.name);
        const auto picture = Shoot(f, "1", "arrival");
        ASSERT_EQ(picture.width, kWidth);
        // Rows run top first; 0.2 stays above the Milky Way a wide close view keeps. Jupiter is full and
        // flattened (its equator lies aslant, so the horizontal half-chord is within 2 % of the equatorial
        // radius, the vertical one not); the Moon a day after first quarter is lit toward the right.
        const int right = Reach(picture, 1, 0, 0.2);
        EXPECT_NEAR(right, kHeight / 3.0, 0.02 * kHeight / 3.0);
        if (std::string(f.name) == "jupiter") {
            const int up = Reach(picture, 0, -1, 0.2), down = Reach(picture, 0, 1, 0.2);
            const int left = Reach(picture, -1, 0, 0.2);
            EXPECT_NEAR((down - up) / 2.0, 0.0, 2.0);
            EXPECT_NEAR((right - left) / 2.0, 0.0, 2.0);
        }
    }
}

} // namespace
