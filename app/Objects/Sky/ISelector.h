#pragma once
#include <functional>
#include <memory>

namespace Morvane::Sky {
class SkyObject;
namespace SkyCalculator {
class CalendarEvent;
}
} // namespace Morvane::Sky

namespace Morvane::Noctilo {

// Completes a selection; the caller of a before-select step must run it.
using AfterSelectCompletionDelegate = std::function<void()>;
// Lets the caller do its own steps (close a panel, wait for a flight) before the selection.
using BeforeSelectCompletionDelegate = std::function<void(AfterSelectCompletionDelegate)>;

// The one way panels, the calendar and links select an object in the sky. Main thread only.
class ISelector {
public:
    virtual ~ISelector() = default;
    // A null object clears the selection; a non-zero UTC Julian date moves the sky clock there.
    virtual void SelectObject(std::shared_ptr<Sky::SkyObject> object, double jdUtc,
                              BeforeSelectCompletionDelegate beforeSelect) = 0;
    // The event's first object at the event's start; an event without objects does nothing.
    virtual void SelectEvent(const Sky::SkyCalculator::CalendarEvent& event,
                             BeforeSelectCompletionDelegate beforeSelect) = 0;
};

} // namespace Morvane::Noctilo
