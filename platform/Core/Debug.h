#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// The engine log. Lines go to stderr and to every listener; listeners run on
// the thread that logged (the "threaded" log event). Secrets in a line
// (SecretRedaction) are masked before it goes anywhere.
class Debug {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines below this type's severity are not printed to stderr (listeners still get them).
    static void SetEchoToStderr(bool echo);
};

} // namespace Engine
