// A resting window, for real: the bare main screen and a sky clock draw about one
// frame a second while nothing moves, and a key, a mouse drag or a new date brings
// the next frame at once. Without a display the test runs itself again under a
// virtual X server.
#include "tests/app/Interface/BareMainScreen.h"
#include "tests/app/Interface/SdlKeyEvent.h"
#include "tests/platform/Rendering/OpenGL/XvfbRerun.h"
#include "tests/support/SdlMouseEvent.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "astronomy/AstronomyTimeZoneInfo.h"
#include "platform/Host/Player.h"
#include "platform/Host/WindowHost.h"
#include "platform/Scene/Component.h"
#include "sky/NoctiloTimeManager.h"
#include "sky/TimeProvider.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// When each frame began, for a thread that watches; and one job for the next frame.
class FrameLog : public Engine::Component {
public:
    void Update() override {
        std::function<void()> job;
        {
            std::lock_guard lock(mutex_);
            starts_.push_back(Now());
            job = std::exchange(job_, nullptr);
        }
        if (job) job();
    }
    void RunInNextFrame(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
    }
    std::vector<double> Starts() {
        std::lock_guard lock(mutex_);
        return starts_;
    }
    int CountBetween(double from, double to) {
        const auto s = Starts();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](double t) { return t >= from && t < to; }));
    }
    // The first frame that began at or after t, or 0 if none came by the deadline.
    double FirstAfter(double t, double deadline) {
        while (Now() < deadline) {
            for (double s : Starts())
                if (s >= t) return s;
            Sleep(0.005);
        }
        return 0;
    }
    // Waits for two frames further apart than `gap`; false if none came by the deadline.
    bool WaitForRest(double gap, double deadline) {
        const size_t from = Starts().size();
        while (Now() < deadline) {
            const auto s = Starts();
            if (s.size() >= from + 2 && s[s.size() - 1] - s[s.size() - 2] > gap) return true;
            Sleep(0.01);
        }
        return false;
    }

private:
    std::mutex mutex_;
    std::vector<double> starts_;
    std::function<void()> job_;
};

void Push(SDL_Event e) { SDL_PushEvent(&e); }

void PushButton(Uint32 type, int x, int y) { Push(TestSupport::LeftButtonEvent(type, x, y)); }

void PushMotion(int x, int y, int dx) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    Push(e);
}

// What the watching thread saw, checked on the test's thread once the window has closed.
struct Seen {
    bool rested = false;
    int idleFrames = -1;
    double idleStretch = 3.0;
    // Seconds from each wake-up to the next frame, and frames in the half second after.
    struct Wake {
        std::string what;
        bool restedBefore = false;
        double latency = -1;
        int framesAfter = -1;
    };
    std::vector<Wake> wakes;
};

} // namespace

TEST(RestingWindow, AnIdleScreenRestsAndAKeyADragOrANewDateBringsTheNextFrameAtOnce) {
    NOCTILO_NEEDS_DISPLAY();
    TestSupport::BareMainScreenRun run;
    Engine::WindowHost::Options o;
    o.width = 640;
    o.height = 400;
    o.rest = true;
    // The default rest rate; a short grace keeps the run short.
    o.restRule.grace = 0.5;
    o.maxFrames = 5000; // were the rest broken, the watcher would give up long before
    const double period = 1.0 / o.restRule.restRate;
    Seen seen;
    {
        Engine::Player player;
        Morvane::Sky::NoctiloTimeManager clock;
        auto* time = Engine::SceneObject::Create("Time")->AddComponent<Morvane::Sky::TimeProvider>();
        time->Init(&clock, []() -> const Morvane::Astronomy::AstronomyTimeZoneInfo& {
            return Morvane::Astronomy::AstronomyTimeZoneInfo::Utc();
        });
        TestSupport::BareMainScreen();
        auto* log = Engine::SceneObject::Create("Log")->AddComponent<FrameLog>();

        std::thread watcher([&] {
            const double giveUp = Now() + 60;
            seen.rested = log->WaitForRest(period / 2, Now() + 20);
            if (seen.rested) {
                const double from = Now();
                Sleep(seen.idleStretch);
                seen.idleFrames = log->CountBetween(from, from + seen.idleStretch);
            }
            // Each wake-up comes a tenth of a second after a resting frame, when the
            // next one would be most of a period away.
            auto wake = [&](const std::string& what, const std::function<double()> wakeUp) {
                Seen::Wake w{what};
                w.restedBefore = log->WaitForRest(period / 2, std::min(giveUp, Now() + 10));
                const double last = log->Starts().back();
                while (Now() < last + 0.1) Sleep(0.005);
                const double at = wakeUp();
                const double next = log->FirstAfter(at, at + 2 * period);
                if (next > 0) {
                    w.latency = next - at;
                    Sleep(0.5);
                    w.framesAfter = log->CountBetween(at, at + 0.5);
                }
                seen.wakes.push_back(w);
            };
            if (seen.rested) {
                wake("a key", [] {
                    const double at = Now();
                    Push(TestSupport::KeyEvent(SDL_SCANCODE_LSHIFT, true));
                    Push(TestSupport::KeyEvent(SDL_SCANCODE_LSHIFT, false));
                    return at;
                });
                wake("a mouse drag", [] {
                    const double at = Now();
                    PushButton(SDL_MOUSEBUTTONDOWN, 320, 200);
                    for (int i = 1; i <= 3; ++i) PushMotion(320 + 10 * i, 200, 10);
                    PushButton(SDL_MOUSEBUTTONUP, 350, 200);
                    return at;
                });
                // A date set inside a resting frame, after the clock's own update in it.
                wake("a new date", [&] {
                    std::atomic<double> at{0};
                    log->RunInNextFrame([&, time] {
                        time->Jd(2451545.0);
                        at = Now();
                    });
                    while (at == 0 && Now() < giveUp) Sleep(0.001);
                    return at.load();
                });
            }
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            Push(quit);
        });
        Engine::WindowHost::Run(player, o);
        watcher.join();
    }
    ASSERT_TRUE(seen.rested) << "the idle screen never rested";
    // A frame a period, give or take a late one; the full rate would be sixty a second.
    EXPECT_GE(seen.idleFrames, 1);
    EXPECT_LE(seen.idleFrames, static_cast<int>(seen.idleStretch / period) + 2);
    ASSERT_EQ(seen.wakes.size(), 3u);
    for (const Seen::Wake& w : seen.wakes) {
        EXPECT_TRUE(w.restedBefore) << w.what;
        // A rest would have waited most of a period; a loaded machine still answers well inside it.
        EXPECT_GE(w.latency, 0.0) << w.what << ": no frame came";
        EXPECT_LT(w.latency, 0.4 * period) << w.what;
        // And the frames after it come at the full rate: a rest would draw none of them.
        EXPECT_GE(w.framesAfter, 3) << w.what;
    }
}
