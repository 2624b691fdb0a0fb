// What the sky camera asks of a resting window: the full rate while it is on
// its way somewhere, and for the clock's drift as many frames as its pixels per
// second at the current field need.
#include "tests/app/Objects/Sky/SkyCameraFixture.h"

#include "platform/Host/RestPolicy.h"
#include "platform/Time/FrameDemand.h"

#include <functional>
#include <string>
#include <vector>

namespace SkyCameraTest {
namespace {

using Engine::FrameDemand;
using Engine::RestPolicy;
using Engine::Vector2;

constexpr double kFull = 60.0;

// The rate a resting window takes after a frame that asked this.
double RateAfter(const FrameDemand::Asked& asked) {
    double now = 0;
    RestPolicy policy({}, [&now] { return now; });
    policy.FrameBegan();
    policy.FrameEnded(asked, kFull);
    return policy.Rate(kFull);
}

class SkyViewerRest : public SkyCamera {
protected:
    // One frame with the clock at real time; what it asked.
    FrameDemand::Asked RealTimeFrame(double dt) {
        FrameDemand::Take();
        jd += dt / 86400.0;
        player.Step(dt);
        return FrameDemand::Take();
    }
};

TEST_F(SkyViewerRest, TheClocksDriftAsksAsManyFramesAsItsPixelsPerSecondNeed) {
    // A point of the horizon on the celestial equator, where the sky turns fastest,
    // and a star selected there so the view may zoom in below four degrees.
    Look(90, 0);
    selected = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(90, 0), 0.001);
    const RestPolicy::Options rule;
    struct Case {
        double fov;
        std::string expect; // "rest", "between" or "full"
    };
    for (const Case& c : {Case{90, "rest"}, Case{20, "rest"}, Case{2, "between"}, Case{0.05, "full"}}) {
        viewer->SetUniversalFieldOfView(c.fov);
        RealTimeFrame(1.0 / 60.0);
        // The stars hold still on screen while the horizon turns under them: how far it moves.
        const double dt = 0.5;
        const Vector3D before = ScreenOf(Dir(90, 0));
        const FrameDemand::Asked asked = RealTimeFrame(dt);
        const double moved = (ScreenOf(Dir(90, 0)) - before).magnitude() / dt;
        EXPECT_NEAR(asked.drift, moved, 0.02 * moved) << c.fov << " degrees";
        EXPECT_FALSE(asked.fullRate) << c.fov << " degrees";
        const double rate = RateAfter(asked);
        if (c.expect == "rest") {
            EXPECT_EQ(rate, rule.restRate) << c.fov << " degrees";
        }
        if (c.expect == "between") {
            EXPECT_GT(rate, rule.restRate) << c.fov << " degrees";
            EXPECT_LT(rate, kFull) << c.fov << " degrees";
            EXPECT_NEAR(rate, moved / rule.driftStep, 0.02 * rate) << c.fov << " degrees";
        }
        if (c.expect == "full") {
            EXPECT_EQ(rate, kFull) << c.fov << " degrees";
        }
    }
}

TEST_F(SkyViewerRest, AFlightAZoomAndADragsInertiaKeepTheFullRateAStillViewAsksNothing) {
    struct Case {
        std::string name;
        std::function<void()> start;
        bool fullRate;
    };
    auto star = std::make_shared<FixedObject>(SkyObjectType::Star, Dir(200, 40));
    const std::vector<Case> cases = {
        {"still", [] {}, false},
        {"fly-to", [&] { viewer->SetObserverCamera(star, 0.1f, nullptr); }, true},
        {"zoom", [&] { viewer->UnZoom(30); }, true},
        {"drag released",
         [&] {
             viewer->TouchBegin(Vector2(800, 500));
             viewer->TouchMove(Vector2(900, 500), Vector2(100, 0));
             player.Step(1.0 / 60.0);
             viewer->TouchEnd();
         },
         true},
    };
    for (const Case& c : cases) {
        viewer->SetUniversalFieldOfView(60);
        Look(180, 30);
        player.Steps(100);
        FrameDemand::Take();
        c.start();
        player.Step(1.0 / 60.0);
        const FrameDemand::Asked asked = FrameDemand::Take();
        EXPECT_EQ(asked.fullRate, c.fullRate) << c.name;
        // With the clock stopped nothing else moves.
        if (!c.fullRate) {
            EXPECT_EQ(asked.drift, 0.0) << c.name;
        }
        // Once it has come to rest, the rest comes back.
        player.Steps(300);
        FrameDemand::Take();
        player.Step(1.0 / 60.0);
        const FrameDemand::Asked after = FrameDemand::Take();
        EXPECT_FALSE(after.fullRate) << c.name;
        EXPECT_EQ(RateAfter(after), RestPolicy::Options{}.restRate) << c.name;
    }
}

} // namespace
} // namespace SkyCameraTest
