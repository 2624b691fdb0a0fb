/*
 * Tests how the graph control turns finger movement into time, slides on after a flick, and
 * decides when to rebuild its curves. A counting provider replaces the real curves, and a card
 * clock holds the time that the control moves. The fixture fixes the screen size, the pixel scale
 * and the graph's width, so pixels convert to days by plain arithmetic. Tests advance time by
 * beginning a frame with a chosen length and then calling Update.
 */
#include "app/Interface/VuvOvedPanel/Graph/GraphControl.h"

#include "app/Interface/VuvOvedPanel/Graph/IGraphProvider.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Time/Time.h"
#include "tests/app/Interface/VuvOvedPanel/Graph/GraphFixture.h"
#include "tests/sky/Objects/Lines/LinesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Morvane::Interface::Control;
using Morvane::Noctilo::GraphControl;

constexpr double kJd0 = 2461120.0;
// Days across the graph's width. At 300 points wide that is 200 points a day, or 400 pixels at the
// fixture's scale of 2.
constexpr double kPeriod = 1.5;

// A provider that only counts what the control asks of it.
class CountingProvider : public Morvane::Noctilo::IGraphProvider {
public:
    explicit CountingProvider(Morvane::Sky::ITimeProvider* clock) : clock_(clock) {}
    // Counts of calls, which let a test tell a rebuild of the curves from a mere new layout.
    int creations = 0, releases = 0, events = 0, passes = 0;
    float cameraHeight = 0, cameraAspect = 0;

    Morvane::Sky::ITimeProvider* TimeProvider() const override { return clock_; }
    // Null before CreateLines and again after ReleaseResources, so it shows whether curves exist
    // at the moment.
    std::shared_ptr<Morvane::Sky::ITrajectoryObject> MainTrajectoryObject() const override { return main_; }
    double TrajectoryPeriod() const override { return kPeriod; }
    double TrajectoryCenterJd() const override { return clock_->Jd(); }
    double HorizontalGridUpdatingSpeed() const override { return kPeriod; }
    double HorizontalGridUpdatePeriod() const override { return 1.0 / 12; }
    double PointsPerJd(Engine::Vector2 size) const override { return size.x / kPeriod; }
    void SetState(std::vector<std::shared_ptr<Morvane::Sky::SkyObject>>, Morvane::Sky::ITimeProvider*,
                  const std::string&) override {}
    void CreateLines(Control*) override {
        ++creations;
        main_ = std::make_shared<LinesFixture::ScriptedSource>();
    }
    void CreateHorizontalGrid(Control*, double) override {}
    void CreateVerticalGrid(Control*, double) override {}
    void CreateEvents(Control*, double, double, double) override { ++events; }
    void UpdateTrajectories() override {}
    void UpdateLines(float h, float a) override { cameraHeight = h, cameraAspect = a; }
    void UpdatePoints() override {}
    void UpdateHorizontalItems(Control*, double) override {}
    void UpdateVerticalItems(double) override {}
    void UpdateEvents(Control*, double) override {}
    void UpdateGridItemsAlpha(Control*) override { ++passes; }
    void ReleaseResources() override {
        ++releases;
        main_.reset();
    }

private:
    Morvane::Sky::ITimeProvider* clock_;
    std::shared_ptr<Morvane::Sky::ITrajectoryObject> main_;
};

// Builds a root with one graph of 300 by 100 points and lays it out once, so a test starts with
// its curves already made.
struct GraphControlTest : ::testing::Test {
    GraphControlTest() {
        Engine::Screen::SetSize(1280, 720);
        Engine::Time::BeginFrame(1.0 / 60);
        auto* rootNode = Engine::SceneObject::Create("Root");
        root = rootNode->AddComponent<Control>();
        root->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
        graph = Engine::SceneObject::Create("Graph", rootNode)->AddComponent<GraphControl>();
        graph->DesignSize = {300, 100};
        // The three layers are given as addresses of the control's fields, so the loop fills the
        // fields themselves.
        for (auto* slot : {&graph->_horizontalGridControl, &graph->_verticalGridControl, &graph->_lineGridControl})
            *slot = Engine::SceneObject::Create("Layer", graph->sceneObject())->AddComponent<Control>();
        graph->_toPosSlideDuration = 0.5f;
        // Two pixels to a point. Conversions in the tests depend on this factor.
        root->ForcedScaleRecursive(2);
        // The provider is set before the layout, so the first layout already has something to
        // create its lines with.
        graph->SetState(&provider);
        root->Layout(nullptr);
    }
    ~GraphControlTest() override {
        player.Quit();
        // The screen size is global, so it is put back for the tests that follow.
        Engine::Screen::ResetForTests();
    }
    // Pixels the graph moved since `jd` at 2 pixels a point.
    double Pixels(double jd) const { return (jd - clock.Jd()) * 300 / kPeriod * 2; }

    Engine::HeadlessPlayer player;
    // Declared before the provider, which keeps its address.
    GraphFixture::CardClock clock{kJd0, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc()};
    CountingProvider provider{&clock};
    Control* root = nullptr;
    GraphControl* graph = nullptr;
};

TEST_F(GraphControlTest, ADragMovesTheTimeAgainstTheFinger) {
    ASSERT_FLOAT_EQ(graph->PixelScale(), 2.0f);
    ASSERT_EQ(graph->get_size(true).x, 300.0f);
    EXPECT_EQ(provider.creations, 1);
    EXPECT_EQ(provider.events, 1) << "the grid's first pass makes the bands";
    EXPECT_FLOAT_EQ(provider.cameraHeight, 720.0f);
    // The aspect is height over width, not the more usual width over height.
    EXPECT_FLOAT_EQ(provider.cameraAspect, 720.0f / 1280);
    // 100 pixels are 50 points, and 50 / 200 is 0.25 days. Moving right brings in earlier times,
    // so the date goes down.
    graph->OnMove({0, 0}, {100, 0});
    EXPECT_NEAR(clock.Jd(), kJd0 - 0.25, 1e-12);
    // 40 pixels to the left add 0.1 days to where the last move ended, giving -0.15 from the
    // start.
    graph->OnMove({0, 0}, {-40, 0});
    EXPECT_NEAR(clock.Jd(), kJd0 - 0.15, 1e-12);
}

TEST_F(GraphControlTest, AFlickSlidesOnWithAQuadraticEase) {
    graph->OnSlide({0, 0}, {8, 0}, 0.016f);
    EXPECT_FALSE(graph->IsSliding()) << "8 pixels is no flick";
    graph->OnSlide({0, 0}, {-40, 0}, 0.016f);
    ASSERT_TRUE(graph->IsSliding());
    double jd = clock.Jd();
    // The first Update after a flick only begins the slide, so the measured frames start after it.
    graph->Update();
    EXPECT_EQ(clock.Jd(), jd) << "nothing moves in the flick's own frame";
    const float dt = 1.0f / 16; // exact in binary, so the duration ends on a frame
    double t = 0, previous = 4;
    int frames = 0;
    while (graph->IsSliding() && frames < 100) {
        Engine::Time::BeginFrame(dt);
        jd = clock.Jd();
        graph->Update();
        t += dt;
        ++frames;
        const double moved = -Pixels(jd);
        // The step shrinks with the square of the time left. After one frame, t is 0.0625 and the
        // step is 4 * 0.875 * 0.875 = 3.0625 pixels; at 0.5 s it reaches zero.
        const double expected = 4 * std::pow(1 - std::min(1.0, t / 0.5), 2);
        EXPECT_NEAR(std::fabs(moved), expected, 1e-6) << frames;
        EXPECT_LT(std::fabs(moved), 4.0);
        EXPECT_LE(std::fabs(moved), previous);
        previous = std::fabs(moved);
    }
    // 0.5 s in frames of 1/16 s is 8. The loop's bound of 100 only stops a slide that never ends.
    EXPECT_EQ(frames, 8) << "it ends at the slide's duration";
}

TEST_F(GraphControlTest, ATimeSetElsewhereStopsTheSlideItsOwnStepsDoNot) {
    // With a deferred clock the slide's own change is reported after Update has returned, so the
    // control has to know it as its own even then.
    for (bool deferred : {false, true}) {
        clock.deferred = deferred;
        graph->OnSlide({0, 0}, {60, 0}, 0.016f);
        graph->Update();
        // Three frames are 0.05 s of a 0.5 s slide, so it cannot have ended by itself.
        for (int i = 0; i < 3; ++i) {
            Engine::Time::BeginFrame(1.0 / 60);
            graph->Update();
            clock.Deliver();
        }
        EXPECT_TRUE(graph->IsSliding()) << deferred;
        clock.Jd(kJd0 + 3); // the date picker
        // Raises the held change in the deferred round. In the other round it has already been
        // reported and this does nothing.
        clock.Deliver();
        EXPECT_FALSE(graph->IsSliding()) << deferred;
    }
}

TEST_F(GraphControlTest, AnAnimatingCardKeepsItsCurves) {
    // Taken as a baseline, because the set-up may already have released resources.
    const int releases = provider.releases;
    bool animating = true;
    graph->IsAnimating = [&animating] { return animating; };
    graph->DesignSize = {320, 120};
    root->Layout(nullptr);
    EXPECT_EQ(provider.creations, 1);
    EXPECT_EQ(provider.releases, releases);
    EXPECT_EQ(graph->_lineGridControl->DesignSize, Engine::Vector2(320, 120)) << "the layers are re-laid";
    animating = false;
    // The size changes once more after the animation, and this time the old curves are released
    // once and new ones made.
    graph->DesignSize = {330, 120};
    root->Layout(nullptr);
    EXPECT_EQ(provider.creations, 2);
    EXPECT_EQ(provider.releases, releases + 1);
}

} // namespace
