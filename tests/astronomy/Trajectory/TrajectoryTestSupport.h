#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Core/Debug.h"

namespace TrajectoryTest {

// Collects the error lines logged while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = Engine::Debug::AddListener([this](const std::string& m, const std::string&, Engine::LogType t) {
            if (t == Engine::LogType::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { Engine::Debug::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

private:
    int id_;
};

// The element lines between the $$SOE and $$EOE markers of a Horizons table.
inline std::vector<std::string> HorizonsElementLines(const std::string& name) {
    std::ifstream in(std::string(NOCTILO_FIXTURES_DIR) + "/traj/" + name);
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == "$$SOE") inside = true;
        else if (line == "$$EOE") inside = false;
        else if (inside) lines.push_back(line);
    }
    return lines;
}

} // namespace TrajectoryTest
