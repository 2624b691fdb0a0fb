/*
 * Keeps one process-wide tracking status and a scripted answer to requests for it. Request counts
 * and records the call at once, then a posted main-thread task settles the status and runs the
 * completion, so the status does not change within Request itself.
 */
#include "platform/Sdk/Ads/AppTracking.h"

#include "platform/Sdk/Ads/StandInAds.h"
#include "platform/Time/MainThread.h"

namespace Engine::Sdk::Ads {
namespace {

struct State {
    bool offered = false;
    AppTracking::Status status = AppTracking::Status::NotDetermined;
    AppTracking::Status answer = AppTracking::Status::Denied;
    int requests = 0;
};
State& S() {
    static State s;
    return s;
}

} // namespace

bool AppTracking::IsOffered() { return S().offered; }
AppTracking::Status AppTracking::status() { return S().status; }

void AppTracking::Request(std::function<void(Status)> completion) {
    ++S().requests;
    StandIn::Record("tracking", "request");
    MainThread::Post([completion = std::move(completion)] {
        // With offered true and answer Authorized, the status becomes Authorized here; with
        // offered false, the completion receives the old status unchanged.
        if (S().offered) S().status = S().answer;
        if (completion) completion(S().status);
    });
}

int AppTracking::RequestCount() { return S().requests; }

void AppTracking::SetForTests(bool offered, Status status, Status answer) {
    S().offered = offered;
    S().status = status;
    S().answer = answer;
}

void AppTracking::ResetForTests() { S() = State{}; }

} // namespace Engine::Sdk::Ads
