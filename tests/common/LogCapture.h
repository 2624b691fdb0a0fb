/*
 * Registers one listener on the engine log and stores what it receives behind a mutex, so a test
 * can read lines while other threads still write them. Readers work on the copy that Lines()
 * makes, so the lock is not held while they walk it.
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Core/Debug.h"

namespace TestSupport {

// Collects the engine log lines written while it lives, from any thread.
class LogCapture {
public:
    struct Line {
        std::string message;
        Engine::LogType type;
    };

    LogCapture() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            std::lock_guard lock(mutex_);
            lines_.push_back({m, t});
        });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    // The listener holds this object's address, and a copy would remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto& l : Lines()) out.push_back(l.message);
        return out;
    }
    std::size_t CountStartingWith(const std::string& prefix) const {
        std::size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that adds 0 or 1.
        for (auto& l : Lines()) n += l.message.rfind(prefix, 0) == 0;
        return n;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_;
};

} // namespace TestSupport
