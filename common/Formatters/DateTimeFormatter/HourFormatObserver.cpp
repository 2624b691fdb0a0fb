/*
 * Keeps the last known clock setting, compares it with a fresh reading on resume and calls the
 * subscribers when it differs. Subscribers are held under increasing ids, which are needed to
 * unsubscribe.
 */
#include "common/Formatters/DateTimeFormatter/HourFormatObserver.h"

#include <vector>

#include "common/Formatters/DateTimeFormatter/DefaultDateTimeFormatterPattern.h"

namespace Morvane::Formatters {

HourFormatObserver::HourFormatObserver() : isAmPm(DefaultDateTimeFormatterPattern::Is12HourFormat()) {}

int HourFormatObserver::AddHourFormatChanged(HourFormatChangedHandler handler) {
    handlers[nextId] = std::move(handler);
    return nextId++;
}

void HourFormatObserver::RemoveHourFormatChanged(int id) { handlers.erase(id); }

void HourFormatObserver::OnApplicationPause(bool pause) {
    if (pause) return;
    const bool now = DefaultDateTimeFormatterPattern::Is12HourFormat();
    if (now == isAmPm) return;
    // Stored before the handlers run, so a handler that asks IsAmPm gets the new setting.
    isAmPm = now;
    // Handlers may unsubscribe while being called.
    std::vector<HourFormatChangedHandler> copy;
    for (const auto& [id, handler] : handlers) copy.push_back(handler);
    for (const HourFormatChangedHandler& handler : copy) handler();
}

} // namespace Morvane::Formatters
