#include "common/Initializer/Containers/MemoryWarningObserver.h"

#include "common/Utils/Dispatcher.h"

namespace Morvane::Initializer {

Event<>& MemoryWarningObserver::Handler::MemoryWarning() {
    static Event<> event;
    return event;
}

void MemoryWarningObserver::Handler::OnNativeLowMemory() {
    Dispatcher::Add([] {
        if (MemoryWarning().HasListeners()) MemoryWarning().Raise();
    });
}

// This platform has no native low-memory hook; a host that gets one calls
// Handler::OnNativeLowMemory.
MemoryWarningObserver::MemoryWarningObserver() {
    relay_ = Handler::MemoryWarning().Subscribe([this] {
        if (memoryWarningOccurred_.HasListeners()) memoryWarningOccurred_.Raise();
    });
}

MemoryWarningObserver::~MemoryWarningObserver() { Handler::MemoryWarning().Unsubscribe(relay_); }

} // namespace Morvane::Initializer
