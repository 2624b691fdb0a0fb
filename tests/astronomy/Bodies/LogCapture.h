/*
 * Registers a listener with Engine::Debug for the lifetime of the object and stores each message
 * under a mutex, so a test can fetch a copy through Lines().
 */
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Core/Debug.h"

namespace NoctiloTest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    // Registration happens in the body, when mutex_ and lines_ already exist for the first
    // message.
    LogCapture() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back({m, t});
        });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    // The listener holds this, and a copy would remove the same id twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        std::string text;
        Engine::LogType type;
    };
    std::vector<Line> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    int id_;
    std::mutex mutex_;
    std::vector<Line> lines_;
};

} // namespace NoctiloTest
