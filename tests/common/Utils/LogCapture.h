#pragma once
#include <string>
#include <vector>

#include "tests/common/LogCapture.h"

namespace NoctiloTest {

class LogCapture : public TestSupport::LogCapture {
public:
    // Lines of the given type that start with prefix.
    std::vector<std::string> Starting(const std::string& prefix, Engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.type == type && l.message.rfind(prefix, 0) == 0) out.push_back(l.message);
        return out;
    }
};

} // namespace NoctiloTest
