#pragma once
#include "common/Utils/Event.h"

namespace Morvane::Initializer {

// Relays the platform's low-memory warnings to the main thread.
class MemoryWarningObserver {
public:
    // The native side: its callback may fire on any thread.
    class Handler {
    public:
        static Event<>& MemoryWarning();
        // The callback registered with the platform; any thread.
        static void OnNativeLowMemory();
    };

    MemoryWarningObserver();
    ~MemoryWarningObserver();
    MemoryWarningObserver(const MemoryWarningObserver&) = delete;
    MemoryWarningObserver& operator=(const MemoryWarningObserver&) = delete;

    Event<>& MemoryWarningOccurred() { return memoryWarningOccurred_; }

private:
    Event<> memoryWarningOccurred_;
    int relay_ = 0;
};

} // namespace Morvane::Initializer
