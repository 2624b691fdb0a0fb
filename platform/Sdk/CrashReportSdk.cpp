/*
 * Turns custom keys, log lines and exceptions into one JSON record each, told apart by "kind", and
 * appends them to a single file object that the calls share. Stamping the time and locking are
 * left to JsonLinesFile.
 */
#include "platform/Sdk/CrashReportSdk.h"

#include "platform/Core/SecretRedaction.h"
#include "platform/Sdk/JsonLinesFile.h"

namespace Engine::Sdk {
namespace {
JsonLinesFile& File() {
    // Built on the first call, which C++ makes thread-safe, so callers on different threads get
    // the same object and its lock.
    static JsonLinesFile file{"crash.jsonl"};
    return file;
}
} // namespace

// Whatever a caller hands in is masked before it is queued for sending.
void CrashReportSdk::SetCustomKey(const std::string& key, const std::string& value) {
    File().Append({{"kind", "key"}, {"key", key}, {"value", SecretRedaction::Text(value)}});
}

void CrashReportSdk::Log(const std::string& message) {
    File().Append({{"kind", "log"}, {"message", SecretRedaction::Text(message)}});
}

void CrashReportSdk::LogException(const std::string& type, const std::string& message) {
    File().Append({{"kind", "exception"}, {"type", type}, {"message", SecretRedaction::Text(message)}});
}

std::string CrashReportSdk::filePath() { return File().path(); }
void CrashReportSdk::SetFilePath(std::string path) { File().SetPath(std::move(path)); }

} // namespace Engine::Sdk
