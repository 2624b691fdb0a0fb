/*
 * Checks which sky object the aiming circle takes, keeps or drops, and how its caption, crosshair
 * and four bars follow. Each test places stars or bodies through the fixture, then calls Aim by
 * hand, since the result depends on what changed between one call and the next. The control shares
 * the fixture's viewer and selection, so a touch, a field change or a button click made on one
 * side shows up on the other. Of Aim's arguments, the first hides the circle, the second also
 * forgets the object and the third is the speed of time.
 */
#include "app/Interface/SmartAim/SmartAimControl.h"
#include "tests/app/Objects/Selection/SelectionFixture.h"

namespace SelectionTest {

using Engine::Vector2;
using Morvane::Noctilo::SmartAimControl;

class SmartAimControlTest : public SelectionFixture {
protected:
    SmartAimControlTest() {
        auto control = [](const char* name) {
            return Engine::SceneObject::Create(name)->AddComponent<Morvane::Interface::Control>();
        };
        aim = Engine::SceneObject::Create("SmartAim")->AddComponent<SmartAimControl>();
        aim->skyViewer = viewer;
        aim->selectionAim = selection;
        aim->selection = selection;
        aim->_circle = control("Circle");
        aim->_circle->DesignSize = Vector2(100, 100);
        aim->_left = control("Left");
        aim->_right = control("Right");
        aim->_top = control("Top");
        aim->_bottom = control("Bottom");
        // The caption is built from the id alone, so the tests can predict it: star 0 reads "name
        // 0".
        aim->SkyObjectCaption = [](const SkyObject& o) { return "name " + std::to_string(o.id()); };
        Frames(1);
    }
    // Aims once a frame for n frames.
    void AimFrames(int n, double jdSpeed = 0) {
        // A frame passes before each Aim, which gives the fades and the bars time to move. Tests
        // that need two calls with no frame between them call Aim directly.
        for (int i = 0; i < n; ++i) {
            Frames(1);
            aim->Aim(false, false, jdSpeed);
        }
    }
    SmartAimControl* aim = nullptr;
};

TEST_F(SmartAimControlTest, AStillSkyAimsAtTheStarInTheCentreAndAMovingOneEmptiesTheAim) {
    Stars({Vector2(4, 3)});
    AimFrames(30);
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
    EXPECT_EQ(aim->CaptionText(), "name 0");
    EXPECT_NEAR(aim->CaptionAlpha(), 1.0f, 1e-4);
    // A small star inside the circle gets the crosshair.
    EXPECT_NEAR(aim->CrosshairAlpha(), 1.0f, 1e-4);
    // The time spinner running faster than 0.1 empties it.
    AimFrames(1, 0.2);
    EXPECT_EQ(aim->AimedSkyObject(), nullptr);
    // The limit is exclusive: 0.2 empties the aim, while exactly 0.1 still lets the star be taken
    // again.
    AimFrames(2, 0.1);
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
    // So does a drag faster than 15 pixels a frame.
    viewer->TouchBegin(Vector2(800, 500));
    // The second argument is the step of this move. At 20 pixels it is over the limit of 15, and
    // Aim follows with no frame in between.
    viewer->TouchMove(Vector2(820, 500), Vector2(20, 0));
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), nullptr);
}

TEST_F(SmartAimControlTest, WhileTheFieldChangesANewObjectIsNotTakenButTheAimedOneStays) {
    Stars({Vector2(0, 0)});
    Frames(1);
    aim->Aim(false, false, 0);
    // The second Aim meets a field that differs from the one at the first call and takes nothing.
    // The third meets 89.5 again, unchanged, and takes the star.
    viewer->SetUniversalFieldOfView(89.5);
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), nullptr);
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
    // The same kind of change with an object already aimed must not drop it.
    viewer->SetUniversalFieldOfView(89.0);
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
}

TEST_F(SmartAimControlTest, AnObjectInsideTheCircleStaysAimedAgainstAFartherCandidate) {
    Stars({Vector2(5 * ps, 0)});
    AimFrames(5);
    ASSERT_EQ(aim->AimedSkyObject(), starObjects[0]);
    // A body whose disc covers the centre but whose middle lies farther out.
    auto body = Body(40 * ps, 0, 90 * ps);
    AimFrames(5);
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
    // Once the sky has moved the aim starts afresh and the body, now the only answer, is taken.
    selection->starsScript = nullptr;
    viewer->TouchBegin(Vector2(800, 500));
    viewer->TouchMove(Vector2(820, 500), Vector2(20, 0));
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), nullptr);
    // A last move with a zero step brings the drag to rest before the finger lifts, so the next
    // Aim is not refused for a moving sky.
    viewer->TouchMove(Vector2(820, 500), Vector2(0, 0));
    viewer->TouchEnd();
    Look(180, 30);
    aim->Aim(false, false, 0);
    EXPECT_EQ(aim->AimedSkyObject(), body);
}

TEST_F(SmartAimControlTest, ALargeBodyGetsTheCaptionButNoCrosshair) {
    auto body = Body(0, 0, 400 * ps);
    AimFrames(30);
    EXPECT_EQ(aim->AimedSkyObject(), body);
    EXPECT_EQ(aim->CaptionText(), "name 100");
    EXPECT_NEAR(aim->CaptionAlpha(), 1.0f, 1e-4);
    // Exactly zero, unlike the caption's alpha: the crosshair must not have begun to fade in at
    // all.
    EXPECT_EQ(aim->CrosshairAlpha(), 0.0f);
}

TEST_F(SmartAimControlTest, TheCaptionButtonSelectsTheAimedObjectThenDeselectsIt) {
    Stars({Vector2(0, 0)});
    AimFrames(3);
    aim->OnButtonClick();
    EXPECT_EQ(selection->SelectedObject(), starObjects[0]);
    // The same button toggles: the aimed object is now the selected one, so a second click clears
    // the selection.
    aim->OnButtonClick();
    EXPECT_EQ(selection->SelectedObject(), nullptr);
}

TEST_F(SmartAimControlTest, TheBarsStopAtTheGapRoundASmallObject) {
    Stars({Vector2(10 * ps, -6 * ps)});
    AimFrames(40);
    const float R = aim->R(), s = aim->_spaceCenter, x = 10, y = -6;
    // BorderMax is an inset from the far edge and BorderMin from the near one. With the star 10
    // right of the centre, the right bar starts at R + 10 + s, which is s past the star, and the
    // left bar stops s short of it.
    EXPECT_NEAR(aim->_left->BorderMax.x, R - x + s, 0.05);
    EXPECT_NEAR(aim->_right->BorderMin.x, R + x + s, 0.05);
    EXPECT_NEAR(aim->_top->BorderMin.y, R + y + s, 0.05);
    EXPECT_NEAR(aim->_bottom->BorderMax.y, R - y + s, 0.05);
    // Changing one inset by 2y moves the middle of the bar by y, here -6, which puts the bar level
    // with the star.
    EXPECT_NEAR(aim->_left->BorderMin.y, 2 * y, 0.05);
    EXPECT_NEAR(aim->_top->BorderMin.x, 2 * x, 0.05);
    // The outer ends meet the rim of the circle.
    const float k = s + R - aim->_bottom->BorderMax.y;
    // Substituting the bottom bar's value makes k equal to y, here -6, so the root is half the
    // chord at the star's height. R minus that is where the row meets the rim, and the ring's
    // thickness is added on top.
    EXPECT_NEAR(aim->_left->BorderMin.x, R - std::sqrt(R * R - k * k) + aim->_thicknessCircle, 0.05);
}

TEST_F(SmartAimControlTest, AnOpenPanelHidesTheAimAndAnInfoFlightForgetsIt) {
    Stars({Vector2(0, 0)});
    AimFrames(3);
    ASSERT_EQ(aim->AimedSkyObject(), starObjects[0]);
    // A hidden circle keeps its object; the second flag is what drops it and empties the caption.
    aim->Aim(true, false, 0);
    EXPECT_FALSE(aim->_circle->sceneObject()->activeSelf());
    EXPECT_EQ(aim->AimedSkyObject(), starObjects[0]);
    aim->Aim(true, true, 0);
    EXPECT_EQ(aim->AimedSkyObject(), nullptr);
    EXPECT_EQ(aim->CaptionText(), "");
}

} // namespace SelectionTest
