/*
 * Drives the scene frame by frame and carries pause, focus and quit to its components. Run paces
 * real frames with a FramePacer, while HeadlessPlayer moves its own clocks and then calls the same
 * RunFrame. The flags paused_ and quit_ gate the frames, and World's inFrame flag makes a Quit
 * asked for during a frame wait until that frame is over. The scene, the posted work and the
 * delays are global state, which the destructor clears.
 */
#include "platform/Host/Player.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Host/FramePacer.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/World.h"
#include "platform/Storage/KeyValueStore.h"
#include "platform/Time/Clock.h"
#include "platform/Time/Delay.h"
#include "platform/Time/FrameDemand.h"
#include "platform/Time/MainThread.h"
#include "platform/Time/Time.h"

namespace Engine {

namespace {
Player* gCurrent = nullptr;

// What the frame leaves for later, for a resting host: posted work and scene
// loads want the next frame now, a delay when it is due.
void ReportWaits() {
    if (MainThread::HasPending()) FrameDemand::DueIn(0.0);
    if (SceneManager::HasPendingOperations()) FrameDemand::KeepFullRate();
    FrameDemand::DueIn(Delay::SecondsToNext());
}

// The components are gathered before the first call because a hook may add or remove some, which
// would upset a walk by index. Each is tested again just before its own call, as an earlier hook
// may have disabled it.
void CallOn(SceneObject& o, void (Component::*hook)(), const char* name) {
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < o.componentCount(); ++i) targets.emplace_back(o.GetComponentAt(i));
    for (auto& c : targets)
        if (c && c->isActiveAndEnabled()) World::Call(*c, hook, name);
}
} // namespace

void FrameRenderer::PreCull(SceneObject& o) { CallOn(o, &Component::OnPreCull, "OnPreCull"); }
void FrameRenderer::WillRenderObject(SceneObject& o) {
    CallOn(o, &Component::OnWillRenderObject, "OnWillRenderObject");
}
void FrameRenderer::PostRender(SceneObject& o) { CallOn(o, &Component::OnPostRender, "OnPostRender"); }

Player::Player() {
    if (gCurrent) Debug::LogError("Player.Player: another player is running; this one takes over");
    gCurrent = this;
    MainThread::SetCurrent();
}

Player::~Player() {
    // The world goes first: destroy hooks may still post work or start delays, and the clears
    // after it drop those too.
    World::Get().Reset();
    SceneManager::Reset();
    MainThread::Clear();
    Delay::Clear();
    Time::Reset();
    // A newer player may have taken over, and its pointer must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

Player* Player::current() { return gCurrent; }

bool Player::RunFrame(double realStepSeconds) {
    if (paused_ || quit_) return false;
    World& w = World::Get();
    // From here until it is cleared below, Quit only takes a note. Pause is not held back: its
    // hooks run at once, and the frame still goes on to its end.
    w.inFrame = true;
    if (inputStep_) inputStep_();
    Time::BeginFrame(realStepSeconds);
    MainThread::RunPending();
    Delay::RunDue();
    SceneManager::ProcessOperations();
    w.RunStarts();
    w.RunUpdates();
    w.routines().RunFramePhase();
    w.RunLateUpdates();
    if (renderer_) renderer_->RenderFrame();
    w.routines().RunEndOfFramePhase();
    w.RunDeferredDestroys();
    ReportWaits();
    w.inFrame = false;
    // Must follow the clearing of inFrame, or Quit would put itself off again. The result is still
    // true, since the frame did run.
    if (quitAtFrameEnd_) Quit();
    return true;
}

void Player::Pause() {
    if (paused_ || quit_) return;
    // Set before the hooks, so a hook that calls Pause again returns at once.
    paused_ = true;
    Application::SetFocused(false);
    World& w = World::Get();
    // A window that had already lost the focus gets only the pause call, not a second loss of
    // focus.
    if (focused_) {
        focused_ = false;
        w.ForEachAwake(
            [](Component& c) { World::Call(c, &Component::OnApplicationFocus, false, "OnApplicationFocus"); });
    }
    w.ForEachAwake([](Component& c) { World::Call(c, &Component::OnApplicationPause, true, "OnApplicationPause"); });
    // A paused app may be killed without another word; what the pause hooks
    // stored must already be on disk.
    KeyValueStore::SaveAll();
}

void Player::Resume() {
    if (!paused_ || quit_) return;
    paused_ = false;
    Application::SetFocused(true);
    World& w = World::Get();
    w.ForEachAwake([](Component& c) { World::Call(c, &Component::OnApplicationPause, false, "OnApplicationPause"); });
    // Focus returns on every resume, even if it was already lost before the pause.
    if (!focused_) {
        focused_ = true;
        w.ForEachAwake(
            [](Component& c) { World::Call(c, &Component::OnApplicationFocus, true, "OnApplicationFocus"); });
    }
}

void Player::SetFocus(bool focused) {
    if (focused_ == focused || quit_) return;
    focused_ = focused;
    Application::SetFocused(focused);
    World::Get().ForEachAwake(
        [focused](Component& c) { World::Call(c, &Component::OnApplicationFocus, focused, "OnApplicationFocus"); });
}

void Player::Quit() {
    if (quit_) return;
    World& w = World::Get();
    if (w.inFrame) {
        // hasQuit stays false until the frame ends, so the rest of the frame still finds its
        // objects.
        quitAtFrameEnd_ = true;
        return;
    }
    w.ForEachAwake([](Component& c) { World::Call(c, &Component::OnApplicationQuit, "OnApplicationQuit"); });
    quit_ = true;
    w.Reset();
    // After the quit and destroy hooks, which may still store settings.
    KeyValueStore::SaveAll();
}

int Player::Run(int maxFrames) {
    int frames = 0;
    FramePacer pacer;
    // A negative maxFrames means no limit. Calls that ran no frame are not counted, so a paused
    // player does not use the limit up.
    while (!quitRequested_ && !Application::isQuitRequested() && !quit_ && (maxFrames < 0 || frames < maxFrames)) {
        // BeginFrame is evaluated even while paused, so its start time moves along. The first
        // frame after a resume thus gets a step of about one idle sleep, 0.1 s, rather than the
        // whole pause.
        if (RunFrame(pacer.BeginFrame(Time::targetFrameRate()))) ++frames;
        else if (paused_) pacer.Idle();
    }
    return frames;
}

HeadlessPlayer::HeadlessPlayer() {
    Time::SetRealtimeSource([this] { return realtime_; });
}

// The installed source reads realtime_ through this, so it has to be removed before the object is
// gone.
HeadlessPlayer::~HeadlessPlayer() { Time::SetRealtimeSource(nullptr); }

void HeadlessPlayer::AdvanceClocks(double seconds) {
    if (seconds <= 0) return;
    realtime_ += seconds;
    // The wall clock takes whole milliseconds, so the fraction is carried over. Steps of 1/60 s
    // are 16.67 ms: the first advances 16, the second 17 (16.67 + 0.67 = 17.33). Without the carry
    // the wall clock would fall behind realtime_.
    double ms = seconds * 1000.0 + wallRemainderMs_;
    double whole = std::floor(ms);
    wallRemainderMs_ = ms - whole;
    Clock::AdvanceMs(static_cast<int64_t>(whole));
}

bool HeadlessPlayer::Step(double dt) {
    // Tested before the clocks move, so a refused step leaves the time as it was.
    if (paused() || hasQuit()) return false;
    AdvanceClocks(dt);
    return RunFrame(dt);
}

void HeadlessPlayer::Steps(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void HeadlessPlayer::SimulatePause(double seconds) {
    Pause();
    // Only real and wall time jump; the next Step still passes its own dt as the frame's step.
    AdvanceClocks(seconds);
    Resume();
}

} // namespace Engine
