#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/Utils/Singleton.h"
#include "platform/Core/Debug.h"

namespace Morvane {

// Copies every log line of the run, from every thread, into "current_log.txt"
// in the persistent data folder and into the crash-report log; the previous
// run's file is kept as "prev_log.txt". Both are the user's own (0600) and
// hold no secrets (Engine::SecretRedaction). A one-instance component.
class FileLogger : public Singleton<FileLogger> {
public:
    static constexpr const char* LogPath = "current_log.txt";
    static constexpr const char* PrevLogPath = "prev_log.txt";
    // Each file is kept under this size; the oldest lines go first.
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 4u * 1024u * 1024u;

    FileLogger();
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    // Stops logging after the one-instance base has marked the type destroyed.
    void OnDestroy() override;

    // Where the two files live; the persistent data folder unless set.
    void SetFolder(std::filesystem::path folder);
    std::filesystem::path Folder() const;
    void SetMaxFileBytes(std::uintmax_t bytes);

    void StartLog();
    void StopLog();
    void Flush();
    void HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type);

    bool IsRunning() const;

    // "Error", "Assert", "Warning", "Log" or "Exception".
    static const char* TypeName(Engine::LogType type);

private:
    struct Core;
    // Shared with the log listener, which the engine may still call on another
    // thread while this object is being stopped or destroyed.
    std::shared_ptr<Core> core_;
};

} // namespace Morvane
