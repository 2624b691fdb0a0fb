#pragma once
#include <string>
#include <vector>

namespace Engine {

// The least movie player: a lesson file inside the temporary cache folder, or
// a remote https address to stream from, goes to the desktop's opener
// (xdg-open, no shell, not waited for); anything else is refused with a log
// line. Plain http is taken only from this machine (127.0.0.1), as a signed
// address must not cross a network in the clear. Full screen, controls and
// aspect fit are that player's. While recording (headless runs and tests)
// requests are kept instead of handed on. Any thread.
class FullScreenMovie {
public:
    enum class Handling { Refused, Player, Stream };

    // What Play would do with the address, and the path or address it opens.
    static Handling Classify(const std::string& url, std::string* path = nullptr);
    // True when handed on (or recorded).
    static bool Play(const std::string& url);

    static void SetRecording(bool recording);
    static bool IsRecording();
    // The addresses played while recording, oldest first.
    static std::vector<std::string> Recorded();
    static void ResetForTests();
};

} // namespace Engine
