/*
 * Parks the completion handler in one static slot and answers it through the Dispatcher with
 * NotDetermined.
 */
#include "common/Utils/AppTracking.h"

#include "common/Utils/Dispatcher.h"

namespace Morvane {

namespace {
AppTracking::AuthorizationCompletionHandler& TrackingCompletion() {
    static AppTracking::AuthorizationCompletionHandler c;
    return c;
}
} // namespace

void AppTracking::RequestStatus(AuthorizationCompletionHandler completion) {
    TrackingCompletion() = std::move(completion);
    Dispatcher::Add([] {
        auto c = std::move(TrackingCompletion());
        // The slot is emptied before the call, so a handler may make a new request from inside.
        // After two quick requests the first callback answers the newer handler and the second
        // finds nothing.
        TrackingCompletion() = nullptr;
        if (c) c(AuthorizationStatus::NotDetermined);
    });
}

} // namespace Morvane
