#pragma once
#include <map>
#include <string>

namespace Morvane {

// The static entry for informational and error lines.
class NativeLog {
public:
    struct TagColor {
        float r = 1, g = 1, b = 1, a = 1;
    };

    static void Log(const std::string& text);
    static void LogError(const std::string& text);
    // The tag is not written: the line is the same as without one.
    static void Log(const std::string& tag, const std::string& text);
    // A tag is registered once; a second registration keeps the first colour
    // and logs an error.
    static void RegisterTagColor(const std::string& tag, TagColor color);
    static std::map<std::string, TagColor> RegisteredTagColors();
};

} // namespace Morvane
