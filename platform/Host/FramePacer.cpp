#include "platform/Host/FramePacer.h"

#include <chrono>
#include <thread>

namespace Engine {

FramePacer::FramePacer()
    : FramePacer(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

double FramePacer::BeginFrame(int targetFrameRate) {
    double t = clock_();
    if (!started_) {
        started_ = true;
        lastBegin_ = deadline_ = t;
        return 0.0;
    }
    if (targetFrameRate > 0) {
        const double period = 1.0 / targetFrameRate;
        deadline_ += period;
        // Behind by more than a period (a slow frame, a stay hidden, a new
        // rate): the next frame is due now, and the rhythm starts from here.
        if (resync_ || t > deadline_ + period || deadline_ > t + period) deadline_ = t;
        if (deadline_ > t) {
            sleep_(deadline_ - t);
            t = clock_();
        }
    } else {
        deadline_ = t;
    }
    resync_ = false;
    double step = t - lastBegin_;
    lastBegin_ = t;
    return step;
}

void FramePacer::Idle() {
    sleep_(kHiddenSleep);
    resync_ = true;
}

} // namespace Engine
