/*
 * Checks the spinner's motion by writing its position and speed directly and then advancing it
 * with Step, OnSlide or whole frames. The tests go through friction, snapping to cells, drags, the
 * stop button and the spring back at a limit, with time steps chosen so that the expected values
 * can be worked out by hand. The last test does without the fixture and loads the spinner's
 * materials from the resource folder.
 */
#include "InterfaceFixture.h"

#include <cmath>

#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/Spinner.h"

namespace {

using Engine::Vector2;
using Morvane::Interface::Control;
using Morvane::Interface::Spinner;

constexpr float kDt = 1.0f / 60;

class SpinnerTest : public TestSupport::InterfaceTest {
protected:
    SpinnerTest() { Engine::Screen::SetSize(400, 400); }
    Spinner* MakeSpinner(Vector2 design = {100, 200}) {
        auto* root = Root();
        auto* s = Make<Spinner>("Spinner", root->sceneObject(), design);
        Frame();
        return s;
    }
};

TEST_F(SpinnerTest, SlowdownBrakesAtSixHundredThenStopsBelowTheMinimumSpeed) {
    auto* s = MakeSpinner();
    s->sliderPos = 1000;
    s->sliderSpeed = 700;
    // Braking from v at 600 units per second squared covers v * v / 1200, here about 408 units.
    EXPECT_NEAR(s->InertionTarget(), 1000 + 700.0 * 700 / 1200, 1e-9);
    for (int i = 0; i < 60; ++i) s->Step(kDt);
    EXPECT_NEAR(s->sliderSpeed, 100, 1e-3) << "700 to 100 units per second in one second";
    EXPECT_NEAR(s->sliderPos, 1000 + 400, 0.01) << "the mean speed of a constant deceleration";
    // Friction takes 10 off the speed per step, so alone it would leave 80 after these two; the
    // exact zero comes from the minimum-speed cutoff.
    for (int i = 0; i < 2; ++i) s->Step(kDt);
    EXPECT_EQ(s->sliderSpeed, 0);
    double rest = s->sliderPos;
    s->Step(kDt);
    EXPECT_EQ(s->sliderPos, rest);
}

TEST_F(SpinnerTest, CellsSnapToTheNearerOrTheOneInTheDirectionOfTravel) {
    auto* s = MakeSpinner();
    s->discretization = 80;
    struct Case {
        double pos, speed, target;
    };
    // Used for its sign, which picks the cell: 180 lies between 160 and 240 and goes up with +z,
    // down with -z. The case of 100 at speed 600 coasts 600 * 600 / 1200 = 300 units and lands on
    // 400, already a cell.
    const double z = Spinner::ZeroSpeed;
    for (const Case& c : {Case{165, 0, 160}, Case{180, z, 240}, Case{180, 0, 160}, Case{180, -z, 160},
                          Case{236, 0, 240}, Case{-100, 0, -160}, Case{100, 600, 400}}) {
        s->sliderPos = c.pos;
        s->sliderSpeed = c.speed;
        EXPECT_DOUBLE_EQ(s->InertionTarget(), c.target) << c.pos << " at " << c.speed;
    }
    // At rest the spinner creeps to the cell and stops there.
    s->sliderPos = 165;
    s->sliderSpeed = 0;
    for (int i = 0; i < 120; ++i) s->Step(kDt);
    EXPECT_EQ(s->sliderPos, 160);
    EXPECT_EQ(s->sliderSpeed, 0);
}

TEST_F(SpinnerTest, SpeedsPickTheirMotionBlurLevel) {
    struct Case {
        double speed;
        int level;
    };
    // Levels 1 and 2 belong to positive speeds, 3 and 4 to negative ones. The lower bound is not
    // symmetric: 100 already blurs at level 1, while -100 still counts as level 0.
    for (const Case& c : {Case{-500, 4}, Case{-400, 3}, Case{-200, 3}, Case{-100, 0}, Case{0, 0}, Case{99, 0},
                          Case{100, 1}, Case{200, 1}, Case{400, 2}, Case{500, 2}})
        EXPECT_EQ(Spinner::BlurLevel(c.speed), c.level) << c.speed;
}

TEST_F(SpinnerTest, TextureCoordinatesCoverTheRectangleFromTheTopLeft) {
    std::array<Vector2, 4> uv;
    // The rectangle is given from the top in pixels, but v runs upwards: the bottom edge is 1 -
    // (20 + 40) / 200 = 0.7 and the top edge 1 - 20 / 200 = 0.9. The bottom pair of corners comes
    // first.
    Spinner::FillUV(uv, 10, 20, 30, 40, 100, 200);
    EXPECT_EQ(uv[0], Vector2(0.1f, 0.7f));
    EXPECT_EQ(uv[1], Vector2(0.4f, 0.7f));
    EXPECT_EQ(uv[2], Vector2(0.1f, 0.9f));
    EXPECT_EQ(uv[3], Vector2(0.4f, 0.9f));
}

TEST_F(SpinnerTest, ADragBelowTheClickLimitLeavesNoInertia) {
    struct Case {
        float step;
        bool spins;
    };
    // Click limit: 5 x 100 dpi / 100 = 5 pixels over the last 0.3 s.
    for (const Case& c : {Case{1, false}, Case{3, true}}) {
        auto* s = MakeSpinner();
        s->lastSlideTime = 0;
        for (int i = 0; i < 3; ++i) {
            Frame();
            // Three steps of 1 make 3 pixels, under the limit; three steps of 3 make 9, over it,
            // and leave 3 * 60 = 180 units per second.
            s->OnSlide({}, {0, c.step}, kDt);
        }
        EXPECT_EQ(s->sliderSpeed != 0, c.spins) << c.step;
        if (c.spins) {
            EXPECT_NEAR(s->sliderSpeed, c.step * 60, 1e-2);
        }
        Engine::Object::DestroyImmediate(s->get_parent()->sceneObject());
    }
}

TEST_F(SpinnerTest, ATapOnTheStopButtonStopsAndSwallowsTheNextDragStep) {
    auto* s = MakeSpinner();
    ASSERT_NE(s->StopButton, nullptr);
    EXPECT_EQ(s->StopButton->sceneObject()->name(), "StopSpinnerButton");
    EXPECT_EQ(s->StopButton->MoveSensitivity(), 5);
    s->sliderPos = 300;
    s->sliderSpeed = 500;
    s->StopButton->OnButtonClick.Raise(s->StopButton);
    EXPECT_EQ(s->sliderSpeed, 0);
    EXPECT_DOUBLE_EQ(s->sliderPos, 300) << "without cells the stop keeps the position";
    Frame();
    // The tap makes the spinner ignore one drag step, so that the finger movement belonging to the
    // tap does not shift it.
    s->OnSlide({}, {0, 30}, kDt);
    EXPECT_EQ(s->sliderPos, 300);
    EXPECT_EQ(s->sliderSpeed, 0);
    Frame();
    s->OnSlide({}, {0, 30}, kDt);
    EXPECT_EQ(s->sliderPos, 330) << "the step after that moves again";
}

TEST_F(SpinnerTest, StopThenContinueRestoresPositionAndSpeedExactly) {
    auto* s = MakeSpinner();
    s->discretization = 80;
    s->sliderPos = 123.456;
    s->sliderSpeed = -321.5;
    // A value no cell can have, so the check below also fails if the callback is not raised.
    double stopped = -1;
    s->OnStoped.Subscribe([&](Spinner*, double p, double) { stopped = p; });
    s->Stop();
    EXPECT_EQ(s->sliderSpeed, 0);
    // 123.456 is nearer to 160, but the spinner was moving down, so the lower cell is reported.
    EXPECT_EQ(stopped, 80) << "stopped at the cell of the current position";
    s->Continue();
    EXPECT_EQ(s->sliderPos, 123.456);
    EXPECT_EQ(s->sliderSpeed, -321.5);
}

TEST_F(SpinnerTest, BeyondALimitTheDragHalvesThenStopsAndTheSpinnerSpringsBack) {
    auto* s = MakeSpinner({100, 200}); // 200 points along the drag axis
    s->physicsType = Spinner::BORDER_SLOWDOWN;
    s->minimalPos = 0;
    s->maximalPos = 800;
    struct Case {
        double pos, moved;
    };
    // The cases fit a factor of 0.5 * (1 - d / 100) at distance d beyond the limit, where 100 is
    // half the spinner's length: at 50 beyond, 4 becomes 4 * 0.5 * 0.5 = 1. At 100 and further the
    // drag has no effect.
    for (const Case& c : {Case{0, -4}, Case{-0.001, -2}, Case{-50, -1}, Case{-100, 0}, Case{-150, 0}}) {
        s->sliderPos = c.pos;
        s->OnSlide({}, {0, -4}, kDt);
        EXPECT_NEAR(s->sliderPos - c.pos, c.moved, 1e-4) << c.pos;
    }
    s->sliderPos = -60;
    s->sliderSpeed = 0;
    int frames = 0;
    // The cap of 60 frames ends the loop even if the spinner does not return; the expected 0.2 s
    // is 12 frames.
    for (; frames < 60 && s->sliderPos != 0; ++frames) Frame();
    EXPECT_EQ(s->sliderPos, 0);
    EXPECT_NEAR(frames * kDt, 0.2, 2 * kDt) << "back at the limit in 0.2 s";

    // Inside the limits there is no friction.
    s->sliderPos = 400;
    s->sliderSpeed = 120;
    s->Step(0.5f);
    EXPECT_NEAR(s->sliderPos, 460, 1e-9);
    EXPECT_EQ(s->sliderSpeed, 120);
}

} // namespace

#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"

namespace {

TEST(SpinnerMaterialTest, TheStripAndItsFixedLayerShareOneTexture) {
    // A value already set in the environment wins over the source folder.
    if (!std::getenv("NOCTILO_RESOURCES")) setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Shader::ResetForTests();
    for (const char* path : {"Materials/Interface/Spinner", "Materials/Interface/TextDrum"}) {
        auto m = Engine::Resources::Load<Engine::Material>(path);
        ASSERT_TRUE(m) << path;
        ASSERT_TRUE(m->shader()) << path;
        EXPECT_TRUE(m->HasProperty("_MainTex")) << path;
    }
    auto drum = Engine::Resources::Load<Engine::Material>("Materials/Interface/TextDrum");
    EXPECT_TRUE(drum->HasProperty("_Central"));
    EXPECT_EQ(drum->GetFloat("_Central"), 14);
    // Drops the loaded shaders and resources so that later tests do not see them.
    Engine::Shader::ResetForTests();
    Engine::Resources::Reset();
}

} // namespace
