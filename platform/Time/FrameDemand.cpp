/*
 * Gathers what a frame asks for and hands it to the host in one piece. Several askers merge into
 * the strongest demand: the highest rate and drift, the soonest wait. The state has no lock and
 * belongs to the main thread; the waker is atomic because Wake comes from other threads too.
 */
#include "platform/Time/FrameDemand.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {

struct State {
    FrameDemand::Asked asked;
    bool afterRest = false;
};

State& S() {
    static State s;
    return s;
}

std::atomic<void (*)()> gWaker{nullptr};

} // namespace

void FrameDemand::KeepFullRate() { S().asked.fullRate = true; }

void FrameDemand::NeedRate(double framesPerSecond) {
    if (framesPerSecond > 0) S().asked.rate = std::max(S().asked.rate, framesPerSecond);
}

void FrameDemand::Drift(double pixelsPerSecond) {
    if (pixelsPerSecond > 0) S().asked.drift = std::max(S().asked.drift, pixelsPerSecond);
}

void FrameDemand::DueIn(double seconds) { S().asked.dueIn = std::min(S().asked.dueIn, std::max(0.0, seconds)); }

void FrameDemand::Wake() {
    if (auto* waker = gWaker.load()) waker();
}

FrameDemand::Asked FrameDemand::Take() {
    Asked asked = S().asked;
    // afterRest is not cleared here; it stays until it is set again or Reset.
    S().asked = {};
    return asked;
}

void FrameDemand::SetWaker(void (*waker)()) { gWaker = waker; }

bool FrameDemand::AfterRest() { return S().afterRest; }

void FrameDemand::SetAfterRest(bool afterRest) { S().afterRest = afterRest; }

void FrameDemand::Reset() {
    S() = {};
    gWaker = nullptr;
}

} // namespace Engine
