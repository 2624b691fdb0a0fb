/*
 * Names the life-cycle events and the interface through which other parts subscribe handlers to
 * them; UpdateManager implements it.
 */
#pragma once
#include "common/Service/RequestUpdateEventHandler.h"

namespace Morvane::Service {

// UpdateManager uses these values as indexes into arrays sized by its kEventCount, so they must
// stay dense from zero and match that count.
enum class UpdateEvent {
    NetworkAvailable,
    HourPassed,
    DayPassed,
    BackgroundEntered,
    ForegroundEnteredDefault,
    ForegroundEnteredAfterDefaultDeltaTime,
};

// The life-cycle timer as other parts see it. Main thread.
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual void Subscribe(UpdateEvent event, RequestUpdateEventHandler handler) = 0;
    virtual void Unsubscribe(UpdateEvent event, const RequestUpdateEventHandler& handler) = 0;
    // Seconds away after which ForegroundEnteredAfterDefaultDeltaTime is raised.
    virtual double ForegroundEnteredDefaultDeltaTime() const = 0;
    virtual void ForegroundEnteredDefaultDeltaTime(double seconds) = 0;
    // The handler is due after a stay away of at least these seconds; to unsubscribe, pass the
    // same number again.
    virtual void SubscribeToForegroundEnteredAfterCustomDeltaTime(RequestUpdateEventHandler handler,
                                                                  double seconds) = 0;
    virtual void UnsubscribeFromForegroundEnteredAfterCustomDeltaTime(const RequestUpdateEventHandler& handler,
                                                                      double seconds) = 0;
};

} // namespace Morvane::Service
