/*
 * Drives a SkyInputRouter with scripted fingers and checks what it passes on, with no window or
 * real camera. The fixture registers the scripted input and the info state as services, then gives
 * the router a recorder as its controller and a hook that stores taps. Each test changes the
 * input, steps the player one frame, and goes on to the next change, so a gesture is spelled out
 * frame by frame. The assertions compare the recorded calls in order, which makes an extra or
 * missing call a failure too.
 */
#include "app/Interface/SkyInputRouter.h"

#include "app/Objects/Sky/ITouchController.h"
#include "app/Objects/Sky/InfoState.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Morvane::Noctilo::InfoState;
using Morvane::Noctilo::SkyInputRouter;

// Writes what the camera would be told.
class Recorder : public Morvane::Noctilo::ITouchController {
public:
    std::vector<std::string> calls;
    std::vector<Vector2> movements;
    void TouchBegin(Vector2 p) override { calls.push_back("Begin " + Text(p)); }
    void TouchEnd() override { calls.push_back("End"); }
    void TouchMove(Vector2 p, Vector2 d) override {
        calls.push_back("Move " + Text(p));
        // The displacement is kept apart from the text, which holds only the point, so a test can
        // tell a finger at rest from one that moved.
        movements.push_back(d);
    }
    void TouchMove2(Vector2, Vector2, Vector2, Vector2) override { calls.push_back("Move2"); }
    void TouchZoom(Vector2, Vector2, Vector2, Vector2) override { calls.push_back("Zoom"); }
    void TouchWheel(float w) override { calls.push_back("Wheel " + std::to_string(int(w))); }
    // The cast to int drops fractions, so points less than a pixel apart can read the same.
    static std::string Text(Vector2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

class SkyInput : public ::testing::Test {
protected:
    SkyInput() {
        Engine::Screen::SetSize(800, 600);
        Engine::Screen::SetDpi(100);
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Morvane::ServiceInitializer::RegisterInstance<Morvane::InputCapture::IInputManager>(&input);
        Morvane::ServiceInitializer::RegisterInstance<InfoState>(&info);
        router = Engine::SceneObject::Create("SkyInput")->AddComponent<SkyInputRouter>();
        router->Controller = &recorder;
        router->Tap = [this](Vector2 p) { taps.push_back(p); };
    }
    // Runs before the members are destroyed, so the player quits and the services are cleared
    // while the input, info state and recorder they point to still exist.
    ~SkyInput() override {
        player.Quit();
        Morvane::Interface::MouseManager::ResetForTests();
        Morvane::ServiceInitializer::ClearAll();
        Engine::Screen::ResetForTests();
    }
    void Frame() { player.Step(1.0 / 60.0); }
    // One finger down at (100, 100), 50 pixels to the right, lifted: a frame each.
    void DragRight() {
        input.Finger(100, 100);
        Frame();
        input.Finger(150, 100);
        Frame();
        input.Lift();
        Frame();
    }

    Engine::HeadlessPlayer player;
    TestSupport::ScriptedInput input;
    InfoState info;
    Recorder recorder;
    std::vector<Vector2> taps;
    SkyInputRouter* router = nullptr;
};

// Four frames give five calls, because the frame of the lift reports a last move and then the end.
TEST_F(SkyInput, AFingerHeldStillReportsAZeroMoveEachFrameAndTheReleaseEndsIt) {
    input.Finger(100, 100);
    Frame();
    input.Finger(130, 100);
    Frame();
    Frame(); // held still
    input.Lift();
    Frame();
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"Begin 100,100", "Move 130,100", "Move 130,100", "Move 130,100", "End"}));
    ASSERT_EQ(recorder.movements.size(), 3u);
    EXPECT_EQ(recorder.movements[0], Vector2(30, 0));
    EXPECT_EQ(recorder.movements[1], Vector2(0, 0));
    EXPECT_EQ(recorder.movements[2], Vector2(0, 0)); // the release step of a finger at rest
    EXPECT_TRUE(taps.empty());                       // past the click limit
}

TEST_F(SkyInput, AShortTapGoesToTheTapHookAtItsScreenCentredPoint) {
    input.Finger(500, 200);
    Frame();
    input.Lift();
    Frame();
    ASSERT_EQ(taps.size(), 1u);
    // On the 800 by 600 screen the centre is (400, 300), so (500, 200) becomes (100, -100);
    // gesture calls keep the uncentred point.
    EXPECT_EQ(taps[0], Vector2(100, -100));
}

TEST_F(SkyInput, InInfoModeOneFingerDoesNotTurnTheSky) {
    info.IsInfoMode = true;
    DragRight();
    EXPECT_TRUE(recorder.calls.empty());
    // Taps still reach the selection, which decides what they mean in info mode.
    input.Finger(300, 300);
    Frame();
    input.Lift();
    Frame();
    // One tap in all: the 50 pixel drag before it must not have counted as one.
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(SkyInput, InInfoModeTheCloseViewTakesTheDragButNotWhileItFlies) {
    Recorder closeView;
    info.Gestures = &closeView;
    struct Case {
        bool animating;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{false, {"Begin 100,100", "Move 150,100", "Move 150,100", "End"}}, Case{true, {}}}) {
        // Both rounds share this recorder, so the calls of the first would otherwise show up in
        // the second.
        closeView.calls.clear();
        info.IsInfoMode = true;
        info.IsAnimating = c.animating;
        DragRight();
        EXPECT_EQ(closeView.calls, c.calls) << c.animating;
        EXPECT_TRUE(recorder.calls.empty()) << "the sky camera is left alone";
    }
}

TEST_F(SkyInput, TwoFingersPinchAndStroke) {
    input.buttons[0] = true;
    input.touches.assign(2, Morvane::Touch{});
    input.touches[0].position = {300, 300};
    input.touches[1].position = {500, 300};
    Frame();
    input.touches[0].position = {280, 300};
    input.touches[1].position = {520, 300};
    input.touches[0].phase = input.touches[1].phase = Morvane::TouchPhase::Moved;
    Frame();
    input.Lift();
    Frame();
    // The pinch begins at the midpoint of 300 and 500, which is 400. Spreading to 280 and 520
    // leaves that midpoint in place, yet a Move2 is still expected after the Zoom.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Begin 400,300", "Zoom", "Move2", "End"}));
}

} // namespace
