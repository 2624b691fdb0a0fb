#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Debug.h"

namespace NoctiloTest {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            std::lock_guard lock(mutex_);
            lines_.push_back({m, t});
        });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }

    struct Line {
        std::string text;
        Engine::LogType type;
    };
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines of the given type that start with prefix.
    std::vector<std::string> Starting(const std::string& prefix, Engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.type == type && l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

} // namespace NoctiloTest
