/*
 * Tests the speed slider's arithmetic and its buttons on a control built by hand with round
 * proportions, so the expected values can be worked out on paper. Positions along the control run
 * from 0 to 1, while the signed fraction is 0 in the pause zone and reaches 1 or -1 at the track
 * ends. The tests cover stepping, conversion both ways between the two scales, the timed glide and
 * what each button does when the thumb covers it.
 */
#include "../../common/Interface/InterfaceFixture.h"

#include <cmath>

#include "app/Interface/SpeedControl.h"
#include "common/Interface/Controls/Button.h"

namespace {

using Morvane::Helioro::SpeedControl;
using Morvane::Interface::Button;

// A 20 x 200 control at the screen's centre whose forward track is 80 high and
// backward track 60: P = 0.4, N = 0.3, button radius 0.1, so the pause zone is
// [0.3, 0.5] and the tracks end at 0.9 and 0.
class SpeedControlTest : public TestSupport::InterfaceTest {
protected:
    SpeedControlTest() { Engine::Screen::SetSize(400, 400); }

    SpeedControl* MakeControl() {
        auto* root = Root();
        auto* node = Engine::SceneObject::Create("Speed", root->sceneObject());
        // The node stays inactive until the children, scale and size are set, so the control is
        // activated with everything in place.
        node->SetActive(false);
        Make("normal", node, {20, 20});
        Make("pressed", node, {20, 20});
        Make("upperTrack", node, {10, 80});
        Make("lowerTrack", node, {10, 60});
        Make("playIcon", node, {20, 20});
        for (const char* b : {"upperButton", "lowerButton", "pauseButton"}) {
            auto* button = Make<Button>(b, node, {20, 20});
            Make("icon", button->sceneObject(), {16, 16});
        }
        auto* s = node->AddComponent<SpeedControl>();
        s->forcedScale = 1;
        s->DesignSize = {20, 200};
        node->SetActive(true);
        Frame();
        return s;
    }
};

TEST_F(SpeedControlTest, StepsGoToTheNextMultipleMoreThanATenthOfAStepAway) {
    auto* s = MakeControl();
    struct Case {
        double progress;
        float next, prev;
    };
    // Steps are 0.1 wide, so a multiple nearer than 0.01 is skipped. From 0.405 the multiple
    // below, 0.4, is only 0.005 away, so the previous stop is 0.3. From 0 the previous stop is
    // -0.1, so these methods do not clamp to the control.
    for (const Case& c : {Case{0.4, 0.5f, 0.3f}, Case{0.45, 0.5f, 0.4f}, Case{0.405, 0.5f, 0.3f},
                          Case{0.0, 0.1f, -0.1f}, Case{0.95, 1.0f, 0.9f}}) {
        s->Progress = c.progress;
        EXPECT_NEAR(s->nextProgress(), c.next, 1e-6) << c.progress;
        EXPECT_NEAR(s->prevProgress(), c.prev, 1e-6) << c.progress;
    }
}

TEST_F(SpeedControlTest, TheSignedFractionIsZeroInThePauseZoneAndSaturatesAtTheTrackEnds) {
    auto* s = MakeControl();
    ASSERT_NEAR(s->PositiveSize(), 0.4f, 1e-6);
    ASSERT_NEAR(s->NegativeSize(), 0.3f, 1e-6);
    EXPECT_NEAR(s->PositiveZero(), 0.5f, 1e-6);
    EXPECT_NEAR(s->PositiveOne(), 0.9f, 1e-6);
    EXPECT_NEAR(s->NegativeZero(), 0.3f, 1e-6);
    EXPECT_NEAR(s->NegativeOne(), 0.0f, 1e-6);
    struct Case {
        float position, fraction;
    };
    // Forward, 0.7 gives (0.7 - 0.5) / 0.4 = 0.5; backward, 0.15 gives -(0.3 - 0.15) / 0.3 = -0.5.
    // Past the forward end, 0.97 still reads 1.
    for (const Case& c : {Case{0.3f, 0}, Case{0.4f, 0}, Case{0.5f, 0}, Case{0.7f, 0.5f}, Case{0.9f, 1}, Case{0.97f, 1},
                          Case{0.15f, -0.5f}, Case{0.0f, -1}}) {
        s->Progress = c.position;
        EXPECT_NEAR(s->ProgressWithSign(), c.fraction, 1e-5) << c.position;
    }
    struct Back {
        float fraction, position;
    };
    // Not an exact inverse: 0 goes to the middle of the pause zone, 0.4. A fraction beyond the
    // track carries on past its end and stops at the control's edge: 1.5 would be 0.5 + 1.5 * 0.4
    // = 1.1 and becomes 1.
    for (const Back& c : {Back{0, 0.4f}, Back{0.5f, 0.7f}, Back{1.5f, 1}, Back{-0.5f, 0.15f}, Back{-2, 0}}) {
        s->ProgressWithSign(c.fraction);
        EXPECT_NEAR(s->Progress, c.position, 1e-6) << c.fraction;
        // Progress is a double, yet the setter must leave a value that survives a round trip
        // through float.
        EXPECT_EQ(s->Progress, static_cast<double>(static_cast<float>(s->Progress))) << "single precision";
    }
}

TEST_F(SpeedControlTest, TheGlideTakesTheRootOfTheDistanceTimesAQuarterSecondAndReportsEveryFrame) {
    auto* s = MakeControl();
    s->Progress = 0.45;
    int reports = 0;
    double last = 0;
    s->OnChanged.Subscribe([&](Morvane::Interface::Slider*, double p, bool moving) {
        EXPECT_FALSE(moving);
        ++reports;
        last = p;
    });
    s->SetProgressWithAnimation(0.4f);
    // The distance from 0.45 to 0.4 is 0.05, so the glide lasts about 0.056 seconds, or some six
    // frames of 0.01.
    const float seconds = std::sqrt(0.05f) * 0.25f;
    EXPECT_NEAR(s->progressAnimation.wholeTime, seconds, 1e-6);
    const double dt = 1.0 / 100;
    int frames = 0;
    // The cap keeps a glide that never finishes from hanging the test.
    while (s->progressAnimation.Processing() && frames < 100) {
        Frame(dt);
        ++frames;
    }
    EXPECT_NEAR(last, 0.4, 1e-6);
    // One report a frame, the last included, and none from the call that starts the glide.
    EXPECT_EQ(reports, frames);
    EXPECT_NEAR(frames * dt, seconds, 2 * dt);
}

TEST_F(SpeedControlTest, ButtonsStepTheThumbOrReturnToTheOptimalPositionWhenCovered) {
    auto* s = MakeControl();
    int optimalSelected = 0;
    s->OnOptimalSpeedSelected = [&] { ++optimalSelected; };
    s->Progress = 0.9;
    s->upperButtonIcon->alpha = 1;
    // The icon's alpha tells the two cases apart: at 1 the button is visible and steps the thumb,
    // at 0 it is covered and the click returns to the optimal position.
    s->OnButtonClick(s->upperButton);
    EXPECT_NEAR(s->Progress, 1, 1e-6);
    EXPECT_EQ(s->normal->alpha, 0) << "at the top end the thumb hides";
    s->upperButtonIcon->alpha = 0; // the thumb covers the button
    s->OnButtonClick(s->upperButton);
    EXPECT_NEAR(s->Progress, s->positionByProgress(s->SliderZero), 1e-6);
    EXPECT_EQ(s->normal->alpha, 1);
    // The optimal value is a signed fraction, not a position: -0.5 lands at 0.3 - 0.5 * 0.3 =
    // 0.15.
    s->GetOptimalProgress = [] { return -0.5f; };
    s->lowerButtonIcon->alpha = 0;
    s->OnButtonClick(s->lowerButton);
    EXPECT_NEAR(s->Progress, 0.15, 1e-6);
    s->pauseButtonIcon->alpha = 1;
    s->OnButtonClick(s->pauseButton);
    EXPECT_NEAR(s->Progress, 0.4, 1e-6);
    EXPECT_EQ(s->normal->alpha, 0);
    // All four clicks count, the plain step and the pause as well as the two returns.
    EXPECT_EQ(optimalSelected, 4);
}

} // namespace
