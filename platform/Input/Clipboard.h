#pragma once
#include <string>

namespace Engine {

// The desktop's clipboard for text, as the text fields copy and paste. With a
// window system (SDL's video up) it is the system's; without one (headless,
// tests) a clipboard of the process. UTF-8. Main thread only.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& utf8);
};

} // namespace Engine
