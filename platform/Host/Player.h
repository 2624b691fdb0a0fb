#pragma once
#include <functional>
#include <memory>

#include "platform/Rendering/FrameRenderer.h"

namespace Engine {

// The frame loop. One frame:
//   input; time; completion step (posted work, due delays, async operations); Start of
//   components not yet started; Update; routines waiting for a frame, time, a
//   condition or an operation; LateUpdate; rendering; end-of-frame routines;
//   deferred destroys.
// One player at a time; it owns the scene state while it lives.
class Player {
public:
    Player();
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* current();

    // Runs one frame with this real step (seconds). Nothing runs while paused
    // or after Quit. Returns false when no frame ran.
    bool RunFrame(double realStepSeconds);

    // Focus(false) then Pause(true) on every awake component of an active
    // object; Resume reverses it. No frame runs in between.
    void Pause();
    void Resume();
    bool paused() const { return paused_; }
    // Focus changes without a pause (a window losing the keyboard).
    void SetFocus(bool focused);

    // OnApplicationQuit everywhere, then every object is destroyed. Asked from
    // inside a frame, it happens at the end of that frame.
    void Quit();
    bool hasQuit() const { return quit_; }
    // Asks Run to stop after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Runs frames on the monotonic clock until RequestQuit (or maxFrames),
    // pacing to Time::targetFrameRate. Returns the number of frames run.
    int Run(int maxFrames = -1);

    void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* renderer() const { return renderer_; }
    // Called first in every frame (input sampling).
    void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }

private:
    bool paused_ = false;
    bool focused_ = true;
    bool quit_ = false;
    bool quitRequested_ = false;
    bool quitAtFrameEnd_ = false;
    FrameRenderer* renderer_ = nullptr;
    std::function<void()> inputStep_;
};

// A player driven by hand: tests and the headless host choose each frame's
// time step. One virtual clock feeds frame time, real time and the wall clock.
class HeadlessPlayer : public Player {
public:
    HeadlessPlayer();
    ~HeadlessPlayer() override;

    // One frame of dt seconds (all clocks advance by dt first).
    bool Step(double dt = 1.0 / 60.0);
    void Steps(int frames, double dt = 1.0 / 60.0);
    // Pause, let seconds of real and wall time pass with no frame, resume.
    void SimulatePause(double seconds);
    // Advances real and wall time without running a frame.
    void AdvanceClocks(double seconds);
    double realtime() const { return realtime_; }

private:
    double realtime_ = 0.0;
    double wallRemainderMs_ = 0.0;
};

} // namespace Engine
