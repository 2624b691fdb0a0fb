// A page of the calendar's changes feed, read from server JSON.
#include "FuzzSupport.h"

#include "sky/Data/Calendar/CalendarDataDownloader.h"

using Morvane::Sky::CalendarDataDownloader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    const auto root = Morvane::Json::parse(data, data + size, nullptr, false);
    if (root.is_discarded()) return 0;
    if (const auto page = CalendarDataDownloader::ParseEventsChangesFeed(root))
        for (const auto& [id, event] : page->EventsChanges)
            if (event && event->Id() != id) __builtin_trap(); // an entry is filed under its own event
    return 0;
}
