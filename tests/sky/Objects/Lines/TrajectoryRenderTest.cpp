// Paths drawn by the GPU through the trajectory, its line mesh and the line
// shader: the past as a continuous line, the future as separate dots. The
// pictures are written to the working folder for review.
#include "sky/Objects/Lines/Trajectory.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"
#include "tests/sky/Objects/Lines/PathPicture.h"

#include <cmath>
#include <numbers>

using namespace LinesFixture;

namespace {

constexpr int kSide = PathPicture::kSide;
constexpr double kJd = 100;

struct PathCanvas : LinesTest {
    PathCanvas() {
        lineTemplate = Engine::Template::Load(PathPicture::kTemplate);
        viewer.width = viewer.height = kSide;
        viewer.tan = std::tan(30 * std::numbers::pi / 180);
    }
    std::vector<Engine::Color32> Draw(const char* png) { return picture.Draw(png); }
    PathPicture picture{player};
};

TEST_F(PathCanvas, ThePastIsALineAndTheFutureIsDots) {
    auto circle = Circle(10, 10);
    Trajectory t("Trajectory Circle", TrajectorySettings(0.5), lineTemplate, parentNode->transform(), true);
    t.ShowTrajectory(circle, &viewer, kJd + 2.5, false); // a quarter turn on: the object at the top
    t.SetColors(Engine::Color(1, 0.2f, 0.2f, 1), Engine::Color(0.2f, 1, 0.2f, 1));
    const auto px = Draw("trajectory_circle.png");
    // Walk the circle on screen: angle 90° is the object, less is the past (counterclockwise motion).
    int pastLit = 0, pastSteps = 0, futureLit = 0, futureDark = 0, futureSteps = 0, misplaced = 0;
    for (double deg = 90 - 175; deg <= 90 + 175; deg += 0.5) {
        const double a = deg * std::numbers::pi / 180;
        double x = 0, y = 0;
        ASSERT_TRUE(viewer.Pixel({10 * std::cos(a), 10 * std::sin(a), 0}, x, y));
        // The line is a chord between samples: look a pixel around the exact circle.
        bool red = false, green = false;
        Engine::Color32 c(0, 0, 0, 255);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const auto& p = px[size_t(std::lround(y) + dy) * kSide + size_t(std::lround(x) + dx)];
                red = red || (p.r > 100 && p.g < 100);
                green = green || (p.g > 100 && p.r < 100);
                if (dx == 0 && dy == 0) c = p;
            }
        if (deg < 90 - 1) {
            if (deg < 90 - 140) continue; // the fading end of the tail
            ++pastSteps;
            pastLit += red;
            misplaced += green;
        } else if (deg > 90 + 1) {
            if (deg > 90 + 140) continue;
            ++futureSteps;
            futureLit += green;
            futureDark += c.g < 40;
            misplaced += red;
        }
    }
    EXPECT_EQ(pastLit, pastSteps) << "the past line has gaps";
    EXPECT_GT(futureLit, futureSteps / 10) << "no dots";
    EXPECT_GT(futureDark, futureSteps / 4) << "the dots run together";
    EXPECT_EQ(misplaced, 0);
    // Nothing off the path: the centre of the circle stays dark.
    const auto& centre = px[size_t(kSide / 2) * kSide + kSide / 2];
    EXPECT_EQ(centre.r + centre.g + centre.b, 0);
}

} // namespace
