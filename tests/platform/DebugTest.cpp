/*
 * Logs from a worker thread while a listener is attached, then checks what the listener saw, on
 * which thread, and that nothing reached it after its removal.
 */
#include "platform/Core/Debug.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Debug, ListenerGetsLinesOnTheLoggingThreadAndDoesNotRecurse) {
    std::vector<std::pair<std::string, Engine::LogType>> seen;
    std::thread::id listenerThread;
    int id = Engine::Debug::AddListener([&](const std::string& m, const std::string&, Engine::LogType t) {
        seen.emplace_back(m, t);
        listenerThread = std::this_thread::get_id();
        // Without a guard against re-entry this line would call the listener again without end.
        Engine::Debug::Log("from inside the listener");
    });
    std::thread worker([] { Engine::Debug::LogWarning("worker line"); });
    // Read before the join, after which get_id no longer names the thread.
    std::thread::id workerId = worker.get_id();
    worker.join();
    Engine::Debug::RemoveListener(id);
    Engine::Debug::LogError("after removal");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "worker line");
    EXPECT_EQ(seen[0].second, Engine::LogType::Warning);
    EXPECT_EQ(listenerThread, workerId);
}

} // namespace
