#pragma once
#include <string>

namespace Morvane::Noctilo {

// A quiz to open: its id and the stage to open it at.
struct QuizToOpenInfo {
    enum class QuizStage : int { Start = 0, Questions = 1, Result = 2 };
    std::string id;
    QuizStage stage = QuizStage::Start;
};

} // namespace Morvane::Noctilo
