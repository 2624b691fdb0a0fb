/*
 * Keeps pending actions in a map by id and runs those whose deadline on the real clock has passed.
 * Access to the map goes through gMutex, but RunDue calls the actions without holding it, so they
 * may schedule or cancel waits themselves. Start offers the same wait as an AsyncOperation.
 */
#include "platform/Time/Delay.h"

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/Time/FrameDemand.h"
#include "platform/Time/MainThread.h"
#include "platform/Time/Time.h"

namespace Engine {
namespace {

struct Entry {
    double due = 0.0;
    std::function<void()> action;
};

std::mutex gMutex;
std::map<Delay::Id, Entry> gEntries;
// Ids start at 1, which leaves 0 free to mean no wait, as in Timer.
Delay::Id gLastId = 0;

} // namespace

Delay::Id Delay::After(double seconds, std::function<void()> action) {
    return At(Time::realtimeSinceStartupAsDouble() + (seconds > 0.0 ? seconds : 0.0), std::move(action));
}

Delay::Id Delay::At(double due, std::function<void()> action) {
    Id id = 0;
    {
        std::lock_guard lock(gMutex);
        id = ++gLastId;
        gEntries.emplace(id, Entry{due, std::move(action)});
    }
    // A resting host learns the main thread's waits after each frame; another
    // thread's wait could come due in the middle of its sleep.
    if (!MainThread::IsCurrent()) FrameDemand::Wake();
    return id;
}

std::shared_ptr<AsyncOperation> Delay::Start(double seconds) {
    auto operation = std::make_shared<AsyncOperation>();
    // The action holds a reference, so the operation lives until the wait runs or is dropped;
    // dropping the wait does not complete it.
    After(seconds, [operation] { operation->Complete(); });
    return operation;
}

bool Delay::Cancel(Id id) {
    std::lock_guard lock(gMutex);
    return gEntries.erase(id) > 0;
}

bool Delay::IsPending(Id id) {
    std::lock_guard lock(gMutex);
    return gEntries.count(id) > 0;
}

std::size_t Delay::PendingCount() {
    std::lock_guard lock(gMutex);
    return gEntries.size();
}

double Delay::SecondsToNext() {
    double next = std::numeric_limits<double>::infinity();
    {
        std::lock_guard lock(gMutex);
        // The map is ordered by id, not deadline, so the whole of it is searched. With no entries,
        // infinity passes through the subtraction below.
        for (const auto& [id, entry] : gEntries) next = std::min(next, entry.due);
    }
    return std::max(0.0, next - Time::realtimeSinceStartupAsDouble());
}

int Delay::RunDue() {
    const double now = Time::realtimeSinceStartupAsDouble();
    std::vector<std::pair<double, Id>> due;
    {
        std::lock_guard lock(gMutex);
        for (auto& [id, entry] : gEntries)
            if (entry.due <= now) due.emplace_back(entry.due, id);
    }
    // Equal deadlines fall back to the id, so they run in the order they were scheduled.
    std::sort(due.begin(), due.end());
    int ran = 0;
    for (auto& [when, id] : due) {
        std::function<void()> action;
        {
            // An earlier action may have cancelled this one.
            std::lock_guard lock(gMutex);
            auto it = gEntries.find(id);
            if (it == gEntries.end()) continue;
            action = std::move(it->second.action);
            gEntries.erase(it);
        }
        if (action) action();
        ++ran;
    }
    return ran;
}

void Delay::Clear() {
    // Destroyed after the lock is released, since destroying an action may run destructors that
    // call Delay.
    std::map<Id, Entry> gone;
    {
        std::lock_guard lock(gMutex);
        gone.swap(gEntries);
    }
}

} // namespace Engine
