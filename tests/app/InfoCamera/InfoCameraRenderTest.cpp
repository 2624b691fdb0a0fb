// The close-up flights drawn off screen the way a user's headless run draws
// them: the flight held at a progress, the picture kept beside the build for
// review. On arrival a planet's globe fills a third of the short side.
#include "tests/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The flights are drawn at a quarter of a full-HD screen (they cost frames, not
// detail); arrivals are measured at full HD, as the card's bars keep their size
// in pixels and would crowd a smaller frame.
constexpr int kWidth = 960, kHeight = 540;
constexpr int kFullWidth = 1920, kFullHeight = 1080;
constexpr const char* kGreenwich = "51.4769,-0.0005";

struct Flight {
    const char* name;
    const char* select;
    const char* utc;
    const char* place;
};

AppTestSupport::Picture Shoot(const Flight& f, const std::string& progress, const std::string& prefix,
                              std::string* output = nullptr, int width = kWidth, int height = kHeight) {
    // Each test its own files: ctest runs them side by side.
    const std::string name = prefix + "-" + f.name + "-" + progress;
    const fs::path home = fs::temp_directory_path() / ("noctilo-" + name);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path png = fs::current_path() / (name + ".png");
    return AppTestSupport::RunHeadless(home, png, width, height,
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

const Flight kJupiter{"jupiter", "Jupiter", "2026-01-15T22:00:00Z", kGreenwich};
const Flight kMoon{"moon", "Moon", "2026-01-26T18:00:00Z", kGreenwich};
const Flight kFlights[] = {
    kJupiter,
    kMoon,
    {"sirius", "Sirius", "2026-01-15T22:00:00Z", kGreenwich},
    {"m31", "M31", "2026-01-15T22:00:00Z", kGreenwich}, // by its catalogue designation, as the search finds it
    {"orion", "Orion", "2026-01-15T22:00:00Z", kGreenwich},
};

void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

// One run per flight and progress, so ctest spreads them over the cores.
class CloseUpFlight : public testing::TestWithParam<std::tuple<Flight, const char*>> {};

TEST_P(CloseUpFlight, IsDrawnWithoutErrors) {
    const auto& [flight, progress] = GetParam();
    std::string out;
    const auto picture = Shoot(flight, progress, "closeup", &out);
    ASSERT_EQ(picture.width, kWidth);
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    // Something is drawn: at least a few lit pixels (stars, the body, its caption).
    int lit = 0;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2) lit += Luma(picture, x, y) > 0.3 ? 1 : 0;
    EXPECT_GT(lit, 20);
    // The galaxy's close view is its model spread over the screen, not the point it is from afar:
    // its faint disc well away from the centre, outside the card's bars (left and top). The
    // model gives about 2,500 such samples at 960 x 540, the point alone none.
    if (std::string(flight.name) == "m31" && std::string(progress) == "1") {
        int spread = 0;
        for (int y = 60; y < picture.height; y += 2)
            for (int x = 60; x < picture.width; x += 2)
                if (std::hypot(x - picture.width / 2.0, y - picture.height / 2.0) > 150)
                    spread += Luma(picture, x, y) > 0.1 ? 1 : 0;
        EXPECT_GT(spread, 1000) << "the galaxy's model is not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(StartMiddleAndArrival, CloseUpFlight,
                         testing::Combine(testing::ValuesIn(kFlights), testing::Values("0", "0.5", "1")),
                         [](const auto& info) {
                             const std::string progress = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_at_" +
                                    (progress == "0"   ? "start"
                                     : progress == "1" ? "arrival"
                                                       : "middle");
                         });

class CloseUpArrival : public testing::TestWithParam<Flight> {};

TEST_P(CloseUpArrival, FillsAThirdOfTheShortSideAtTheCentre) {
    const Flight& f = GetParam();
    const auto picture = Shoot(f, "1", "arrival", nullptr, kFullWidth, kFullHeight);
    ASSERT_EQ(picture.width, kFullWidth);
    // Rows run top first; 0.15 stays above the Milky Way a wide close view keeps and below the
    // darkened limb. Jupiter is full and flattened (its equator lies aslant, so the horizontal
    // half-chord is within 2 % of the equatorial radius, the vertical one not); the Moon a day after
    // first quarter is lit toward the right.
    const int right = Reach(picture, 1, 0, 0.15);
    EXPECT_NEAR(right, kFullHeight / 3.0, 0.02 * kFullHeight / 3.0);
    if (std::string(f.name) == "jupiter") {
        const int up = Reach(picture, 0, -1, 0.15), down = Reach(picture, 0, 1, 0.15);
        const int left = Reach(picture, -1, 0, 0.15);
        EXPECT_NEAR((down - up) / 2.0, 0.0, 2.0);
        EXPECT_NEAR((right - left) / 2.0, 0.0, 2.0);
    }
}

INSTANTIATE_TEST_SUITE_P(JupiterAndTheMoon, CloseUpArrival, testing::Values(kJupiter, kMoon),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
