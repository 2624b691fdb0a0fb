#pragma once
#include <string>
#include <vector>

namespace Engine {

// The least movie player: a lesson file inside the temporary cache folder goes
// to the desktop's default video player (xdg-open, no shell), an https stream
// to the URL opener; anything else is refused with a log line. Full screen,
// controls and aspect fit are that player's. While recording (headless runs
// and tests) requests are kept instead of handed on. Any thread.
class FullScreenMovie {
public:
    enum class Handling { Refused, Player, Browser };

    // What Play would do with the address, and for a file the path it opens.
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
